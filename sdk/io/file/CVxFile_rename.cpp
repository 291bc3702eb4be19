#include "CVxFile.h"

#include "CVxFileSystem_p.h"
#include "CVxFile_p.h"
#include "CVxMessageLogger.h"

namespace {

constexpr std::int64_t kCopyBlock = 4096;

} // namespace

bool CVxFile::rename(const CVxString& newName)
{
    CVxFilePrivate* const d = d_func();
    if (d->fileName.isEmpty()) {
        CVxMessageLogger().warning("CVxFile::rename: Empty or null file name");
        return false;
    }
    const CVxString name = fileName();
    if (name == newName) {
        d->setError(RenameError, CVxString("Destination file is the same file."));
        return false;
    }
    if (!exists()) {
        d->setError(RenameError, CVxString("Source file does not exist."));
        return false;
    }
    // Only a change of letter case may land on an existing name, and only on this very file.
    const CVxByteArray targetId = CVxFileSystem::fileId(CVxPathEntry(newName));
    if (!targetId.isEmpty()) {
        const CVxByteArray ownId = d->fileEngine ? d->fileEngine->id() : CVxFileSystem::fileId(CVxPathEntry(name));
        if (ownId != targetId || name.compare(newName, Vx::IgnoreCase) != 0) {
            d->setError(RenameError, CVxString("Destination file exists"));
            return false;
        }
    }
    d->unsetError();
    close();
    if (error() != NoError)
        return false;
    if (d->engine()->rename(newName)) {
        d->unsetError();
        d->fileEngine->setFileName(newName);
        d->fileName = newName;
        return true;
    }
    // The destination is this very file under another name: a copy would empty it first.
    if (!targetId.isEmpty()) {
        d->setError(RenameError, d->fileEngine->errorString());
        return false;
    }
    if (isSequential()) {
        d->setError(RenameError, CVxString("Will not rename sequential file using block copy"));
        return false;
    }
    return copyTo(newName);
}

// The source goes only once the whole copy is safely in the destination: a failed write, flush or
// close of the destination removes the destination and keeps the source.
bool CVxFile::copyTo(const CVxString& newName)
{
    CVxFilePrivate* const d = d_func();
    CVxFile destination(newName);
    const bool sourceOpen = open(ReadOnly);
    if (!sourceOpen || !destination.open(WriteOnly | Truncate)) {
        if (sourceOpen)
            close();
        d->setError(RenameError, destination.errorString());
        return false;
    }
    const int sourcePermissions = permissions();
    CVxString failure;
    bool failed = false;
    char block[kCopyBlock];
    for (;;) {
        const std::int64_t n = read(block, kCopyBlock);
        if (n < 0) {
            failure = errorString();
            failed = true;
        }
        if (n <= 0)
            break;
        if (destination.write(block, n) < n) {
            failure = destination.errorString();
            failed = true;
            break;
        }
    }
    if (!failed) {
        destination.close();
        failed = destination.error() != NoError;
        if (failed)
            failure = destination.errorString();
    }
    if (!failed && !remove()) {
        failure = CVxString("Cannot remove source file");
        failed = true;
    }
    if (failed) {
        close();
        // Closed first, so that a flush that fails again cannot stop the removal.
        destination.close();
        destination.remove();
        d->setError(RenameError, failure);
        return false;
    }
    destination.setPermissions(sourcePermissions);
    setFileName(newName);
    d->unsetError();
    return true;
}
