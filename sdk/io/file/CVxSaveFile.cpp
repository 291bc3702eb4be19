#include "CVxSaveFile.h"

#include "CVxFileDevice_p.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "CVxTemporaryFileEngine.h"

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinkHops = 127;

} // namespace

class CVxSaveFilePrivate : public CVxFileDevicePrivate {
public:
    CVxString fileName;
    CVxString finalFileName;
    CVxString temporaryNameSuffix;
    // The first write failure and its text; once set, no write reaches the engine.
    CVxFileDevice::FileError writeError = CVxFileDevice::NoError;
    CVxString writeErrorText;
};

CVxSaveFile::CVxSaveFile(const CVxString& name)
    : CVxFileDevice(std::make_unique<CVxSaveFilePrivate>())
{
    d_func()->fileName = name;
}

CVxSaveFile::~CVxSaveFile()
{
    CVxFileDevice::close();
    discard();
}

CVxSaveFilePrivate* CVxSaveFile::d_func() const
{
    return static_cast<CVxSaveFilePrivate*>(CVxFileDevice::d_func());
}

CVxString CVxSaveFile::fileName() const
{
    return d_func()->fileName;
}

void CVxSaveFile::setTemporaryNameSuffix(const CVxString& suffix)
{
    d_func()->temporaryNameSuffix = suffix;
}

std::unique_ptr<CVxTemporaryFileEngine> CVxSaveFile::makeTemporaryEngine() const
{
    return std::make_unique<CVxTemporaryFileEngine>();
}

void CVxSaveFile::refuseOpen(FileError code, const char* text, bool keepAsWriteError)
{
    CVxSaveFilePrivate* const d = d_func();
    d->setError(code, CVxString(text));
    if (keepAsWriteError) {
        d->writeError = code;
        d->writeErrorText = CVxString(text);
    }
}

// Without a name to follow to, the temporary file would be made in the current folder and the
// commit would replace the link itself: the open fails instead.
bool CVxSaveFile::findFinalTarget(const CVxFileInfo& target, CVxFileInfo& final)
{
    final = target;
    for (int hops = 0; final.isSymLink(); ++hops) {
        if (hops == kMaxLinkHops) {
            refuseOpen(OpenError, "Too many levels of symbolic links", false);
            return false;
        }
        const CVxString next = final.symLinkTarget();
        if (next.isEmpty()) {
            refuseOpen(OpenError, "Symbolic link target cannot be determined", false);
            return false;
        }
        final.setFile(next);
    }
    return true;
}

bool CVxSaveFile::open(OpenMode mode)
{
    CVxSaveFilePrivate* const d = d_func();
    if (isOpen()) {
        CVxMessageLogger().warning("CVxSaveFile::open: File (%s) already open", fileName().toLocal8Bit().constData());
        return false;
    }
    d->unsetError();
    if (!(mode & ReadWrite)) {
        CVxMessageLogger().warning("CVxSaveFile::open: Open mode not specified");
        return false;
    }
    if (mode & (ReadOnly | Append)) {
        CVxMessageLogger().warning("CVxSaveFile::open: Unsupported open mode 0x%x", unsigned(mode));
        return false;
    }
    // An empty name would put the temporary file in the current folder, with nothing to replace.
    if (d->fileName.isEmpty()) {
        refuseOpen(OpenError, "Empty or null file name", false);
        return false;
    }
    const CVxFileInfo target(d->fileName);
    if (target.exists() && !target.isWritable()) {
        refuseOpen(WriteError, "Existing file is not writable", true);
        return false;
    }
    if (target.isDir()) {
        refuseOpen(WriteError, "Filename refers to a directory", true);
        return false;
    }
    CVxFileInfo final;
    if (!findFinalTarget(target, final))
        return false;
    d->finalFileName = target.isSymLink() ? final.filePath() : d->fileName;

    const bool targetExists = final.exists();
    std::unique_ptr<CVxTemporaryFileEngine> engine = makeTemporaryEngine();
    engine->initialise(d->finalFileName + d->temporaryNameSuffix, targetExists ? 0600 : 0666, true);
    d->fileEngine = std::move(engine);
    if (!d->fileEngine->open(mode)) {
        d->setErrorFromEngine(OpenError);
        d->fileEngine.reset();
        return false;
    }
    CVxFileDevice::open(mode);
    if (targetExists)
        setPermissions(int(final.permissions()));
    return true;
}

void CVxSaveFile::close()
{
    CVxMessageLogger().error("CVxSaveFile::close called");
}

std::int64_t CVxSaveFile::writeData(const char* data, std::int64_t size)
{
    CVxSaveFilePrivate* const d = d_func();
    if (d->writeError != NoError)
        return -1;
    const std::int64_t n = CVxFileDevice::writeData(data, size);
    // A short write lost bytes as surely as a failed one.
    if (n >= 0 && n < size)
        d->setError(WriteError, d->engine()->errorString());
    if (d->error != NoError) {
        d->writeError = d->error;
        d->writeErrorText = d->errorString;
    }
    return n;
}

bool CVxSaveFile::commit()
{
    CVxSaveFilePrivate* const d = d_func();
    if (!d->fileEngine)
        return false;
    if (!isOpen()) {
        CVxMessageLogger().warning("CVxSaveFile::commit: File (%s) is not open", fileName().toLocal8Bit().constData());
        return false;
    }
    // Closing flushes; a failed flush or close leaves its error.
    CVxFileDevice::close();
    bool intact = d->error == NoError;
    if (!d->fileEngine->syncToDisk() && intact) {
        d->setErrorFromEngine(WriteError);
        intact = false;
    }
    if (d->writeError != NoError) {
        // The close cleared the device error of the write that failed: it is the one to report.
        if (intact)
            d->setError(d->writeError, d->writeErrorText);
        d->writeError = NoError;
        d->writeErrorText = CVxString();
        intact = false;
    }
    if (!intact) {
        discard();
        return false;
    }
    if (!d->fileEngine->renameOverwrite(d->finalFileName)) {
        d->setError(d->fileEngine->error(), d->fileEngine->errorString());
        discard();
        return false;
    }
    d->fileEngine.reset();
    return true;
}

void CVxSaveFile::discard()
{
    CVxSaveFilePrivate* const d = d_func();
    if (!d->fileEngine)
        return;
    d->fileEngine->remove();
    d->fileEngine.reset();
}
