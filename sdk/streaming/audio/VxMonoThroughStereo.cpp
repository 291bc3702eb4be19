#include "VxMonoThroughStereo_p.h"

#include "CVxAudioSourceEffects_p.h"
#include "VxSampleFormat.h"

#include <algorithm>
#include <cstdint>

namespace {

template <typename Sample> void duplicate(const Sample* mono, std::uint32_t frames, Sample* stereo)
{
    for (std::uint32_t i = 0; i < frames; ++i)
        stereo[2 * i] = stereo[2 * i + 1] = mono[i];
}

template <typename Sample> void average(const Sample* stereo, std::uint32_t frames, Sample* mono)
{
    for (std::uint32_t i = 0; i < frames; ++i)
        mono[i] = Sample((double(stereo[2 * i]) + double(stereo[2 * i + 1])) / 2);
}

// New samples of the input's rate, time and frame count in the format with the channels, which
// fill(source plane, frames, destination plane) writes.
template <typename Fill>
CVxComPtr<IVxAudioSamples> remade(CVxAudioSourceEffects& effects, IVxAudioSamples* input, int channels, Fill fill)
{
    const std::uint32_t frames = input->GetActualSampleCount();
    CVxComPtr<IVxAudioSamples> output
        = effects.allocate(input->GetSampleFormat(), input->GetSampleRate(), int(std::max(frames, 1u)), channels);
    if (!output)
        return nullptr;
    SVxAudioPlanes source;
    SVxAudioPlanes destination;
    input->GetDataPlanes(&source);
    output->GetDataPlanes(&destination);
    if (input->GetSampleFormat() == VxSampleFormatS16)
        fill(reinterpret_cast<const std::int16_t*>(source.planes[0]), frames,
            reinterpret_cast<std::int16_t*>(destination.planes[0]));
    else
        fill(reinterpret_cast<const float*>(source.planes[0]), frames, reinterpret_cast<float*>(destination.planes[0]));
    output->SetActualSampleCount(frames);
    output->SetStreamTime(input->GetStreamTime());
    return output;
}

} // namespace

CVxComPtr<IVxAudioSamples> VxStereoCopyOfMono(CVxAudioSourceEffects& effects, IVxAudioSamples* mono)
{
    if (!mono || mono->GetChannelCount() != 1)
        return nullptr;
    mono->AddRef();
    CVxComPtr<IVxAudioSamples> packed(mono);
    const int format = mono->GetSampleFormat();
    // One channel's plane is its packed form: only the sample type may need to change.
    if (format != VxSampleFormatS16 && format != VxSampleFormatFloat)
        packed = effects.convert(mono, VxSampleFormatFloat, 1);
    if (!packed || packed->GetChannelCount() != 1)
        return nullptr;
    return remade(effects, packed.get(), 2,
        [](const auto* from, std::uint32_t frames, auto* to) { duplicate(from, frames, to); });
}

CVxComPtr<IVxAudioSamples> VxMonoMeanOfStereo(CVxAudioSourceEffects& effects, IVxAudioSamples* stereo)
{
    const int format = stereo ? stereo->GetSampleFormat() : VxSampleFormatNone;
    if (!stereo || stereo->GetChannelCount() != 2 || (format != VxSampleFormatS16 && format != VxSampleFormatFloat))
        return nullptr;
    return remade(
        effects, stereo, 1, [](const auto* from, std::uint32_t frames, auto* to) { average(from, frames, to); });
}
