#include "CVxAudioEchoContext_p.h"

#include "CVxMessageLogger.h"
#include "VxPlatformFloatingPoint.h"

#include <algorithm>
#include <new>

CVxAudioEchoContext::CVxAudioEchoContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

void CVxAudioEchoContext::clear()
{
    m_line.reset();
    m_delayFrames = 0;
    m_channelCount = 0;
    m_position = 0;
}

bool CVxAudioEchoContext::prepare(std::int32_t delayFrames, std::int32_t channelCount)
{
    if (m_delayFrames == delayFrames && m_channelCount == channelCount)
        return true;
    if (m_delayFrames != 0) {
        CVxMessageLogger().info("Incompatible echo context! Reinitialize");
        clear();
    }
    const std::size_t length = std::size_t(delayFrames) * std::size_t(channelCount);
    m_line.reset(new (std::nothrow) float[length]());
    if (!m_line)
        return false;
    m_delayFrames = delayFrames;
    m_channelCount = channelCount;
    return true;
}

// In runs up to the end of the line, so that the inner loop never wraps.
void CVxAudioEchoContext::process(
    const SVxFloatChannel* input, const SVxFloatChannel* output, std::uint32_t frames, float decay)
{
    const auto channels = std::size_t(m_channelCount);
    // The repeats decay into subnormals, which are slow and inaudible.
    const CVxPlatformFlushToZeroScope flushToZero;
    std::uint32_t done = 0;
    while (done < frames) {
        const std::uint32_t run = std::min(frames - done, std::uint32_t(m_delayFrames) - m_position);
        for (std::size_t c = 0; c < channels; ++c) {
            float* line = m_line.get() + std::size_t(m_position) * channels + c;
            for (std::uint32_t t = 0; t < run; ++t) {
                const float y = input[c][done + t] + decay * line[t * channels];
                line[t * channels] = y;
                output[c][done + t] = y;
            }
        }
        done += run;
        m_position += run;
        if (m_position == std::uint32_t(m_delayFrames))
            m_position = 0;
    }
}

void CVxAudioEchoContext::OnReset(void*, void*, void*)
{
    clear();
}
