#include "CVxNoiseSuppressorBank_p.h"

#include "CVxMessageLogger.h"

#include <algorithm>
#include <cmath>

namespace {

std::int16_t toS16(float value)
{
    return std::int16_t(std::clamp(std::lrint(value), -32768L, 32767L));
}

} // namespace

void CVxNoiseSuppressorBank::clear()
{
    m_handles.clear();
    m_carry.clear();
    m_carryLength = 0;
    m_sourceRate = 0;
}

bool CVxNoiseSuppressorBank::build(int sourceRate, int channelCount, int policy)
{
    clear();
    m_carry.assign(std::size_t(channelCount) * kBlockFrames, 0);
    for (int c = 0; c < channelCount; ++c) {
        std::unique_ptr<NsHandle, SHandleFree> handle(WebRtcNs_Create());
        if (!handle) {
            CVxMessageLogger().error("malloc error.");
            clear();
            return false;
        }
        if (WebRtcNs_Init(handle.get(), kSampleRate) != 0) {
            CVxMessageLogger().error("WebRtcNs_Init failed.");
            clear();
            return false;
        }
        if (WebRtcNs_set_policy(handle.get(), policy) != 0) {
            CVxMessageLogger().error("WebRtcNs_set_policy failed");
            clear();
            return false;
        }
        m_handles.push_back(std::move(handle));
    }
    m_sourceRate = sourceRate;
    m_policy = policy;
    return true;
}

// Each channel's stream is its carry followed by the new samples; the blocks are cut from its
// start and the tail becomes the carry, even when the new samples complete no block.
void CVxNoiseSuppressorBank::process(
    const std::int16_t* const* input, std::uint32_t frames, std::int16_t* const* output)
{
    const std::uint32_t carried = m_carryLength;
    const std::uint32_t total = carried + frames;
    const std::uint32_t blocks = total / kBlockFrames;
    float block[kBlockFrames];
    float suppressed[kBlockFrames];
    for (std::size_t c = 0; c < m_handles.size(); ++c) {
        std::int16_t* carry = m_carry.data() + c * kBlockFrames;
        const auto streamAt = [&](std::uint32_t s) { return s < carried ? carry[s] : input[c][s - carried]; };
        for (std::uint32_t b = 0; b < blocks; ++b) {
            for (std::uint32_t i = 0; i < kBlockFrames; ++i)
                block[i] = float(streamAt(b * kBlockFrames + i));
            const float* in = block;
            float* out = suppressed;
            WebRtcNs_Analyze(m_handles[c].get(), block);
            WebRtcNs_Process(m_handles[c].get(), &in, 1, &out);
            for (std::uint32_t i = 0; i < kBlockFrames; ++i)
                output[c][b * kBlockFrames + i] = toS16(suppressed[i]);
        }
        // Moving forward within the carry itself is safe: the read never falls behind the write.
        for (std::uint32_t s = blocks * kBlockFrames; s < total; ++s)
            carry[s - blocks * kBlockFrames] = streamAt(s);
    }
    m_carryLength = total - blocks * kBlockFrames;
}
