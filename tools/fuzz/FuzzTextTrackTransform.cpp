// Reads arbitrary text as a caption description and finds its first text track's transform for
// ordinary and empty caption timings. What must hold for any input: no crash, and an answer (the
// identity when nothing is found).
#include "VxTextTrackTransform.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxString description = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    for (const double duration : { 0.0, 3000.0 }) {
        SVxStoryboardCaptionTiming timing;
        timing.duration = duration;
        timing.inDuration = 500;
        timing.outDuration = 500;
        getTextTrackTransform(description, timing, nullptr);
    }
    return 0;
}
