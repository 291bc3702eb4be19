// Probes arbitrary bytes held in memory as a resource-bundle media file, the way the streaming
// context describes a file before it becomes a clip: the AV file information (with and without
// stream analysis, so that the first audio frame is decoded too) and the keyframe table of the
// index. No crash, no read out of bounds, and a bounded amount of work for any input.
#include "CVxMessageLogger.h"
#include "FuzzResourceMedia.h"
#include "IVxAVFileExtraInfo.h"
#include "VxBoundFFMpegAllocations.h"
#include "VxGetAVFileInfo.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void describe(const CVxString& path)
{
    SVxAVFileInfo info;
    CVxString errorText;
    VxGetAVFileInfo(path, &info, 0, &errorText);
    VxGetAVFileInfo(path, &info, VxProbeAnalyseStreams, &errorText);
    IVxAVFileExtraInfo* extra = nullptr;
    if (!VxGetAVFileExtraInfo(path, true, &extra))
        return;
    std::int64_t previous = 0;
    std::int64_t next = 0;
    extra->getKeyframesAround(0, &previous, &next);
    extra->Release();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken input logs
    av_log_set_level(AV_LOG_QUIET);
    VxBoundFFMpegAllocations(); // as the SDK's initialisation does
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CFuzzResourceMedia media("fuzz/media.mp4", data, size);
    describe(media.path());
    return 0;
}
