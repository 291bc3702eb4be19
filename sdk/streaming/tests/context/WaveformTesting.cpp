/*
 * Collects the answers of a waveform request so that a test can look at them while more may arrive
 * from another thread. Both callbacks go through add, which stores the answer and notes the thread
 * it came on, and the readers copy the state out under the same mutex.
 */
#include "WaveformTesting.h"

#include <QCoreApplication>
#include <QThread>

std::vector<CRecordingWaveformGetter::SCall> CRecordingWaveformGetter::calls() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::size_t CRecordingWaveformGetter::callCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls.size();
}

bool CRecordingWaveformGetter::allOnGuiThread() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_allOnGuiThread;
}

void CRecordingWaveformGetter::onWaveformReady(std::int64_t requestId, std::int64_t samplesPerPoint,
    std::int64_t firstPoint, const std::vector<float>& leftPeaks, const std::vector<float>& rightPeaks)
{
    add({ requestId, true, samplesPerPoint, firstPoint, leftPeaks, rightPeaks });
}

// A failure carries no point and no peaks, so these are stored as 0 and empty; the ready flag
// tells it from a real answer.
void CRecordingWaveformGetter::onWaveformFailed(std::int64_t requestId, std::int64_t samplesPerPoint)
{
    add({ requestId, false, samplesPerPoint, 0, {}, {} });
}

void CRecordingWaveformGetter::add(SCall call)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const QCoreApplication* application = QCoreApplication::instance();
    // Once false this stays false: one answer off the application's thread, or one without an
    // application object, is enough.
    m_allOnGuiThread = m_allOnGuiThread && application && QThread::currentThread() == application->thread();
    m_calls.push_back(std::move(call));
}
