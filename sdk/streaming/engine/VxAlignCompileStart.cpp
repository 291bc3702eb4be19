#include "VxAlignCompileStart_p.h"

#include "SVxRational.h"
#include "VxRescaleTime.h"

namespace {

constexpr std::int64_t kCompileAudioFrame = 1024;

} // namespace

std::int64_t VxAlignCompileStart(std::int64_t start, std::int32_t sampleRate)
{
    const SVxRational microseconds { 1, 1000000 };
    const SVxRational samples { 1, sampleRate };
    const std::int64_t startSample
        = VxRescaleTime(start, microseconds, samples) / kCompileAudioFrame * kCompileAudioFrame;
    return VxRescaleTime(startSample, samples, microseconds);
}
