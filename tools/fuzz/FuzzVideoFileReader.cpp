// Opens arbitrary bytes as a video file the way the video source does: probed, then read through a
// resource bundle and so through the SDK's file IO by the software reader, which decodes frames
// forwards, after seeks and at set times. No crash, no read out of bounds, and a bounded amount of
// work and memory for any input.
#include "CVxFFmpegVideoReaderFactory.h"
#include "CVxLightUnknown.h"
#include "CVxMessageLogger.h"
#include "FuzzResourceMedia.h"
#include "VxBoundFFMpegAllocations.h"
#include "VxGetAVFileInfo.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMostFrames = 8;

IVxVideoFileReaderFactory* g_factory = nullptr;

// What the factory takes as the video source's effect resource manager, which software readers
// never use.
class CFuzzResourceManager : public CVxLightUnknown {
public:
    IUnknown* unknown() { return static_cast<IUnknown*>(static_cast<IVxNonDelegatingUnknown*>(this)); }
};

void readFrames(IVxVideoFileReader* reader, const SVxVideoResolution& resolution)
{
    for (int i = 0; i < kMostFrames; ++i) {
        IVxVideoFrame* frame = nullptr;
        if (reader->getNextVideoFrame(resolution, 0, nullptr, &frame) != VxResultSuccess || !frame)
            return;
        SVxImagePlanes planes;
        frame->GetHostPlanes(&planes);
        frame->Release();
    }
}

void exercise(IVxVideoFileReader* reader, const SVxAVFileInfo& info)
{
    const SVxVideoResolution resolution { 64, 36 };
    readFrames(reader, resolution);
    for (const std::int64_t time : { info.duration / 2, std::int64_t(0), info.duration + 1000000 }) {
        if (reader->seek(time, 0, 0, 0) == VxResultSuccess)
            readFrames(reader, resolution);
        IVxVideoFrame* frame = nullptr;
        const SVxVideoReadRequest request { SVxVideoReadRequest::TimeBounded };
        if (reader->getVideoFrameAtTime(time, 40000, resolution, 1, &request, &frame) == VxResultSuccess && frame)
            frame->Release();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken input logs
    av_log_set_level(AV_LOG_QUIET);
    VxBoundFFMpegAllocations();
    // Both live as long as the process.
    auto* resourceManager = new CFuzzResourceManager;
    if (CreateFFmpegVideoReaderFactory(resourceManager->unknown(), 0, nullptr, &g_factory) != VxResultSuccess)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzResourceMedia media("fuzz/video.mp4", data, size);
    SVxAVFileInfo info {};
    if (!VxGetAVFileInfo(media.path(), &info, 0) || info.videoStreamCount < 1)
        return 0;
    IVxVideoFileReader* reader = nullptr;
    if (g_factory->createReader(media.path(), CVxSettingsMap(), 0, &info, &reader) != VxResultSuccess)
        return 0;
    exercise(reader, info);
    reader->Release();
    return 0;
}
