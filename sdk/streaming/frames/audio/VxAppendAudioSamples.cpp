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
    if (!source || !target || !sameFormat(source, target))
        return false;
    const int added = source->GetActualSampleCount();
    const int held = target->GetActualSampleCount();
    const std::int64_t total = std::int64_t(held) + added;
    if (added < 0 || total > target->GetMaxSampleCount())
        return false;
    SVxAudioPlanes from;
    SVxAudioPlanes to;
    if (source->GetDataPlanes(&from) != VxResultSuccess || target->GetDataPlanes(&to) != VxResultSuccess)
        return false;
    VxCopyAudioSamples(&from, &to, 0, held, added, target->GetChannelCount(), target->GetSampleFormat());
    return target->SetActualSampleCount(std::uint32_t(total)) == VxResultSuccess;
}
