#pragma once

#include "VxWebRtcNoiseSuppression_p.h"

#include <cstdint>
#include <memory>
#include <vector>

// One WebRTC noise suppressor per channel at 16000 Hz, fed in blocks of 10 milliseconds. Samples
// that do not fill a block are carried to the next call, so the framing runs on across calls. Used
// by one thread at a time.
class CVxNoiseSuppressorBank {
public:
    static constexpr int kSampleRate = 16000;
    static constexpr std::uint32_t kBlockFrames = 160;

    // Built for the rate of the audio it serves, its channel count and the WebRTC policy.
    bool isBuiltFor(int sourceRate, int channelCount, int policy) const
    {
        return !m_handles.empty() && m_sourceRate == sourceRate && int(m_handles.size()) == channelCount
            && m_policy == policy;
    }
    // New suppressors with an empty carry; on a failure (logged) nothing stays built.
    bool build(int sourceRate, int channelCount, int policy);
    void clear();

    // The whole blocks that frames new samples complete together with the carry.
    std::uint32_t blocksFor(std::uint32_t frames) const { return (m_carryLength + frames) / kBlockFrames; }
    // Suppresses the blocks that the new samples (one plane per channel) complete into output,
    // blocksFor(frames) x kBlockFrames samples per channel, and carries what is left.
    void process(const std::int16_t* const* input, std::uint32_t frames, std::int16_t* const* output);

private:
    struct SHandleFree {
        void operator()(NsHandle* handle) const { WebRtcNs_Free(handle); }
    };

    int m_sourceRate = 0;
    int m_policy = 3;
    std::vector<std::unique_ptr<NsHandle, SHandleFree>> m_handles;
    // kBlockFrames samples per channel, channel after channel.
    std::vector<std::int16_t> m_carry;
    std::uint32_t m_carryLength = 0;
};
