/*
 * Declares a getter that turns asynchronous waveform callbacks into a list that can be read from
 * the test's thread, with one mutex guarding both the list and the thread flag.
 */
#pragma once

// Test-only: a waveform getter that records what reaches it.

#include "CVxWaveformGetter.h"

#include <mutex>
#include <vector>

class CRecordingWaveformGetter : public CVxWaveformGetter {
public:
    struct SCall {
        std::int64_t requestId;
        // True for a finished waveform, false for a failure, whose peaks are empty.
        bool ready;
        std::int64_t samplesPerPoint;
        std::int64_t firstPoint;
        std::vector<float> leftPeaks;
        std::vector<float> rightPeaks;
    };

    static CVxRefPtr<CRecordingWaveformGetter> make()
    {
        return CVxRefPtr<CRecordingWaveformGetter>(new CRecordingWaveformGetter());
    }

    std::vector<SCall> calls() const;
    std::size_t callCount() const;
    bool allOnGuiThread() const;

    void onWaveformReady(std::int64_t requestId, std::int64_t samplesPerPoint, std::int64_t firstPoint,
        const std::vector<float>& leftPeaks, const std::vector<float>& rightPeaks) override;
    void onWaveformFailed(std::int64_t requestId, std::int64_t samplesPerPoint) override;

private:
    void add(SCall call);

    // Mutable because the const readers have to lock it too.
    mutable std::mutex m_mutex;
    std::vector<SCall> m_calls;
    // Starts true, so it is also true before the first answer; check callCount as well.
    bool m_allOnGuiThread = true;
};
