/*
 * Gives Assimp access to files in a single folder. Open and Exists both send the requested path
 * through insideFolder, which makes it absolute and compares it with m_folder, then looks for
 * links and for anything but a regular file. Open then translates the C mode string and wraps the
 * opened file in a stream that the importer returns through Close.
 */
#include "CVxAssimpIOSystem.h"

#include "CVxAssimpIOStream.h"
#include "CVxDir.h"
#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"

#include <memory>

namespace {

bool isResourcePath(const CVxString& path)
{
    return path.startsWith(CVxLatin1String(":/"));
}

// Relative paths are resolved against the current folder, not the model's. The folder and the
// requested paths both pass through here, so insideFolder compares like with like.
CVxString cleanAbsolutePath(const CVxString& path)
{
    if (isResourcePath(path) || path.startsWith(CVxChar('/')))
        return CVxDir::cleanPath(path);
    return CVxDir::cleanPath(CVxDir::currentPath() + CVxChar('/') + path);
}

// Resource bundles hold no links; on disk a link below the folder could point anywhere.
bool passesLinkBelow(const CVxString& path, int folderLength)
{
    if (isResourcePath(path))
        return false;
    // For "/m/car/tex/a.png" and folder "/m/car/" (length 7) this tests "/m/car/tex", then the
    // whole path. The folder itself and its parents are not tested.
    for (int slash = path.indexOf(CVxChar('/'), folderLength);; slash = path.indexOf(CVxChar('/'), slash + 1)) {
        if (CVxFileInfo(slash < 0 ? path : path.left(slash)).isSymLink())
            return true;
        if (slash < 0)
            return false;
    }
}

} // namespace

CVxAssimpIOSystem::CVxAssimpIOSystem(const CVxString& folder)
    : m_openModes {
        { "r", CVxIODevice::ReadOnly },
        { "rb", CVxIODevice::ReadOnly },
        { "r+", CVxIODevice::ReadWrite },
        { "rt", CVxIODevice::ReadOnly | CVxIODevice::Text },
        { "w", CVxIODevice::WriteOnly | CVxIODevice::Truncate },
        { "wb", CVxIODevice::WriteOnly },
        { "w+", CVxIODevice::ReadWrite | CVxIODevice::Truncate },
        { "wt", CVxIODevice::WriteOnly | CVxIODevice::Text },
        { "a", CVxIODevice::WriteOnly | CVxIODevice::Append },
        { "a+", CVxIODevice::ReadWrite | CVxIODevice::Append },
    }
    , m_folder(cleanAbsolutePath(folder.isEmpty() ? CVxString(".") : folder))
{
    // The closing slash keeps "/m/car2/a.png" from matching the folder "/m/car".
    if (!m_folder.endsWith(CVxChar('/')))
        m_folder += CVxChar('/');
}

CVxAssimpIOSystem::~CVxAssimpIOSystem() = default;

CVxString CVxAssimpIOSystem::insideFolder(const char* path, const char** fault) const
{
    const CVxString clean = cleanAbsolutePath(CVxString::fromUtf8(path));
    if (!clean.startsWith(m_folder)) {
        *fault = "it lies outside the model's folder";
        return CVxString();
    }
    if (passesLinkBelow(clean, m_folder.size())) {
        *fault = "it is reached through a symbolic link";
        return CVxString();
    }
    // A path that names nothing is accepted, which lets the writing modes create a file.
    const CVxFileInfo info(clean);
    if (info.exists() && !info.isFile()) {
        *fault = "it is not a regular file";
        return CVxString();
    }
    return clean;
}

bool CVxAssimpIOSystem::Exists(const char* path) const
{
    const char* fault = nullptr;
    const CVxString inside = insideFolder(path, &fault);
    // insideFolder also accepts absent files, hence the second test. The reason for a refusal is
    // dropped, so probing for files logs nothing.
    return !inside.isEmpty() && CVxFileInfo(inside).isFile();
}

char CVxAssimpIOSystem::getOsSeparator() const
{
    return '/';
}

Assimp::IOStream* CVxAssimpIOSystem::Open(const char* path, const char* mode)
{
    // The mode must match a key exactly; an unknown one returns null without a log entry.
    const auto found = m_openModes.find(mode ? mode : "");
    if (found == m_openModes.end())
        return nullptr;
    const char* fault = nullptr;
    const CVxString inside = insideFolder(path, &fault);
    if (inside.isEmpty()) {
        CVxMessageLogger().error("Refused to open 3D scene file %s: %s", path, fault);
        return nullptr;
    }
    auto file = std::make_unique<CVxFile>(inside);
    if (!file->open(CVxIODevice::OpenMode(found->second))) {
        CVxMessageLogger().error(
            "Failed to open 3D scene file %s due to %s", path, file->errorString().toUtf8().constData());
        return nullptr;
    }
    // Ownership passes to the caller, who gives the stream back to Close; deleting it there also
    // destroys the file it holds.
    return new CVxAssimpIOStream(std::move(file));
}

void CVxAssimpIOSystem::Close(Assimp::IOStream* stream)
{
    delete stream;
}
