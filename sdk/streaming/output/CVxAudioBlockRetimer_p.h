#pragma once

#include "CVxLightUnknown.h"
#include "CVxPlaybackTimeMap.h"
#include "IVxAudioSamplesAllocator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SwrContext;

// Re-times mixed playback blocks through the playback's time map: the audio of a segment that plays
// s times faster is resampled to 1/s of its frames and played at its own rate, so it sounds s times
// faster (and higher), and at the segment's gain; audio outside every segment passes unchanged. The result is cut again
// into blocks of 1024 frames, each stamped with its mapped time.
//
// Every block handed in earns one credit back: at once, or carried by the re-timed block that its
// first frames went into (a re-timed block carries at most one). Not thread-safe: the audio output
// guards it with its conversion lock.
class CVxAudioBlockRetimer {
public:
    static constexpr int blockFrames = 1024;

    // A full re-timed block, its mapped time, and whether it carries a credit.
    using BlockReady = std::function<void(CVxComPtr<IVxAudioSamples> block, std::int64_t time, bool credit)>;
    using ReturnCredit = std::function<void()>;

    CVxAudioBlockRetimer(BlockReady blockReady, ReturnCredit returnCredit);
    ~CVxAudioBlockRetimer();

    // A packed block of the playback, with its stream time.
    void retime(IVxAudioSamples& samples, std::int64_t streamTime, const CVxPlaybackTimeMap& map);
    // Hands on what the resampler still holds and the block being filled, however short: the
    // playback's sound ends here.
    void flush();
    // Forgets the resampler and the block being filled, returning the block's credit.
    void reset();

private:
    struct SFormat {
        int sampleFormat = 0;
        int sampleRate = 0;
        int channelCount = 0;
        int bytesPerFrame() const;
    };
    struct SResamplerDeleter {
        void operator()(SwrContext* context) const;
    };

    bool makeResampler(const SFormat& format, const SVxPlaybackTimeSegment& segment);
    // Frames the resampler gives for that many more input frames.
    std::int64_t resampledFrames(int inputFrames) const;
    bool growConversionBuffer(std::int64_t frames, int bytesPerFrame);
    void drainResampler();
    void append(const std::uint8_t* data, std::int64_t frames, bool credit);

    const BlockReady m_blockReady;
    const ReturnCredit m_returnCredit;
    CVxComPtr<IVxAudioSamplesAllocator> m_allocator;

    std::unique_ptr<SwrContext, SResamplerDeleter> m_resampler;
    SFormat m_resamplerFormat; // what the resampler takes in, and what the blocks hold
    int m_resamplerOutputRate = 0;
    int m_segmentIndex = -1;
    std::vector<std::uint8_t> m_conversion;

    SFormat m_blockFormat;
    CVxComPtr<IVxAudioSamples> m_block;
    std::int64_t m_nextBlockTime = -1;
    bool m_blockHoldsCredit = false;
};
