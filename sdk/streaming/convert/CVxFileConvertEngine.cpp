#include "CVxFileConvertEngine.h"

#include "CVxFileConvertEngineWorker_p.h"
#include "CVxThread.h"
#include "SVxFileConvertTask_p.h"
#include "VxFileConvertEvents_p.h"
#include "VxFileConvertThreads_p.h"
#include "VxStandardWritableLocation.h"

#include <limits>
#include <utility>

namespace {

constexpr int kConvertCacheLocationKind = 2;

} // namespace

CVxFileConvertEngine::CVxFileConvertEngine()
    : CVxFileConvertEngine(VxStandardWritableLocation(kConvertCacheLocationKind))
{
}

CVxFileConvertEngine::CVxFileConvertEngine(const CVxString& cacheLocation)
    : m_worker(std::make_unique<CVxFileConvertEngineWorker>(this, cacheLocation))
    , m_workerThread(std::make_unique<CVxThread>())
{
    VxStartOnThread(m_worker.get(), m_workerThread.get(), "file convert engine worker", "file convert Engine Worker",
        CVxThread::NormalPriority);
}

CVxFileConvertEngine::~CVxFileConvertEngine()
{
    // The running task is stopped without a word to its getter, so no cancel goes to the worker.
    dropWaitingTasks();
    m_worker->setEndReported(true);
    VxSendConvertRequest(m_worker.get(), CVxFileConvertEngineRequest::Stop, nullptr);
    m_worker->setEndReported(false);
    VxRetireOnThread(std::move(m_worker), std::move(m_workerThread));
}

std::int64_t CVxFileConvertEngine::ConvertFile(CVxFileConvertGetter* getter, const CVxString& sourcePath,
    const CVxString& destinationPath, std::int64_t start, std::int64_t end, bool reverse,
    const CVxSettingsMap& settings)
{
    auto task = std::make_unique<SVxFileConvertTask>();
    if (getter)
        getter->addRef();
    task->getter.reset(getter);
    task->sourcePath = sourcePath;
    task->destinationPath = destinationPath;
    task->start = start;
    task->end = end;
    task->reverse = reverse;
    task->settings = settings;
    bool wasEmpty = false;
    std::int64_t id = 0;
    {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        id = std::int64_t(m_nextTaskId);
        m_nextTaskId = m_nextTaskId == std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? 1 : m_nextTaskId + 1;
        task->taskId = id;
        wasEmpty = m_queue.empty();
        m_queue.push_back(std::move(task));
    }
    if (wasEmpty)
        CVxObject::postEvent(m_worker.get(), new CVxEvent(VxConvertEventTakeNextTask));
    return id;
}

void CVxFileConvertEngine::CancelConvert(std::int64_t taskId)
{
    if (taskId <= 0) {
        dropWaitingTasks();
        const std::int64_t lastTaken = m_lastTakenTaskId.load(std::memory_order_acquire);
        if (lastTaken > 0)
            CVxObject::postEvent(m_worker.get(), new CVxFileConvertEvent(VxConvertEventCancelTask, 1, lastTaken));
        return;
    }
    std::unique_ptr<SVxFileConvertTask> removed;
    {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        for (auto waiting = m_queue.begin(); waiting != m_queue.end(); ++waiting) {
            if ((*waiting)->taskId == taskId) {
                removed = std::move(*waiting);
                m_queue.erase(waiting);
                break;
            }
        }
    }
    // Told after the queue is unlocked, so that the getter may queue or cancel again.
    if (removed) {
        removed->errorCode = VxConvertCancelled;
        FinishTask(std::move(removed));
    }
    if (taskId == m_lastTakenTaskId.load(std::memory_order_acquire))
        CVxObject::postEvent(m_worker.get(), new CVxFileConvertEvent(VxConvertEventCancelTask, 1, taskId));
}

void CVxFileConvertEngine::CancelAll()
{
    CancelConvert(0);
}

void CVxFileConvertEngine::dropWaitingTasks()
{
    std::deque<std::unique_ptr<SVxFileConvertTask>> dropped;
    {
        const std::lock_guard<std::mutex> lock(m_queueMutex);
        dropped.swap(m_queue);
    }
}

std::unique_ptr<SVxFileConvertTask> CVxFileConvertEngine::TakeNextTask()
{
    const std::lock_guard<std::mutex> lock(m_queueMutex);
    if (m_queue.empty())
        return nullptr;
    std::unique_ptr<SVxFileConvertTask> task = std::move(m_queue.front());
    m_queue.pop_front();
    return task;
}

void CVxFileConvertEngine::FinishTask(std::unique_ptr<SVxFileConvertTask> task)
{
    if (!task->getter)
        return;
    if (task->errorCode == VxConvertCompleted)
        task->getter->onConvertProgress(task->taskId, 1.0f);
    task->getter->onConvertFinished(task->taskId, task->sourcePath, task->destinationPath, task->errorCode);
}
