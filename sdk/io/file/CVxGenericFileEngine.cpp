#include "CVxGenericFileEngine.h"

#include "CVxFileSystem_p.h"
#include "CVxGenericFileEngine_p.h"
#include "CVxMessageLogger.h"
#include "SVxSystemError.h"
#include "VxFileDescriptorCalls.h"
#include "VxSystemPath_p.h"

#include <cerrno>
#include <memory>

namespace {

using OpenMode = CVxIODevice::OpenMode;

// Append implies writing, and writing without reading or appending empties the file.
OpenMode withImpliedFlags(OpenMode mode)
{
    if (mode & CVxIODevice::Append)
        mode |= CVxIODevice::WriteOnly;
    if ((mode & CVxIODevice::WriteOnly) && !(mode & (CVxIODevice::ReadOnly | CVxIODevice::Append)))
        mode |= CVxIODevice::Truncate;
    return mode;
}

bool isExistingFile(CVxGenericFileEnginePrivate& d)
{
    d.metaData.knownFlags &= ~CVxFileMetaData::IsFile;
    return CVxFileSystem::fillMetaData(d.entry, d.metaData, CVxFileMetaData::IsFile)
        && (d.metaData.entryFlags & CVxFileMetaData::IsFile);
}

// The stream mode for a mode after withImpliedFlags. Streams are always binary and closed on exec;
// a mode with Truncate and ReadOnly but no WriteOnly gives no mode at all, which opening refuses.
const char* streamModeFor(OpenMode mode, CVxGenericFileEnginePrivate& d)
{
    const bool reads = mode & CVxIODevice::ReadOnly;
    if (mode & CVxIODevice::Append)
        return reads ? "ab+e" : "abe";
    if (!(mode & CVxIODevice::WriteOnly))
        return (mode & CVxIODevice::Truncate) ? "" : "rbe";
    if (mode & CVxIODevice::Truncate)
        return reads ? "wb+e" : "wbe";
    return isExistingFile(d) ? "rb+e" : "wb+e";
}

// Over a descriptor the file already exists, and opening it must not empty it.
const char* descriptorStreamModeFor(OpenMode mode)
{
    const bool reads = mode & CVxIODevice::ReadOnly;
    if (mode & CVxIODevice::Append)
        return reads ? "ab+" : "ab";
    if (!(mode & CVxIODevice::WriteOnly))
        return "rb";
    return reads ? "rb+" : "wb";
}

CVxFileDevice::FileError openErrorKind(int code)
{
    return code == EMFILE ? CVxFileDevice::ResourceError : CVxFileDevice::OpenError;
}

} // namespace

CVxGenericFileEngine::CVxGenericFileEngine()
    : CVxGenericFileEngine(CVxString())
{
}

CVxGenericFileEngine::CVxGenericFileEngine(const CVxString& path)
    : CVxAbstractFileEngine(std::make_unique<CVxGenericFileEnginePrivate>(CVxPathEntry(path)))
{
}

CVxGenericFileEngine::~CVxGenericFileEngine()
{
    if (state().stream)
        CVxGenericFileEngine::close();
    unmapAll();
}

CVxGenericFileEnginePrivate& CVxGenericFileEngine::state() const
{
    return static_cast<CVxGenericFileEnginePrivate&>(privateState());
}

bool CVxGenericFileEngine::open(CVxIODevice::OpenMode mode)
{
    CVxGenericFileEnginePrivate& d = state();
    if (d.entry.isEmpty()) {
        CVxMessageLogger().warning("CVxGenericFileEngine::open: No file name specified");
        d.setError(CVxFileDevice::OpenError, CVxString(CVxLatin1String("No file name specified")));
        return false;
    }
    mode = beginOpen(mode);
    if (!openStream(streamModeFor(mode, d)))
        return false;
    return finishOpen();
}

bool CVxGenericFileEngine::openDescriptor(int descriptor, CVxIODevice::OpenMode mode)
{
    CVxGenericFileEnginePrivate& d = state();
    mode = beginOpen(mode);
    d.stream = fdopen(descriptor, descriptorStreamModeFor(mode));
    if (!d.stream) {
        const int code = errno;
        VxPlatformCloseDescriptor(descriptor);
        d.openMode = CVxIODevice::NotOpen;
        d.setErrnoError(openErrorKind(code), code);
        return false;
    }
    d.fileHandle = descriptor;
    return finishOpen();
}

CVxIODevice::OpenMode CVxGenericFileEngine::beginOpen(CVxIODevice::OpenMode mode)
{
    CVxGenericFileEnginePrivate& d = state();
    // A stream still open (after a failed seek to the end, say) would otherwise never be closed.
    if (d.stream)
        CVxGenericFileEngine::close();
    d.openMode = withImpliedFlags(mode);
    d.lastFlushFailed = false;
    d.statTried = false;
    return d.openMode;
}

bool CVxGenericFileEngine::openStream(const char* streamMode)
{
    CVxGenericFileEnginePrivate& d = state();
    const int code = VxWithSystemPath(d.entry.nativeFilePath(), [&](const char* path) {
        do {
            d.stream = std::fopen(path, streamMode);
        } while (!d.stream && errno == EINTR);
        return d.stream ? 0 : errno;
    });
    if (code != 0) {
        d.openMode = CVxIODevice::NotOpen;
        d.setErrnoError(openErrorKind(code), code);
        return false;
    }
    d.fileHandle = fileno(d.stream);
    return true;
}

// The checks and the positioning that follow a successful open.
bool CVxGenericFileEngine::finishOpen()
{
    CVxGenericFileEnginePrivate& d = state();
    // Asked once here rather than on the first transfer; a buffer of ours spares the status call
    // stdio makes to size its own, and devices keep the buffering stdio picks for them.
    if (!isSequential())
        d.giveStreamBuffer();
    if (!(d.openMode & CVxIODevice::WriteOnly)) {
        const std::uint32_t type = CVxFileMetaData::IsFile | CVxFileMetaData::IsDirectory;
        if (CVxFileSystem::fillMetaDataFromDescriptor(d.fileHandle, d.metaData, type)
            && (d.metaData.entryFlags & CVxFileMetaData::IsDirectory)) {
            std::fclose(d.stream);
            d.stream = nullptr;
            d.fileHandle = -1;
            d.openMode = CVxIODevice::NotOpen;
            d.setError(CVxFileDevice::OpenError, CVxString(CVxLatin1String("file to open is a directory")));
            return false;
        }
    }
    if (!(d.openMode & CVxIODevice::Append))
        return true;
    int result;
    do {
        result = fseeko(d.stream, 0, SEEK_END);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    // The stream stays open until close or destruction.
    d.setErrnoError(openErrorKind(errno), errno);
    return false;
}

bool CVxGenericFileEngine::close()
{
    CVxGenericFileEnginePrivate& d = state();
    d.openMode = CVxIODevice::NotOpen;
    if (!d.stream)
        return false;
    // Closing the stream writes out what it still holds; only an earlier failed flush is reported.
    const bool flushed = !d.lastFlushFailed;
    d.statTried = false;
    const int result = std::fclose(d.stream);
    const int code = errno;
    d.stream = nullptr;
    d.fileHandle = -1;
    if (!flushed)
        return false;
    if (result != 0) {
        d.setErrnoError(CVxFileDevice::UnspecifiedError, code);
        return false;
    }
    return true;
}

void CVxGenericFileEngine::setFileName(const CVxString& name)
{
    CVxGenericFileEnginePrivate& d = state();
    // A stream left open would lose what it holds and keep its descriptor for good.
    if (d.stream)
        CVxGenericFileEngine::close();
    d.fileHandle = -1;
    d.sequential = CVxGenericFileEnginePrivate::SequentialUnknown;
    d.statTried = false;
    d.openMode = CVxIODevice::NotOpen;
    d.stream = nullptr;
    d.lastIOCommand = CVxGenericFileEnginePrivate::FlushCommand;
    d.lastFlushFailed = false;
    d.entry = CVxPathEntry(name);
}

bool CVxGenericFileEngine::isSequential() const
{
    CVxGenericFileEnginePrivate& d = state();
    if (d.sequential != CVxGenericFileEnginePrivate::SequentialUnknown)
        return d.sequential == CVxGenericFileEnginePrivate::IsSequential;
    // Without a descriptor there is nothing to ask yet; the answer is kept once one is open.
    if (d.fileHandle < 0)
        return false;
    const bool sequential = VxPlatformIsSequentialDescriptor(d.fileHandle);
    d.sequential = sequential ? CVxGenericFileEnginePrivate::IsSequential : CVxGenericFileEnginePrivate::IsRandomAccess;
    return sequential;
}

// The file systems of this platform tell letter cases apart.
bool CVxGenericFileEngine::caseSensitive() const
{
    return true;
}

bool CVxGenericFileEngine::isRelativePath() const
{
    return state().entry.isRelative();
}

bool CVxGenericFileEngine::supportsExtension(Extension kind) const
{
    const bool streamOpen = state().stream != nullptr;
    switch (kind) {
    case AtEndExtension:
        return streamOpen && isSequential();
    case FastReadLineExtension:
        return streamOpen;
    case MapExtension:
    case UnmapExtension:
        return true;
    }
    return false;
}

bool CVxGenericFileEngine::extension(Extension kind, const ExtensionOption* option, ExtensionReturn* output)
{
    CVxGenericFileEnginePrivate& d = state();
    switch (kind) {
    case AtEndExtension:
        return d.stream && isSequential() && std::feof(d.stream);
    case MapExtension: {
        if (!option || !output)
            return false;
        const auto& request = *static_cast<const MapExtensionOption*>(option);
        auto& result = *static_cast<MapExtensionReturn*>(output);
        result.address = map(request.offset, request.size, request.flags);
        return result.address != nullptr;
    }
    case UnmapExtension:
        return option && unmap(static_cast<const UnmapExtensionOption*>(option)->address);
    case FastReadLineExtension:
        break;
    }
    return false;
}

void CVxGenericFileEnginePrivate::giveStreamBuffer()
{
    if (!streamBuffer)
        streamBuffer.reset(new char[kStreamBufferSize]);
    // On failure stdio keeps its own buffer, which works as well.
    std::setvbuf(stream, streamBuffer.get(), _IOFBF, kStreamBufferSize);
}

void CVxGenericFileEnginePrivate::setErrnoError(CVxFileDevice::FileError kind, int code)
{
    setError(kind, SVxSystemError::errnoText(code));
}
