#include "CVxFile.h"

#include "CVxFileInfo.h"
#include "CVxFile_p.h"
#include "CVxMessageLogger.h"
#include "VxCreateFileEngine.h"

CVxAbstractFileEngine* CVxFilePrivate::engine()
{
    if (!fileEngine)
        fileEngine = VxCreateFileEngine(fileName);
    return fileEngine.get();
}

CVxFile::CVxFile()
    : CVxFileDevice(std::make_unique<CVxFilePrivate>())
{
}

CVxFile::CVxFile(const CVxString& name)
    : CVxFile()
{
    d_func()->fileName = name;
}

CVxFile::~CVxFile() = default;

CVxFilePrivate* CVxFile::d_func() const
{
    return static_cast<CVxFilePrivate*>(CVxFileDevice::d_func());
}

CVxString CVxFile::fileName() const
{
    return d_func()->engine()->fileName(CVxAbstractFileEngine::FilePathName);
}

void CVxFile::setFileName(const CVxString& name)
{
    if (isOpen()) {
        CVxMessageLogger().warning(
            "CVxFile::setFileName: File (%s) is already opened", fileName().toLocal8Bit().constData());
        close();
    }
    CVxFilePrivate* const d = d_func();
    d->fileEngine.reset();
    d->fileName = name;
}

bool CVxFile::open(OpenMode mode)
{
    if (isOpen()) {
        CVxMessageLogger().warning("CVxFile::open: File (%s) already open", fileName().toLocal8Bit().constData());
        return false;
    }
    CVxFilePrivate* const d = d_func();
    d->unsetError();
    if (mode & Append)
        mode |= WriteOnly;
    if (!(mode & ReadWrite)) {
        CVxMessageLogger().warning("CVxIODevice::open: File access not specified");
        return false;
    }
    if (!d->engine()->open(mode)) {
        d->setErrorFromEngine(OpenError);
        return false;
    }
    CVxFileDevice::open(mode);
    if (mode & Append)
        seek(size());
    return true;
}

bool CVxFile::exists() const
{
    return (d_func()->engine()->fileFlags(CVxAbstractFileEngine::StateMask) & CVxAbstractFileEngine::Exists) != 0;
}

bool CVxFile::remove()
{
    CVxFilePrivate* const d = d_func();
    if (d->fileName.isEmpty()) {
        CVxMessageLogger().warning("CVxFile::remove: Empty or null file name");
        return false;
    }
    d->unsetError();
    close();
    if (error() != NoError)
        return false;
    if (d->engine()->remove()) {
        d->unsetError();
        return true;
    }
    d->setError(RemoveError, d->engine()->errorString());
    return false;
}

bool CVxFile::exists(const CVxString& name)
{
    return CVxFileInfo::exists(name);
}

bool CVxFile::remove(const CVxString& name)
{
    return CVxFile(name).remove();
}

bool CVxFile::rename(const CVxString& oldName, const CVxString& newName)
{
    return CVxFile(oldName).rename(newName);
}

int CVxFile::permissions(const CVxString& name)
{
    return CVxFile(name).permissions();
}

bool CVxFile::setPermissions(const CVxString& name, int permissions)
{
    return CVxFile(name).setPermissions(permissions);
}
