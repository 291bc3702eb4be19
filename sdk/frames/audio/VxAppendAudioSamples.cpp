/*
 * Joins sample buffers by copying a range behind what the target already holds. Every check comes
 * before the copy, and the target's count is raised last, so it never covers samples not yet
 * written.
 */
#include "VxAppendAudioSamples.h"

#include "VxAudioBuffer.h"

#include <cstdint>

namespace {

bool sameFormat(IVxAudioSamples* a, IVxAudioSamples* b)
{
    return a->GetSampleFormat() == b->GetSampleFormat() && a->GetChannelCount() == b->GetChannelCount()
        && a->GetSampleRate() == b->GetSampleRate();
}

} // namespace

bool VxAppendAudioSamples(IVxAudioSamples* source, IVxAudioSamples* target)
{
    return source && VxAppendAudioSampleRange(source, 0, source->GetActualSampleCount(), target);
}

bool VxAppendAudioSampleRange(IVxAudioSamples* source, int offset, int count, IVxAudioSamples* target)
{
    if (!source || !target || !sameFormat(source, target))
        return false;
    // Summed in 64 bits, so a large offset plus count cannot wrap around and pass.
    if (offset < 0 || count < 0 || std::int64_t(offset) + count > source->GetActualSampleCount())
        return false;
    // The held count is also the write position. With 300 held and a capacity of 480, appending
    // 200 gives 500 and is refused.
    const int held = target->GetActualSampleCount();
    const std::int64_t total = std::int64_t(held) + count;
    if (total > target->GetMaxSampleCount())
        return false;
    SVxAudioPlanes from;
    SVxAudioPlanes to;
    if (source->GetDataPlanes(&from) != VxResultSuccess || target->GetDataPlanes(&to) != VxResultSuccess)
        return false;
    VxCopyAudioSamples(&from, &to, offset, held, count, target->GetChannelCount(), target->GetSampleFormat());
    return target->SetActualSampleCount(std::uint32_t(total)) == VxResultSuccess;
}
