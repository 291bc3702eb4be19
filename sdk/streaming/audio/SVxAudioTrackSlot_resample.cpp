// The slot's resampler: from the file's rate to the mixing rate, or to the rate that plays a
// constant speed at the mixing rate.
#include "SVxAudioTrackSlot_p.h"

#include "CVxAudioSourceEffects_p.h"
#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"
#include "VxAppendAudioSamples.h"
#include "VxFFMpegFormats.h"

extern "C" {
#include <libavutil/mathematics.h>
}

bool SVxAudioTrackSlot::makeResampler(int outputRate)
{
    SVxDefaultChannelLayout layout(m_channels);
    const auto format = AVSampleFormat(VxSampleFormatToAV(m_format));
    SwrContext* made = nullptr;
    if (swr_alloc_set_opts2(&made, &layout.layout, format, outputRate, &layout.layout, format, m_fileRate, 0, nullptr)
        < 0) {
        m_ended = true;
        return false;
    }
    VxSwrContextPtr resampler(made);
    const int result = swr_init(made);
    if (result < 0) {
        CVxMessageLogger().error() << "swr_init failed due to " << VxAVErrorText(result);
        m_ended = true;
        return false;
    }
    m_resampler = std::move(resampler);
    m_resamplerRate = outputRate;
    return true;
}

CVxComPtr<IVxAudioSamples> SVxAudioTrackSlot::readResampledChunk(CVxAudioSourceEffects& effects, int mixingRate)
{
    for (;;) {
        const std::int64_t delay = swr_get_delay(m_resampler.get(), m_fileRate);
        std::vector<CVxComPtr<IVxAudioSamples>> chunks;
        std::int64_t count = 0;
        std::int64_t capacity = 0;
        while (capacity <= 0) {
            CVxComPtr<IVxAudioSamples> chunk = readRawChunk(effects, mixingRate);
            if (!chunk)
                return nullptr;
            count += chunk->GetActualSampleCount();
            chunks.push_back(std::move(chunk));
            capacity = av_rescale_rnd(delay + count, m_resamplerRate, m_fileRate, AV_ROUND_UP);
        }
        const CVxComPtr<IVxAudioSamples> input = joinInSlotShape(effects, chunks, int(count));
        if (!input)
            return nullptr;
        // Played at the mixing rate whatever rate a speed made it.
        CVxComPtr<IVxAudioSamples> output = effects.allocate(m_format, mixingRate, int(capacity), m_channels);
        if (!output)
            return nullptr;
        const int converted
            = VxSwrConvertSamples(m_resampler.get(), input.get(), int(count), output.get(), int(capacity));
        if (converted < 0) {
            CVxMessageLogger().error("swr_convert failed!");
            return nullptr;
        }
        if (converted == 0)
            continue;
        output->SetActualSampleCount(std::uint32_t(converted));
        return output;
    }
}

CVxComPtr<IVxAudioSamples> SVxAudioTrackSlot::joinInSlotShape(
    CVxAudioSourceEffects& effects, const std::vector<CVxComPtr<IVxAudioSamples>>& chunks, int count) const
{
    std::vector<CVxComPtr<IVxAudioSamples>> shaped;
    for (const CVxComPtr<IVxAudioSamples>& chunk : chunks) {
        if (chunk->GetSampleFormat() == m_format && chunk->GetChannelCount() == m_channels) {
            shaped.push_back(chunk);
            continue;
        }
        CVxComPtr<IVxAudioSamples> converted = effects.convert(chunk.get(), m_format, m_channels);
        if (!converted) {
            CVxMessageLogger().error("Audio copier render failed!");
            return nullptr;
        }
        shaped.push_back(std::move(converted));
    }
    if (shaped.size() == 1)
        return shaped.front();
    CVxComPtr<IVxAudioSamples> joined = effects.allocate(m_format, m_fileRate, count, m_channels);
    if (!joined)
        return nullptr;
    for (const CVxComPtr<IVxAudioSamples>& chunk : shaped) {
        if (!VxAppendAudioSamples(chunk.get(), joined.get()))
            return nullptr;
    }
    return joined;
}
