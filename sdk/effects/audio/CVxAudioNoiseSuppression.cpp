#include "CVxAudioNoiseSuppression_p.h"

#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "VxAudioEffectOutput_p.h"
#include "VxFFMpegFormats.h"
#include "VxFloatChannels_p.h"
#include "VxSampleFormat.h"

#include <utility>

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
}

namespace {

constexpr std::int32_t kLevel = 100;

SVxAudioConversion conversionToWorking(IVxAudioSamples* input)
{
    SVxAudioConversion conversion;
    conversion.inputRate = input->GetSampleRate();
    conversion.outputRate = CVxNoiseSuppressorBank::kSampleRate;
    conversion.inputFormat = VxSampleFormatToAV(input->GetSampleFormat());
    conversion.outputFormat = AV_SAMPLE_FMT_S16P;
    conversion.inputChannels = input->GetChannelCount();
    conversion.outputChannels = conversion.inputChannels;
    return conversion;
}

SVxAudioConversion reversed(SVxAudioConversion conversion)
{
    std::swap(conversion.inputRate, conversion.outputRate);
    std::swap(conversion.inputFormat, conversion.outputFormat);
    return conversion;
}

// Frames rescaled from one rate to another, rounded up so that nothing converted is cut off.
int rescaledFrames(std::int64_t frames, int toRate, int fromRate)
{
    return int(av_rescale_rnd(frames, toRate, fromRate, AV_ROUND_UP));
}

// The samples through the converter into new samples of the format and rate, with room for all
// of them; null when they would hold no frame.
VxResult convert(IVxAudioSamplesAllocator* allocator, SwrContext* converter, IVxAudioSamples* samples, int format,
    int rate, CVxComPtr<IVxAudioSamples>* out)
{
    SVxAudioOutputShape shape = VxAudioOutputShapeOf(samples, format, samples->GetChannelCount());
    shape.sampleRate = rate;
    shape.capacity = rescaledFrames(samples->GetActualSampleCount(), rate, samples->GetSampleRate());
    shape.frameCount = 0;
    if (shape.capacity == 0)
        return VxResultSuccess;
    const VxResult allocated = VxAllocateAudioEffectOutput(allocator, shape, out);
    if (allocated < 0)
        return allocated;
    if (VxConvertAudioSamples(converter, samples, out->get()) < 0) {
        CVxMessageLogger().error("swr_convert failed!");
        return VxResultFailure;
    }
    return VxResultSuccess;
}

const std::int16_t* const* s16Planes(const SVxAudioPlanes& planes)
{
    return reinterpret_cast<const std::int16_t* const*>(planes.planes);
}

} // namespace

void CVxAudioNoiseSuppression::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    *out = { VxSampleFormatS16, VxSampleFormatFloat };
}

void CVxAudioNoiseSuppression::clear()
{
    m_toWorking.reset();
    m_fromWorking.reset();
    m_suppressors.clear();
}

bool CVxAudioNoiseSuppression::prepareConverters(IVxAudioSamples* input)
{
    const SVxAudioConversion toWorking = conversionToWorking(input);
    if (m_toWorking && m_toWorking->conversion() == toWorking)
        return true;
    m_toWorking = CVxAudioCopierConverter::CreateOrLog(toWorking);
    m_fromWorking = m_toWorking ? CVxAudioCopierConverter::CreateOrLog(reversed(toWorking)) : nullptr;
    return m_toWorking && m_fromWorking;
}

VxResult CVxAudioNoiseSuppression::RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t, IVxAudioSamples** out)
{
    IVxAudioSamples* input = inputs[0];
    const int rate = input->GetSampleRate();
    const int channels = input->GetChannelCount();
    const VxResult usable = VxCheckMonoOrStereo(input, name());
    if (usable < 0)
        return usable;
    const int policy = settings->GetIntParam(kLevel) - 1;
    if (!prepareConverters(input)
        || (!m_suppressors.isBuiltFor(rate, channels, policy) && !m_suppressors.build(rate, channels, policy))) {
        clear();
        return VxResultFailure;
    }
    const VxResult result = suppress(input, out);
    if (result < 0)
        clear();
    return result;
}

// Input to 16 kHz, whole blocks through the suppressors, those back to the input's rate and
// format. Without a whole block there is nothing to hand on yet.
VxResult CVxAudioNoiseSuppression::suppress(IVxAudioSamples* input, IVxAudioSamples** out)
{
    CVxComPtr<IVxAudioSamples> converted;
    VxResult result = convert(samplesAllocator(), m_toWorking->context(), input, VxSampleFormatS16Planar,
        CVxNoiseSuppressorBank::kSampleRate, &converted);
    if (result < 0 || !converted)
        return result;
    const auto frames = std::uint32_t(converted->GetActualSampleCount());
    SVxAudioPlanes from;
    converted->GetDataPlanes(&from);
    const std::uint32_t blocks = m_suppressors.blocksFor(frames);
    if (blocks == 0) {
        m_suppressors.process(s16Planes(from), frames, nullptr);
        return VxResultSuccess;
    }

    SVxAudioOutputShape shape
        = VxAudioOutputShapeOf(converted.get(), VxSampleFormatS16Planar, input->GetChannelCount());
    shape.capacity = int(blocks * CVxNoiseSuppressorBank::kBlockFrames);
    shape.frameCount = std::uint32_t(shape.capacity);
    CVxComPtr<IVxAudioSamples> working;
    result = VxAllocateAudioEffectOutput(samplesAllocator(), shape, &working);
    if (result < 0)
        return result;
    SVxAudioPlanes to;
    working->GetDataPlanes(&to);
    m_suppressors.process(s16Planes(from), frames, reinterpret_cast<std::int16_t* const*>(to.planes));

    CVxComPtr<IVxAudioSamples> output;
    result = convert(samplesAllocator(), m_fromWorking->context(), working.get(), input->GetSampleFormat(),
        input->GetSampleRate(), &output);
    if (result < 0)
        return result;
    *out = output.get();
    output->AddRef();
    return VxResultSuccess;
}
