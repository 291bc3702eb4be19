#include "CVxPassthroughConvertor_p.h"

#include "CVxFile.h"
#include "CVxFileConvertCallback_p.h"
#include "CVxFileConvertEngine.h"
#include "CVxMessageLogger.h"
#include "CVxPassthroughDemuxer_p.h"
#include "CVxPassthroughMuxer_p.h"
#include "CVxStreamingEngine.h"
#include "VxEngineMainThreadEvents.h"
#include "VxFileConvertCacheFolder_p.h"
#include "VxPassthroughEvents_p.h"
#include "VxStandardWritableLocation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPassthroughCacheLocationKind = 2;

} // namespace

CVxPassthroughConvertor::CVxPassthroughConvertor(CVxStreamingEngine* engine)
    : CVxPassthroughConvertor(engine, VxStandardWritableLocation(kPassthroughCacheLocationKind))
{
}

CVxPassthroughConvertor::CVxPassthroughConvertor(CVxStreamingEngine* engine, const CVxString& cacheLocation)
    : m_engine(engine)
    , m_cacheLocation(cacheLocation)
    , m_cacheFolder(VxFileConvertCacheFolder(cacheLocation))
{
}

CVxPassthroughConvertor::~CVxPassthroughConvertor()
{
    endRun(false);
}

void CVxPassthroughConvertor::setCallback(IVxPassthroughConvertorCallback* callback)
{
    m_callback = callback;
}

VxResult CVxPassthroughConvertor::convert(const std::vector<SVxPassthroughSegment>& segments,
    const CVxString& outputPath, const CVxSettingsMap& settings, int audioOff, bool convertHeads)
{
    return start(segments, outputPath, settings, audioOff, convertHeads, false);
}

void CVxPassthroughConvertor::postStart(const std::vector<SVxPassthroughSegment>& segments, const CVxString& outputPath,
    const CVxSettingsMap& settings, int audioOff, bool convertHeads)
{
    CVxObject::postEvent(this,
        new CVxPassthroughStartEvent(
            segments, outputPath, settings, audioOff, convertHeads, m_interrupts.load(std::memory_order_acquire)));
}

void CVxPassthroughConvertor::cancel(bool interrupt)
{
    CVxRefPtr<CVxFileConvertEngine> engine;
    {
        const std::lock_guard<std::mutex> lock(m_engineMutex);
        engine = m_convertEngine;
    }
    if (engine)
        engine->CancelAll();
    m_interrupt.store(interrupt, std::memory_order_release);
    if (interrupt)
        m_interrupts.fetch_add(1, std::memory_order_acq_rel);
    const std::uint64_t number = m_cancels.fetch_add(1, std::memory_order_acq_rel) + 1;
    CVxObject::postEvent(this, new CVxPassthroughHeadsCancelledEvent(number));
}

void CVxPassthroughConvertor::reset()
{
    endRun(false);
    m_callback = nullptr;
}

VxResult CVxPassthroughConvertor::start(const std::vector<SVxPassthroughSegment>& segments, const CVxString& outputPath,
    const CVxSettingsMap& settings, int audioOff, bool convertHeads, bool interrupted)
{
    if (m_running.exchange(true, std::memory_order_acq_rel)) {
        CVxMessageLogger().warning("Passthrough convertor is running.");
        return VxResultFailure;
    }
    {
        const std::lock_guard<std::mutex> lock(m_taskMutex);
        m_pendingTasks.clear();
    }
    m_segments.clear();
    m_failureReported = false;
    m_interrupt.store(interrupted, std::memory_order_release);
    m_settings = settings;
    m_audioOff = audioOff;
    m_outputPath = outputPath;
    m_total = 0;
    m_cancelsAtStart = m_cancels.load(std::memory_order_acquire);
    ++m_run;
    if (interrupted)
        return finishInterrupted();
    if (!convertHeads)
        return join(segments);
    std::vector<SHeadTask> heads;
    if (!planHeads(segments, &heads))
        return VxResultFailure;
    if (heads.empty())
        return join(m_segments);
    startHeadConversions(heads);
    return VxResultSuccess;
}

void CVxPassthroughConvertor::customEvent(CVxEvent* event)
{
    switch (event->type()) {
    case VxPassthroughEventStart: {
        const auto& started = *static_cast<CVxPassthroughStartEvent*>(event);
        const bool interrupted = m_interrupts.load(std::memory_order_acquire) != started.interruptsBefore;
        start(started.segments, started.outputPath, started.settings, started.audioOff, started.convertHeads,
            interrupted);
        return;
    }
    case VxPassthroughEventConvertFinished: {
        const auto& finished = *static_cast<CVxConvertFinishEvent*>(event);
        onHeadConverted(finished.run, finished.taskId, finished.sourcePath, finished.code);
        return;
    }
    case VxPassthroughEventHeadsCancelled:
        onHeadsCancelled(static_cast<CVxPassthroughHeadsCancelledEvent*>(event)->cancel);
        return;
    default:
        return;
    }
}

void CVxPassthroughConvertor::onHeadConverted(
    std::uint64_t run, std::int64_t taskId, const CVxString& sourcePath, std::int32_t code)
{
    if (!m_running.load(std::memory_order_acquire) || run != m_run)
        return;
    if (code == VxConvertCancelled) {
        // Without its head the segment cannot be joined: the run ends as a cancelled one.
        finishInterrupted();
        return;
    }
    if (code != VxConvertCompleted) {
        fail(CVxString::fromLatin1("Failed to convert file") + sourcePath);
        return;
    }
    bool last = false;
    {
        const std::lock_guard<std::mutex> lock(m_taskMutex);
        const auto found = std::find(m_pendingTasks.begin(), m_pendingTasks.end(), taskId);
        if (found == m_pendingTasks.end())
            return;
        m_pendingTasks.erase(found);
        last = m_pendingTasks.empty();
    }
    if (last)
        join(std::vector<SVxPassthroughSegment>(m_segments));
}

void CVxPassthroughConvertor::onHeadsCancelled(std::uint64_t cancel)
{
    if (!m_running.load(std::memory_order_acquire) || cancel <= m_cancelsAtStart)
        return;
    bool waiting = false;
    {
        const std::lock_guard<std::mutex> lock(m_taskMutex);
        waiting = !m_pendingTasks.empty();
    }
    // A head the engine dropped never ends, nor would the run waiting for it.
    if (waiting)
        finishInterrupted();
}

bool CVxPassthroughConvertor::engineCompiling() const
{
    return m_engine && m_engine->getState() == CVxStreamingEngine::VxStateCompiling;
}

void CVxPassthroughConvertor::postCompileEnd(std::int32_t code, const CVxString& text)
{
    m_engine->postEvent(new CVxStreamingCompileEvent(false, code, text));
}

void CVxPassthroughConvertor::reportProgress(double progress)
{
    if (m_callback)
        m_callback->onPassthroughProgress(&progress);
    progress = std::clamp(progress, 0.0, 1.0);
    if (!engineCompiling())
        return;
    m_engine->postEvent(new CVxStreamingStatusEvent(VxStatusCompileProgress, int(progress * 100 + 0.5), 0));
    m_engine->postEvent(new CVxStreamingStatusEvent(VxStatusCompileProgress, int(progress * 10000 + 0.5), 1));
}

VxResult CVxPassthroughConvertor::fail(const CVxString& message)
{
    CVxMessageLogger().error() << message;
    if (!m_failureReported) {
        m_failureReported = true;
        if (m_callback)
            m_callback->onPassthroughFailed(message);
        if (engineCompiling())
            postCompileEnd(3, message);
    }
    endRun(false);
    return VxResultFailure;
}

VxResult CVxPassthroughConvertor::finishInterrupted()
{
    CVxMessageLogger().warning("Passthrough converter was interrupted.");
    endRun(false);
    if (m_callback)
        m_callback->onPassthroughFinished();
    if (engineCompiling())
        postCompileEnd(1, CVxString());
    return VxResultSuccess;
}

void CVxPassthroughConvertor::endRun(bool keepOutput)
{
    m_demuxer.reset();
    const bool outputCreated = m_muxer && m_muxer->createdFile();
    m_muxer.reset();
    stopHeadConversions();
    for (const CVxString& path : m_temporaryFiles) {
        if (CVxFile::exists(path))
            CVxFile::remove(path);
    }
    m_temporaryFiles.clear();
    if (!keepOutput && outputCreated && CVxFile::exists(m_outputPath))
        CVxFile::remove(m_outputPath);
    m_failureReported = false;
    m_audioOff = 0;
    m_outputPath = CVxString();
    m_total = 0;
    m_audioWritten.clear();
    m_videoStamps.reset();
    m_announcedExtradata.clear();
    m_parameterSetsPending = false;
    m_segments.clear();
    {
        const std::lock_guard<std::mutex> lock(m_taskMutex);
        m_pendingTasks.clear();
    }
    m_interrupt.store(false, std::memory_order_release);
    m_running.store(false, std::memory_order_release);
}
