#include "CVxAudioCopierConverter_p.h"

#include "CVxMessageLogger.h"
#include "IVxAudioSamples.h"

#include <algorithm>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace {

struct SChannelLayout {
    explicit SChannelLayout(int channels) { av_channel_layout_default(&layout, channels); }
    ~SChannelLayout() { av_channel_layout_uninit(&layout); }
    SChannelLayout(const SChannelLayout&) = delete;
    SChannelLayout& operator=(const SChannelLayout&) = delete;

    AVChannelLayout layout {};
};

bool hasFrontCentre(const AVChannelLayout& layout)
{
    return av_channel_layout_index_from_channel(&layout, AV_CHAN_FRONT_CENTER) >= 0;
}

int configure(SwrContext* context, const SVxAudioConversion& conversion, const AVChannelLayout& input)
{
    if (!conversion.channelMap.empty()) {
        const int result = av_opt_set_int(context, "used_channel_count", int(conversion.channelMap.size()), 0);
        if (result < 0)
            return result;
        const int mapped = swr_set_channel_mapping(context, conversion.channelMap.data());
        if (mapped < 0)
            return mapped;
    }
    // FFmpeg's own mix of centre and surrounds, scaled so that no output channel sums above full scale.
    if (hasFrontCentre(input))
        return av_opt_set_double(context, "rematrix_maxval", 1.0, 0);
    return 0;
}

} // namespace

bool SVxAudioConversion::operator==(const SVxAudioConversion& other) const
{
    return inputRate == other.inputRate && outputRate == other.outputRate && inputFormat == other.inputFormat
        && outputFormat == other.outputFormat && inputChannels == other.inputChannels
        && outputChannels == other.outputChannels && channelMap == other.channelMap;
}

CVxAudioCopierConverter::CVxAudioCopierConverter(const SVxAudioConversion& conversion)
    : m_conversion(conversion)
{
}

CVxAudioCopierConverter::~CVxAudioCopierConverter()
{
    swr_free(&m_context);
}

std::unique_ptr<CVxAudioCopierConverter> CVxAudioCopierConverter::Create(
    const SVxAudioConversion& conversion, int* error)
{
    std::unique_ptr<CVxAudioCopierConverter> converter(new CVxAudioCopierConverter(conversion));
    const SVxAudioConversion& own = converter->m_conversion;
    SChannelLayout input(own.inputChannels);
    SChannelLayout output(own.outputChannels);
    *error = swr_alloc_set_opts2(&converter->m_context, &output.layout, AVSampleFormat(own.outputFormat),
        own.outputRate, &input.layout, AVSampleFormat(own.inputFormat), own.inputRate, 0, nullptr);
    if (*error < 0)
        return nullptr;
    *error = configure(converter->m_context, own, input.layout);
    if (*error < 0)
        return nullptr;
    *error = swr_init(converter->m_context);
    if (*error < 0)
        return nullptr;
    return converter;
}

std::unique_ptr<CVxAudioCopierConverter> CVxAudioCopierConverter::CreateOrLog(const SVxAudioConversion& conversion)
{
    int error = 0;
    std::unique_ptr<CVxAudioCopierConverter> converter = Create(conversion, &error);
    if (!converter) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(error, text, sizeof text);
        CVxMessageLogger().error("swr_init() failed due to %s", text);
    }
    return converter;
}

int VxConvertAudioSamples(SwrContext* converter, IVxAudioSamples* input, IVxAudioSamples* output)
{
    SVxAudioPlanes source;
    SVxAudioPlanes destination;
    input->GetDataPlanes(&source);
    output->GetDataPlanes(&destination);
    const std::uint8_t* sourcePlanes[SVxAudioPlanes::kMaxPlanes] = {};
    std::copy(std::begin(source.planes), std::end(source.planes), sourcePlanes);
    const int converted = swr_convert(
        converter, destination.planes, output->GetMaxSampleCount(), sourcePlanes, input->GetActualSampleCount());
    if (converted >= 0)
        output->SetActualSampleCount(std::uint32_t(converted));
    return converted;
}
