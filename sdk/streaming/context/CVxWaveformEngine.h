#pragma once

#include "CVxPlatformEventHandler.h"
#include "CVxString.h"

#include <cstdint>
#include <memory>

class CVxThread;
class CVxWaveformCache;
class CVxWaveformEngineWorker;
class CVxWaveformGetter;
class CVxWaveformRequestQueue;

// Reduces the sound of media files to waveform peaks for the timeline editor (CVxWaveformGetter
// says what a waveform is). The streaming context makes it on the first waveform request. Sound is
// decoded on the worker "Waveform Engine Worker"; the answer reaches the getter on the GUI thread,
// onWaveformFailed when no point could be made (the file unreadable or damaged among others), so
// that a getter waiting for a request always hears of it unless the request is cancelled. The last
// 16 whole-file waveforms are kept, so that asking again answers at once.
//
// Threads: made, used and destroyed on the GUI thread, where getters are called (a cached
// waveform inside addRequest); cancelRequest and pendingRequestCount may be called from any
// thread while the engine lives.
class CVxWaveformEngine : public CVxPlatformEventHandler {
public:
    static constexpr int kCachedWaveforms = 16;

    CVxWaveformEngine();
    ~CVxWaveformEngine() override;

    // The waveform of the file: pointCount points from firstPoint, or the whole file for first point
    // 0 and a count of 0 or below. The request's id, positive; 0, with nothing requested, without a
    // getter, for an empty path, fewer than 1 sample per point or a negative first point. A cached
    // whole-file waveform within 10 samples per point is delivered before this returns; a pending
    // whole-file request of the same getter, path and samples per point answers for this one.
    std::int64_t addRequest(CVxWaveformGetter* getter, const CVxString& path, std::int64_t samplesPerPoint,
        std::int64_t firstPoint, std::int64_t pointCount);
    // Cancels the request of a positive id, or every request for 0 or below: pending, computed or
    // waiting for delivery, it is dropped without a call to its getter. Only a delivery already
    // under way on the GUI thread still reaches the getter.
    void cancelRequest(std::int64_t requestId);
    int pendingRequestCount() const;

protected:
    void handleEvent(CVxEvent* event) override;

private:
    void deliverResults();

    std::int64_t m_nextRequestId = 1;
    const std::unique_ptr<CVxWaveformRequestQueue> m_queue;
    const std::unique_ptr<CVxWaveformCache> m_cache;
    std::unique_ptr<CVxThread> m_workerThread;
    // Deleted on its own thread (deleteLater).
    CVxWaveformEngineWorker* m_worker = nullptr;
};
