#pragma once

#include "VxStreamTime.h"

#include <cstdint>

// The time stamps a passthrough join gives the video packets it copies, in microseconds. Inside a
// segment the output moves by the source's own steps; the first packet of the next segment
// follows the last one of the previous by that packet's duration, and its pts is pushed later
// when a frame already written is shown later than the last one in decoding order. The first
// packet of the run gets pts 0 and a negative dts of the largest distance between pts and dts
// that any segment needs, so that a later segment with more reordering than the ones before it
// still fits behind them without a gap; a segment that needs more than it was told is shown that
// much later.
//
// Threads: used by one thread at a time.
class CVxPassthroughVideoTimestamps {
public:
    struct SStamps {
        std::int64_t pts = 0;
        std::int64_t dts = 0;
    };

    // Starts a run whose segments begin with at most decodingDelay between the pts and the dts of
    // their first packet.
    void reset(std::int64_t decodingDelay = 0)
    {
        *this = CVxPassthroughVideoTimestamps();
        m_decodingDelay = decodingDelay;
    }
    // The next packet opens a segment.
    void startSegment() { m_firstOfSegment = true; }
    // The output stamps of the next packet, from its source stamps and its duration.
    SStamps next(std::int64_t sourcePts, std::int64_t sourceDts, std::int64_t duration);
    // The sum of the durations of the packets stamped so far.
    std::int64_t written() const { return m_written; }

private:
    bool m_firstOfSegment = true;
    std::int64_t m_decodingDelay = 0;
    std::int64_t m_lastPts = VxNoStreamTime;
    std::int64_t m_lastDts = VxNoStreamTime;
    std::int64_t m_largestPts = VxNoStreamTime;
    std::int64_t m_previousSourcePts = 0;
    std::int64_t m_previousSourceDts = 0;
    std::int64_t m_ptsStep = 0;
    std::int64_t m_dtsStep = 0;
    std::int64_t m_written = 0;
};
