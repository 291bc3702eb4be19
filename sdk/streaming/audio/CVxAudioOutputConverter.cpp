#include "CVxAudioOutputConverter_p.h"

#include "CVxAudioSourceEffects_p.h"
#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"
#include "VxAudioBuffer.h"
#include "VxFFMpegFormats.h"
#include "VxSwresample_p.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace {

constexpr int kOutputSamples = 1024;

// A layout option of the converter, read back into a holder of its own.
struct SConverterLayout {
    SConverterLayout(SwrContext* converter, const char* name)
    {
        valid = av_opt_get_chlayout(converter, name, 0, &layout) >= 0;
    }
    ~SConverterLayout() { av_channel_layout_uninit(&layout); }
    SConverterLayout(const SConverterLayout&) = delete;
    SConverterLayout& operator=(const SConverterLayout&) = delete;

    bool equals(const AVChannelLayout& other) const { return valid && av_channel_layout_compare(&layout, &other) == 0; }

    AVChannelLayout layout {};
    bool valid = false;
};

bool sampleFormatIs(SwrContext* converter, const char* name, int expected)
{
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    return av_opt_get_sample_fmt(converter, name, 0, &format) >= 0 && format == expected;
}

} // namespace

bool CVxAudioOutputConverter::keepsSettingsFor(IVxAudioSamples* input, int format, int channels) const
{
    SwrContext* converter = m_converter.get();
    if (!converter)
        return false;
    std::int64_t rate = 0;
    if (av_opt_get_int(converter, "in_sample_rate", 0, &rate) < 0 || rate != input->GetSampleRate())
        return false;
    if (!sampleFormatIs(converter, "in_sample_fmt", VxSampleFormatToAV(input->GetSampleFormat()))
        || !sampleFormatIs(converter, "out_sample_fmt", VxSampleFormatToAV(format)))
        return false;
    const SVxDefaultChannelLayout inputLayout(input->GetChannelCount());
    const SVxDefaultChannelLayout outputLayout(channels);
    return SConverterLayout(converter, "in_chlayout").equals(inputLayout.layout)
        && SConverterLayout(converter, "out_chlayout").equals(outputLayout.layout);
}

bool CVxAudioOutputConverter::makeConverter(IVxAudioSamples* input, int format, int channels)
{
    m_converter.reset();
    // FFmpeg 5.1 takes the layouts as pointers to non-const.
    SVxDefaultChannelLayout inputLayout(input->GetChannelCount());
    SVxDefaultChannelLayout outputLayout(channels);
    const int rate = input->GetSampleRate();
    SwrContext* made = nullptr;
    int result = swr_alloc_set_opts2(&made, &outputLayout.layout, AVSampleFormat(VxSampleFormatToAV(format)), rate,
        &inputLayout.layout, AVSampleFormat(VxSampleFormatToAV(input->GetSampleFormat())), rate, 0, nullptr);
    VxSwrContextPtr converter(made);
    // FFmpeg's own levels for centre and surrounds, normalised so that no output channel sums above
    // full scale; FFmpeg itself normalises integer output only.
    if (result >= 0 && av_channel_layout_index_from_channel(&inputLayout.layout, AV_CHAN_FRONT_CENTER) >= 0)
        result = av_opt_set_double(made, "rematrix_maxval", 1.0, 0);
    if (result >= 0)
        result = swr_init(made);
    if (result < 0) {
        CVxMessageLogger().error() << "swr_init() failed due to " << VxAVErrorText(result);
        return false;
    }
    m_converter = std::move(converter);
    return true;
}

CVxComPtr<IVxAudioSamples> CVxAudioOutputConverter::convert(
    IVxAudioSamples* input, int format, int channels, const CVxAudioSourceEffects& effects)
{
    CVxComPtr<IVxAudioSamples> output = effects.allocate(format, input->GetSampleRate(), kOutputSamples, channels);
    if (!output)
        return nullptr;
    if (!keepsSettingsFor(input, format, channels) && !makeConverter(input, format, channels))
        return nullptr;
    const int converted
        = VxSwrConvertSamples(m_converter.get(), input, input->GetActualSampleCount(), output.get(), kOutputSamples);
    if (converted < 0) {
        CVxMessageLogger().error("swr_convert failed!");
        return nullptr;
    }
    // Equal rates give every sample back at once; anything short of a whole buffer stays silent.
    SVxAudioPlanes planes;
    output->GetDataPlanes(&planes);
    VxFillAudioSilence(&planes, converted, kOutputSamples - converted, channels, format);
    output->SetActualSampleCount(kOutputSamples);
    return output;
}
