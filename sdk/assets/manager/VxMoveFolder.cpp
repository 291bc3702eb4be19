/*
 * Tries a single rename of the whole folder first and falls back to copyTree only when the
 * platform answers EXDEV, its code for two different file systems. Any other error is logged and
 * returned before a file is touched.
 */
#include "VxMoveFolder_p.h"

#include "CVxDir.h"
#include "CVxDirIterator.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "VxFileSystemCalls.h"

#include <cerrno>

namespace {

// Files move one by one (CVxFile::rename copies them where it cannot rename), folders are made.
bool copyTree(const CVxString& source, const CVxString& destination)
{
    if (!CVxDir::mkpath(destination))
        return false;
    CVxDirIterator it(source,
        CVxDirIterator::ListDirs | CVxDirIterator::ListFiles | CVxDirIterator::ListHidden | CVxDirIterator::SkipLinks
            | CVxDirIterator::SkipDot | CVxDirIterator::SkipDotDot,
        CVxDirIterator::Recursive);
    while (it.hasNext()) {
        const CVxString entry = it.next();
        // The entry begins with source, so cutting that many characters keeps the slash after it:
        // for source "/tmp/p", "/tmp/p/sub/a.xml" becomes destination + "/sub/a.xml".
        const CVxString target = destination + entry.mid(source.size());
        const bool moved = it.fileInfo().isDir() ? CVxDir::mkpath(target) : CVxFile::rename(entry, target);
        if (!moved)
            return false;
    }
    return true;
}

} // namespace

bool VxMoveFolder(const CVxString& source, const CVxString& destination)
{
    const int renamed = VxPlatformRenameNoReplace(source.toUtf8().constData(), destination.toUtf8().constData());
    if (renamed == 0)
        return true;
    // The call hands back the error number itself, which is why it is compared with EXDEV directly
    // instead of through errno.
    if (renamed != EXDEV) {
        CVxMessageLogger().error() << "Failed to move " << source << " to " << destination << " due to "
                                   << VxPlatformErrorText(renamed).c_str();
        return false;
    }
    if (!copyTree(source, destination)) {
        CVxMessageLogger().error() << "Failed to copy " << source << " to " << destination;
        CVxDir::removeRecursively(destination);
        return false;
    }
    // The copy is complete by now, so leftovers at source cost a warning and the move still counts
    // as done.
    if (!CVxDir::removeRecursively(source))
        CVxMessageLogger().warning() << "Failed to remove " << source;
    return true;
}
