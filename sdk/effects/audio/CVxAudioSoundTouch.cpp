#include "CVxAudioSoundTouch_p.h"

#include "CVxAudioSoundTouchContext_p.h"
#include "IVxEffectSettings.h"
#include "VxAudioEffectOutput_p.h"
#include "VxFloatChannels_p.h"
#include "VxFloatParamInRange_p.h"
#include "VxSampleFormat.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::int32_t kTempo = 100;
constexpr std::int32_t kPitch = 200;
constexpr std::int32_t kRate = 300;
constexpr std::int32_t kSpeech = 400;
constexpr std::int32_t kTempoEnabled = 500;

// Within the declared ranges: below -100 percent the processor would be asked to run backwards.
SVxTempoPitchChange changeOf(IVxEffectSettings* settings)
{
    SVxTempoPitchChange change;
    change.tempo = settings->GetBooleanParam(kTempoEnabled) ? VxFloatParamInRange(settings, kTempo) : 0.0;
    change.pitch = VxFloatParamInRange(settings, kPitch);
    change.rate = VxFloatParamInRange(settings, kRate);
    change.speech = settings->GetBooleanParam(kSpeech);
    return change;
}

float* interleavedSamples(IVxAudioSamples* samples)
{
    SVxAudioPlanes planes;
    samples->GetDataPlanes(&planes);
    return reinterpret_cast<float*>(planes.planes[0]);
}

// The frames in samples of the shape; null without any.
VxResult handOn(const std::vector<float>& frames, IVxAudioSamplesAllocator* allocator, SVxAudioOutputShape shape,
    IVxAudioSamples** out)
{
    const auto count = std::uint32_t(frames.size() / std::size_t(shape.channelCount));
    if (count == 0)
        return VxResultSuccess;
    shape.capacity = int(count);
    shape.frameCount = count;
    CVxComPtr<IVxAudioSamples> output;
    const VxResult allocated = VxAllocateAudioEffectOutput(allocator, shape, &output);
    if (allocated < 0)
        return allocated;
    std::copy(
        frames.begin(), frames.begin() + std::ptrdiff_t(count) * shape.channelCount, interleavedSamples(output.get()));
    *out = output.get();
    output->AddRef();
    return VxResultSuccess;
}

} // namespace

void CVxAudioSoundTouch::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    *out = { VxSampleFormatFloat };
}

bool CVxAudioSoundTouch::IsPassThrough(
    IVxAudioSamples* const*, std::uint32_t, IVxEffectSettings* settings, std::int32_t, std::uint32_t* passIndex)
{
    for (const std::int32_t id : { kTempo, kPitch, kRate }) {
        if (settings->GetFloatParam(id) != 0.0)
            return false;
    }
    *passIndex = 0;
    return true;
}

VxResult CVxAudioSoundTouch::RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t, IVxAudioSamples** out)
{
    auto* tempoPitch = dynamic_cast<CVxAudioSoundTouchContext*>(context);
    if (!tempoPitch)
        return VxResultInvalidArgument;
    IVxAudioSamples* input = inputs[0];
    const int rate = input->GetSampleRate();
    const int channels = input->GetChannelCount();
    const VxResult usable = VxCheckMonoOrStereo(input, name());
    if (usable < 0)
        return usable;
    tempoPitch->prepare(rate, channels, changeOf(settings));
    CVxTempoPitchShifter& shifter = tempoPitch->shifter();
    shifter.put(interleavedSamples(input), std::uint32_t(input->GetActualSampleCount()));
    std::vector<float> ready;
    shifter.take(&ready);
    return handOn(ready, samplesAllocator(), VxAudioOutputShapeOf(input, input->GetSampleFormat(), channels), out);
}

void CVxAudioSoundTouch::FlushContext(IVxEffectContext* context, void*, IVxAudioSamples** out)
{
    auto* tempoPitch = dynamic_cast<CVxAudioSoundTouchContext*>(context);
    if (!tempoPitch || !tempoPitch->isSetUp())
        return;
    std::vector<float> rest;
    tempoPitch->shifter().flush(&rest);
    SVxAudioOutputShape shape;
    shape.sampleFormat = VxSampleFormatFloat;
    shape.sampleRate = tempoPitch->sampleRate();
    shape.channelCount = tempoPitch->channelCount();
    handOn(rest, samplesAllocator(), shape, out);
}
