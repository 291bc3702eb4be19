#include "CVxAudioCopier_p.h"

#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "VxAudioEffectOutput_p.h"
#include "VxFFMpegFormats.h"
#include "VxSampleFormat.h"

#include <algorithm>

namespace {

constexpr std::int32_t kOutputFormat = 100;
constexpr std::int32_t kOutputChannels = 200;
constexpr std::int32_t kChannelMap = -100;

int outputFormat(IVxEffectSettings* settings)
{
    return int(settings->GetMenuParam(kOutputFormat));
}

// The map cut to the input's channels; false when an entry names a channel the input lacks, which
// the converter would read past its planes for.
bool readChannelMap(IVxEffectSettings* settings, int inputChannels, std::vector<int>* map)
{
    const auto length = std::min(settings->GetIntArrayCount(kChannelMap), std::uint32_t(inputChannels));
    for (std::uint32_t i = 0; i < length; ++i) {
        const auto channel = int(settings->GetIntArrayElement(kChannelMap, i));
        if (channel < -1 || channel >= inputChannels)
            return false;
        map->push_back(channel);
    }
    return true;
}

} // namespace

void CVxAudioCopier::GetSupportedSampleFormats(std::vector<std::int32_t>* out)
{
    for (int format = 0; format < VxSampleFormatCount; ++format)
        out->push_back(format);
}

void CVxAudioCopier::GetSupportedChannelCounts(std::vector<std::int32_t>* out)
{
    *out = { 1, 2 };
}

bool CVxAudioCopier::IsPassThrough(
    IVxAudioSamples* const* inputs, std::uint32_t, IVxEffectSettings* settings, std::int32_t, std::uint32_t* passIndex)
{
    if (inputs[0]->GetSampleFormat() != outputFormat(settings)
        || inputs[0]->GetChannelCount() != settings->GetIntParam(kOutputChannels))
        return false;
    *passIndex = 0;
    return true;
}

SwrContext* CVxAudioCopier::converterFor(const SVxAudioConversion& conversion)
{
    if (SwrContext* cached = m_converters.find(conversion))
        return cached;
    std::unique_ptr<CVxAudioCopierConverter> converter = CVxAudioCopierConverter::CreateOrLog(conversion);
    if (!converter)
        return nullptr;
    return m_converters.add(std::move(converter));
}

VxResult CVxAudioCopier::RenderEffect(IVxAudioSamples* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, IVxAudioSamples** out)
{
    IVxAudioSamples* input = inputs[0];
    SVxAudioConversion conversion;
    conversion.inputRate = input->GetSampleRate();
    conversion.outputRate = conversion.inputRate;
    conversion.inputFormat = VxSampleFormatToAV(input->GetSampleFormat());
    conversion.outputFormat = VxSampleFormatToAV(outputFormat(settings));
    conversion.inputChannels = input->GetChannelCount();
    conversion.outputChannels = settings->GetIntParam(kOutputChannels);
    if (!readChannelMap(settings, conversion.inputChannels, &conversion.channelMap)) {
        CVxMessageLogger().error(
            "The channel map names a channel the input does not have! audio effect=%s", name().constData());
        return VxResultInvalidArgument;
    }
    SwrContext* converter = converterFor(conversion);
    if (!converter)
        return VxResultFailure;

    CVxComPtr<IVxAudioSamples> output;
    const VxResult allocated = VxAllocateAudioEffectOutput(
        samplesAllocator(), VxAudioOutputShapeOf(input, outputFormat(settings), conversion.outputChannels), &output);
    if (allocated < 0)
        return allocated;
    const int converted = VxConvertAudioSamples(converter, input, output.get());
    if (converted < 0) {
        CVxMessageLogger().error("swr_convert() failed with error code=%d", converted);
        return VxResultFailure;
    }
    *out = output.get();
    output->AddRef();
    return VxResultSuccess;
}
