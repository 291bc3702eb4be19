// Takes arbitrary bytes for a segment file of a resumable compile, which a crash or the disk may
// have damaged: the check whether the segment is complete, then the passthrough join of the segment
// with itself. No crash, no read out of bounds, a bounded amount of work (the join is interrupted
// after a number of packets), progress between 0 and 1, and a join that does not finish leaves no
// output.
#include "CVxMessageLogger.h"
#include "CVxPassthroughConvertor_p.h"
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

class CBoundedJoin final : public IVxPassthroughConvertorCallback {
public:
    explicit CBoundedJoin(CVxPassthroughConvertor& joiner)
        : m_joiner(joiner)
    {
    }
    bool completed() const { return finished && !interrupted && !failed; }

    void onPassthroughProgress(double* progress) override
    {
        require(*progress >= 0.0 && *progress <= 1.0);
        if (++m_reports > kMostPackets && !interrupted) {
            interrupted = true;
            m_joiner.cancel(true);
        }
    }
    void onPassthroughFinished() override { finished = true; }
    void onPassthroughFailed(const CVxString&) override { failed = true; }

    bool finished = false;
    bool interrupted = false;
    bool failed = false;

private:
    CVxPassthroughConvertor& m_joiner;
    int m_reports = 0;
};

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

    CVxPassthroughConvertor joiner(nullptr, CVxString());
    CBoundedJoin callback(joiner);
    joiner.setCallback(&callback);
    const CVxString output = g_folder->pathOf("joined.mp4");
    const VxResult joined = joiner.convert({ { 0, -1, segment }, { 0, -1, segment } }, output, {}, 0, false);
    joiner.reset();
    const std::filesystem::path written(output.toStdString());
    require((joined == VxResultSuccess && callback.completed()) || !std::filesystem::exists(written));
    std::filesystem::remove(written);
    return 0;
}
