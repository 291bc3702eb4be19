#include "CVxFileWriterResampler_p.h"

#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"
#include "VxFFMpegFormats.h"
#include "VxFFMpegStreams.h"

extern "C" {
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

CVxFileWriterResampler::~CVxFileWriterResampler()
{
    close();
}

bool CVxFileWriterResampler::open(IVxAudioSamples* input, const SVxAudioResolution& output)
{
    close();
    AVChannelLayout inputLayout {};
    AVChannelLayout outputLayout {};
    VxDefaultChannelLayout(input->GetChannelCount(), &inputLayout);
    VxDefaultChannelLayout(output.channelCount, &outputLayout);
    int result = swr_alloc_set_opts2(&m_context, &outputLayout, AVSampleFormat(VxSampleFormatToAV(output.sampleFormat)),
        output.sampleRate, &inputLayout, AVSampleFormat(VxSampleFormatToAV(input->GetSampleFormat())),
        input->GetSampleRate(), 0, nullptr);
    av_channel_layout_uninit(&inputLayout);
    av_channel_layout_uninit(&outputLayout);
    if (result >= 0)
        result = swr_init(m_context);
    if (result < 0) {
        CVxMessageLogger().error() << "swr_init() failed due to " << VxAVErrorText(result);
        close();
        return false;
    }
    m_output = output;
    return true;
}

CVxComPtr<IVxAudioSamples> CVxFileWriterResampler::convert(IVxAudioSamples* input, IVxAudioSamplesAllocator* allocator)
{
    if (!m_context || !input || !allocator)
        return nullptr;
    const int inputRate = input->GetSampleRate();
    const int count = input->GetActualSampleCount();
    const std::int64_t pending = swr_get_delay(m_context, inputRate) + count;
    const int capacity
        = int(std::max<std::int64_t>(1, av_rescale_rnd(pending, m_output.sampleRate, inputRate, AV_ROUND_UP)));
    IVxAudioSamples* made = nullptr;
    if (allocator->Allocate(m_output.sampleFormat, m_output.sampleRate, capacity, m_output.channelCount, &made) < 0)
        return nullptr;
    CVxComPtr<IVxAudioSamples> converted(made);
    SVxAudioPlanes source;
    SVxAudioPlanes target;
    if (input->GetDataPlanes(&source) < 0 || converted->GetDataPlanes(&target) < 0)
        return nullptr;
    const int written
        = swr_convert(m_context, target.planes, capacity, const_cast<const std::uint8_t**>(source.planes), count);
    if (written < 0) {
        CVxMessageLogger().error("swr_convert failed!");
        return nullptr;
    }
    converted->SetActualSampleCount(std::uint32_t(written));
    return converted;
}

void CVxFileWriterResampler::close()
{
    swr_free(&m_context);
}
