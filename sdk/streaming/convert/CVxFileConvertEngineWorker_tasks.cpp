#include "CVxFileConvertEngineWorker_p.h"

#include "CVxFileConvertEngine.h"
#include "CVxMessageLogger.h"
#include "SVxFileConvertTask_p.h"
#include "VxFileConvertEvents_p.h"
#include "VxSettingValues_p.h"

namespace {

// The settings of the first pass of a reversed conversion with audio: the range's audio alone,
// into the PCM cache.
CVxSettingsMap audioCachingSettings(CVxSettingsMap settings)
{
    settings[CVxString::fromLatin1("convert_no_video")] = CVxVariant(true);
    settings[CVxString::fromLatin1("convert_pcm_file")] = CVxVariant(true);
    settings[CVxString::fromLatin1("convert_reverse_cache_audio_stream")] = CVxVariant(false);
    return settings;
}

} // namespace

void CVxFileConvertEngineWorker::onTakeNextTask()
{
    if (m_currentTask) {
        CVxMessageLogger().info("current task is not complete!");
        return;
    }
    SVxFileConvertTask* task = nullptr;
    CVxSettingsMap settings;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_currentTask = m_owner->TakeNextTask();
        if (!m_currentTask)
            return;
        task = m_currentTask.get();
        m_owner->setLastTakenTaskId(task->taskId);
        settings = task->settings;
        if (VxSettingBool(settings, "convert_reverse_cache_audio_stream")
            && !VxSettingBool(settings, "convert_no_audio")) {
            task->audioCachingPass = true;
            settings = audioCachingSettings(std::move(settings));
        }
    }
    m_stopped = false;
    setEndReported(false);
    if (startCurrentTask(settings))
        return;
    CVxMessageLogger().error() << "File Convert: StartConvertFile failed taskid:" << (long long)task->taskId;
    ReportConvertEnd(VxConvertFailed, 0, {});
}

bool CVxFileConvertEngineWorker::startCurrentTask(const CVxSettingsMap& settings)
{
    SVxFileConvertTask* const task = m_currentTask.get();
    if (StartConvertFile(task, settings))
        return true;
    if (!task->audioCachingPass)
        return false;
    // Without its audio cache the task runs once with its own settings.
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        task->audioCachingPass = false;
    }
    return StartConvertFile(task, task->settings);
}

void CVxFileConvertEngineWorker::onRunEnded(std::int32_t code, std::int64_t value)
{
    StopConvert();
    if (!m_currentTask)
        return;
    if (code == VxConvertRestartIn8Bit) {
        CVxObject::postEvent(this, new CVxFileConvertEvent(VxConvertEventRestartTask, code, value));
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_currentTask->audioCachingPass) {
            // The audio cache is written, whatever its end: the task runs with its own settings.
            m_currentTask->audioCachingPass = false;
            CVxObject::postEvent(this, new CVxFileConvertEvent(VxConvertEventRestartTask, 0, 0));
            return;
        }
    }
    finishCurrentTask(code);
}

void CVxFileConvertEngineWorker::onRestartTask(std::int32_t code)
{
    const CVxMessageLogger log;
    if (!m_currentTask) {
        log.error("current restart task is invalid!");
        CVxObject::postEvent(this, new CVxEvent(VxConvertEventTakeNextTask));
        return;
    }
    CVxSettingsMap settings = m_currentTask->settings;
    if (code == VxConvertRestartIn8Bit) {
        log.warning("File writer not support 10bit, switch to 8Bit");
        settings[CVxString::fromLatin1("hevc_8bit_encode")] = CVxVariant(true);
    }
    m_stopped = false;
    setEndReported(false);
    if (!StartConvertFile(m_currentTask.get(), settings))
        finishCurrentTask(VxConvertFailed);
}

void CVxFileConvertEngineWorker::onCancelTask(std::int64_t taskId)
{
    if (!m_currentTask || m_currentTask->taskId != taskId)
        return;
    // Nothing of the run reports an end any more.
    setEndReported(true);
    StopConvert();
    finishCurrentTask(VxConvertCancelled);
}

void CVxFileConvertEngineWorker::onStopRequest(CVxFileConvertEngineRequest* request)
{
    if (request->kind == CVxFileConvertEngineRequest::Stop) {
        StopConvert();
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_currentTask.reset();
    }
    request->reply();
}

void CVxFileConvertEngineWorker::finishCurrentTask(std::int32_t code)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_currentTask->errorCode = code;
        CVxFileConvertEngine::FinishTask(std::move(m_currentTask));
    }
    CVxObject::postEvent(this, new CVxEvent(VxConvertEventTakeNextTask));
}

void CVxFileConvertEngineWorker::ReportConvertEnd(std::int32_t code, std::int64_t value, const CVxString& text)
{
    if (m_endReported.exchange(true, std::memory_order_acq_rel))
        return;
    const std::int32_t reason = m_writerErrorReason.load(std::memory_order_acquire);
    const std::int32_t reported = code <= VxConvertFailed && reason > 0 ? reason : code;
    CVxObject::postEvent(this, new CVxFileConvertEvent(VxConvertEventRunEnded, reported, value, text));
}

void CVxFileConvertEngineWorker::ReportProgress(std::int32_t tenThousandths)
{
    CVxRefPtr<CVxFileConvertGetter> getter;
    std::int64_t taskId = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_currentTask || m_currentTask->audioCachingPass)
            return;
        getter = m_currentTask->getter;
        taskId = m_currentTask->taskId;
    }
    if (getter)
        getter->onConvertProgress(taskId, float(tenThousandths / 10000.0));
}

void CVxFileConvertEngineWorker::ReportMuteRange(std::int64_t start, std::int64_t end)
{
    CVxRefPtr<CVxFileConvertGetter> getter;
    std::int64_t taskId = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_currentTask)
            return;
        getter = m_currentTask->getter;
        taskId = m_currentTask->taskId;
    }
    if (getter)
        getter->onMuteDetected(taskId, start, end);
}
