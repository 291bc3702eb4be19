#include "CVxPassthroughVideoTimestamps_p.h"

#include <algorithm>

CVxPassthroughVideoTimestamps::SStamps CVxPassthroughVideoTimestamps::next(
    std::int64_t sourcePts, std::int64_t sourceDts, std::int64_t duration)
{
    if (!m_firstOfSegment) {
        m_ptsStep = sourcePts - m_previousSourcePts;
        m_dtsStep = sourceDts - m_previousSourceDts;
    }
    std::int64_t base = m_lastPts;
    const std::int64_t sourceDistance = sourcePts - sourceDts;
    if (m_firstOfSegment && m_lastPts != VxNoStreamTime) {
        if (sourceDistance > m_lastPts - m_lastDts)
            base = m_lastPts + sourceDistance - (m_lastPts - m_lastDts);
        // With B-frames the last packet in decoding order is not the last one shown.
        base = std::max(base, m_largestPts);
    }
    if (base == VxNoStreamTime)
        base = 0;
    if (m_lastDts == VxNoStreamTime)
        m_lastDts = -std::max(sourceDistance, m_decodingDelay);
    m_previousSourcePts = sourcePts;
    m_previousSourceDts = sourceDts;

    const SStamps stamps { base + m_ptsStep, m_lastDts + m_dtsStep };
    m_lastPts = stamps.pts;
    m_largestPts = m_largestPts == VxNoStreamTime ? stamps.pts : std::max(m_largestPts, stamps.pts);
    m_lastDts = stamps.dts;
    m_ptsStep = duration;
    m_dtsStep = duration;
    m_written += duration;
    m_firstOfSegment = false;
    return stamps;
}
