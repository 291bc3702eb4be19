// Takes arbitrary bytes for a segment file of a resumable compile, which a crash or the disk may
// have damaged: the check whether the segment is complete, then a join of the segment with itself.
// No crash, no read out of bounds, a bounded amount of work (the join stops after a number of
// packets), and a join that does not succeed leaves no output.
#include "CVxMessageLogger.h"
#include "CVxSegmentJoiner_p.h"
#include "FuzzScratchFolder.h"
#include "VxCompileSegmentFiles_p.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr int kMostPackets = 4096;

const CFuzzScratchFolder* g_folder = nullptr;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken input logs
    av_log_set_level(AV_LOG_QUIET);
    static const CFuzzScratchFolder folder("fuzz-segment-join");
    g_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxString segment = g_folder->write("1.mp4", data, size);
    VxIsCompleteSegmentFile(segment);

    int packets = 0;
    CVxSegmentJoiner joiner(
        [](double share) { require(share >= 0.0 && share <= 1.0); }, [&packets] { return ++packets > kMostPackets; });
    const CVxString output = g_folder->pathOf("joined.mp4");
    const VxResult joined = joiner.join({ segment, segment }, output, {}, false);
    const std::filesystem::path written(output.toStdString());
    require(joined == VxResultSuccess || !std::filesystem::exists(written));
    std::filesystem::remove(written);
    return 0;
}
