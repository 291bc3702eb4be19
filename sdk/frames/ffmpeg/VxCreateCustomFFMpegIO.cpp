/*
 * Builds file IOs that FFmpeg can use at once. The factories check their arguments and meet in
 * openFileIO, which returns an object only when both the file and its AVIOContext are ready.
 */
#include "VxCreateCustomFFMpegIO.h"

#include "CVxMessageLogger.h"
#include "CVxVxFileCustomFFMpegIO.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

constexpr int kResourceBufferSize = 32768;
constexpr int kMinBufferSize = 1024;
constexpr int kMaxBufferSize = 1048576;

std::unique_ptr<CVxBaseCustomFFMpegIO> openFileIO(
    const CVxString& path, bool writable, std::int64_t regionStart, std::int64_t regionEnd, int bufferSize)
{
    auto io = std::make_unique<CVxVxFileCustomFFMpegIO>(path, writable, regionStart, regionEnd);
    // The file is opened first, so that no buffer is allocated for one that fails; the unique_ptr
    // then destroys the unfinished object.
    if (!io->open() || !io->createContext(bufferSize))
        return nullptr;
    return io;
}

} // namespace

std::unique_ptr<CVxBaseCustomFFMpegIO> VxCreateCustomFFMpegIO(const CVxString& path)
{
    // A resource path whose file does not open gives null as well, just like an ordinary path.
    if (path.startsWith(CVxLatin1String(":/")))
        return VxCreateFileFFMpegIO(path, false, kResourceBufferSize);
    return nullptr;
}

bool VxIsProperFFMpegIOBufferSize(int bufferSize)
{
    // Both limits are included: 1024 and 1048576 pass, 1023 does not.
    if (bufferSize >= kMinBufferSize && bufferSize <= kMaxBufferSize)
        return true;
    CVxMessageLogger().error("Improper buffer size!");
    return false;
}

std::unique_ptr<CVxBaseCustomFFMpegIO> VxCreateFileFFMpegIO(const CVxString& path, bool writable, int bufferSize)
{
    if (path.isEmpty() || !VxIsProperFFMpegIOBufferSize(bufferSize))
        return nullptr;
    // Start 0 with end -1 means no region, which a writable IO requires to open.
    return openFileIO(path, writable, 0, -1, bufferSize);
}

std::unique_ptr<CVxBaseCustomFFMpegIO> VxCreateFileRegionFFMpegIO(
    const CVxString& path, std::int64_t regionStart, std::int64_t regionEnd, int bufferSize)
{
    if (path.isEmpty() || regionStart < 0 || (regionEnd >= 0 && regionEnd <= regionStart))
        return nullptr;
    return openFileIO(path, false, regionStart, regionEnd, bufferSize);
}

const AVOutputFormat* VxGuessOutputFormat(const CVxBaseCustomFFMpegIO& io)
{
    // FFmpeg matches the name by its extension and reads nothing from the IO; the result is null
    // when no format fits.
    return av_guess_format(nullptr, io.path().toUtf8().constData(), nullptr);
}
