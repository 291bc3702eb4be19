#include "CVxAudioEcho_p.h"

#include "CVxAudioEchoContext_p.h"
#include "IVxEffectSettings.h"
#include "VxAudioEffectOutput_p.h"
#include "VxFloatChannels_p.h"
#include "VxSampleFormat.h"

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kDelaySeconds = 100;
constexpr std::int32_t kDecay = 200;

// Truncated; 0 when it does not fit the line's 32-bit length, which no real rate reaches.
std::int32_t delayFramesOf(int rate, double seconds)
{
    const double frames = double(rate) * seconds;
    if (!(frames >= 0) || frames >= double(std::numeric_limits<std::int32_t>::max()))
        return 0;
    return std::int32_t(frames);
}

} // namespace

void CVxAudioEcho::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    *out = { VxSampleFormatFloat, VxSampleFormatFloatPlanar };
}

VxResult CVxAudioEcho::RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t, IVxAudioSamples** out)
{
    auto* echo = dynamic_cast<CVxAudioEchoContext*>(context);
    if (!echo)
        return VxResultInvalidArgument;
    IVxAudioSamples* input = inputs[0];
    const VxResult usable = VxCheckMonoOrStereo(input, name());
    if (usable < 0)
        return usable;
    const int channels = input->GetChannelCount();
    const std::int32_t delay = delayFramesOf(input->GetSampleRate(), settings->GetFloatParam(kDelaySeconds));
    if (delay == 0 || !echo->prepare(delay, channels))
        return VxResultFailure;

    CVxComPtr<IVxAudioSamples> output;
    const VxResult allocated = VxAllocateAudioEffectOutputLike(samplesAllocator(), input, &output);
    if (allocated < 0)
        return allocated;
    SVxFloatChannel from[2];
    SVxFloatChannel to[2];
    for (int c = 0; c < channels; ++c) {
        from[c] = VxFloatChannelOf(input, c);
        to[c] = VxFloatChannelOf(output.get(), c);
    }
    echo->process(from, to, std::uint32_t(input->GetActualSampleCount()), float(settings->GetFloatParam(kDecay)));
    *out = output.get();
    output->AddRef();
    return VxResultSuccess;
}
