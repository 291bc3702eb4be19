#pragma once

#include <cstdint>
#include <limits>
#include <vector>

class CVxEngineClip;
class CVxEngineTimeline;
class CVxWebReaderManager;

// Asks the web reader manager ahead of time for the slice with which each web playlist clip starts
// to sound, once that start lies at most 5 seconds ahead, so that the source seldom waits for it.
// One for each slot vector of the audio source: it looks once per window time and, after it asked
// for the clips of a coming change, not again before that change. Lives on the audio source's thread.
class CVxAudioWebPrefetch {
public:
    // Window time now, with the clips sounding now (those need no prefetch). manager may be null.
    void check(CVxWebReaderManager* manager, const CVxEngineTimeline& timeline, std::int64_t time,
        const std::vector<CVxEngineClip*>& currentClips);

private:
    static constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::min();

    std::int64_t m_lastCheckTime = -1;
    std::int64_t m_nextPrefetchTime = kNoTime;
};
