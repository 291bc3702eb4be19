#include "CVxTemporaryFileEngine.h"

#include "CVxFileSystem_p.h"
#include "CVxGenericFileEngine_p.h"
#include "SVxSystemError.h"
#include "VxFileDescriptorCalls.h"
#include "VxSystemPath_p.h"
#include "VxTemporaryFileName_p.h"

#include <cerrno>

namespace {

// The absolute name of the file to make from a template, with the placeholder in its last
// component.
CVxString nameFromTemplate(const CVxString& path)
{
    CVxString withPlaceholder = path;
    if (!VxFindPlaceholder(path.toUtf8(), true).isValid())
        withPlaceholder += CVxLatin1String(".XXXXXX");
    return CVxFileSystem::absoluteEntry(CVxPathEntry(withPlaceholder, CVxPathEntry::InternalForm)).nativeFilePath();
}

// Fills the placeholder and creates the file, stepping to the next name while the name is taken.
SVxSystemError createUniqueFile(CVxByteArray& name, SVxPlaceholder placeholder, unsigned mode, int* descriptor)
{
    VxFillPlaceholder(name, placeholder);
    for (;;) {
        const int code = VxPlatformCreateNewFile(name.constData(), mode, descriptor);
        if (code == 0)
            return SVxSystemError();
        if (code != EEXIST || !VxAdvancePlaceholder(name, placeholder))
            return SVxSystemError { code, SVxSystemError::CRuntimeScope };
    }
}

} // namespace

CVxTemporaryFileEngine::CVxTemporaryFileEngine() = default;

CVxTemporaryFileEngine::~CVxTemporaryFileEngine()
{
    unmapAll();
    CVxGenericFileEngine::close();
}

void CVxTemporaryFileEngine::initialise(const CVxString& path, unsigned fileMode, bool isTemplate)
{
    m_fileMode = fileMode;
    m_isTemplate = isTemplate;
    m_wasTemplate = isTemplate;
    m_template = CVxPathEntry(path);
    state().entry = m_template;
    if (!isTemplate)
        CVxGenericFileEngine::setFileName(path);
}

bool CVxTemporaryFileEngine::open(CVxIODevice::OpenMode mode)
{
    mode |= CVxIODevice::ReadWrite;
    if (!m_isTemplate)
        return CVxGenericFileEngine::open(mode);
    return openFromTemplate(mode);
}

bool CVxTemporaryFileEngine::openFromTemplate(CVxIODevice::OpenMode mode)
{
    CVxGenericFileEnginePrivate& d = state();
    CVxByteArray name;
    SVxPlaceholder placeholder;
    if (VxSystemPathBytes(nameFromTemplate(d.entry.filePath()), name))
        placeholder = VxFindPlaceholder(name, false);
    int descriptor = -1;
    const SVxSystemError error = placeholder.isValid()
        ? createUniqueFile(name, placeholder, m_fileMode, &descriptor)
        : SVxSystemError { EINVAL, SVxSystemError::CRuntimeScope }; // a name the system cannot take
    if (error.scope != SVxSystemError::NoScope) {
        d.setError(CVxFileDevice::OpenError, error.toString());
        return false;
    }
    d.entry
        = CVxPathEntry(VxStringFromSystemPath(name.constData(), std::size_t(name.size())), CVxPathEntry::NativeForm);
    m_isTemplate = false;
    return openDescriptor(descriptor, mode);
}

bool CVxTemporaryFileEngine::close()
{
    seek(0);
    setError(CVxFileDevice::UnspecifiedError, CVxString());
    return true;
}

bool CVxTemporaryFileEngine::remove()
{
    unmapAll();
    CVxGenericFileEngine::close();
    if (!CVxGenericFileEngine::remove())
        return false;
    state().entry = m_wasTemplate ? m_template : CVxPathEntry();
    m_isTemplate = m_wasTemplate;
    return true;
}

bool CVxTemporaryFileEngine::rename(const CVxString& newName)
{
    CVxGenericFileEngine::close();
    return CVxGenericFileEngine::rename(newName);
}

bool CVxTemporaryFileEngine::renameOverwrite(const CVxString& newName)
{
    CVxGenericFileEngine::close();
    return CVxGenericFileEngine::renameOverwrite(newName);
}

void CVxTemporaryFileEngine::setFileName(const CVxString& name)
{
    CVxGenericFileEngine::close();
    CVxGenericFileEngine::setFileName(name);
}
