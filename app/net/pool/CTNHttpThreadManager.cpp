#include "CTNHttpThreadManager.h"

#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskWork.h"

#include <utility>

namespace {

// The pool's pace: one hand-over per period at most.
constexpr unsigned long kTickMilliseconds = 20;

std::mutex g_instanceMutex;
CTNHttpThreadManager* g_instance = nullptr;

bool isSameRequest(const CTNHttpTaskParameter* a, const CTNHttpTaskParameter* b)
{
    if (a == b)
        return true;
    if (a->getMultiPart() || b->getMultiPart())
        return false;
    return a->getTaskType() == b->getTaskType() && a->getUrl() == b->getUrl() && a->getJsonBody() == b->getJsonBody()
        && a->getFilePath() == b->getFilePath() && a->getTaskId() == b->getTaskId();
}

// The requester does not look at what addTask answers; a refused request goes like an answered one.
void release(CTNHttpTaskParameter* task)
{
    task->deleteLater();
}

} // namespace

CTNHttpThreadManager* CTNHttpThreadManager::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) {
        g_instance = new CTNHttpThreadManager;
        g_instance->start(QThread::InheritPriority);
    }
    return g_instance;
}

void CTNHttpThreadManager::destroyInstance()
{
    CTNHttpThreadManager* pool = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        pool = std::exchange(g_instance, nullptr);
    }
    if (!pool)
        return;
    pool->stopWorkers();
    pool->answerWaitingTasks();
    delete pool;
}

CTNHttpThreadManager::CTNHttpThreadManager()
{
    makeWorkers();
}

CTNHttpThreadManager::~CTNHttpThreadManager()
{
    stopWorkers();
}

bool CTNHttpThreadManager::addTask(CTNHttpTaskParameter* task)
{
    if (!task)
        return false;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    for (const CTNHttpTaskParameter* waiting : qAsConst(m_queue)) {
        if (isSameRequest(waiting, task)) {
            if (waiting != task)
                release(task);
            return true;
        }
    }
    if (m_queue.size() >= MaxWaitingTasks) {
        release(task);
        return false;
    }
    auto it = m_queue.begin();
    while (it != m_queue.end() && (*it)->getPriority() >= task->getPriority())
        ++it;
    m_queue.insert(it, task);
    return true;
}

void CTNHttpThreadManager::raiseTaskPriority(const QString& taskId, int priority)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    for (int i = 0; i < m_queue.size(); ++i) {
        CTNHttpTaskParameter* task = m_queue.at(i);
        if (task->getTaskId() != taskId || task->getPriority() > priority)
            continue;
        if (task->getPriority() == priority)
            return;
        m_queue.removeAt(i);
        int place = 0;
        while (place < m_queue.size() && m_queue.at(place)->getPriority() >= priority)
            ++place;
        m_queue.insert(place, task);
        return;
    }
}

void CTNHttpThreadManager::createWorkers()
{
    m_stopFlag.store(0);
    if (!m_workersCreated)
        makeWorkers();
}

void CTNHttpThreadManager::makeWorkers()
{
    const std::lock_guard<std::mutex> lock(m_workersMutex);
    for (int i = 0; i < WorkerCount; ++i)
        m_workers.push_back(new CTNHttpTaskWork(this));
    m_workersCreated = true;
}

void CTNHttpThreadManager::stopWorkers()
{
    m_stopFlag.store(1);
    // The loop must have let go of the workers before they go.
    if (QThread::currentThread() != this)
        wait();
    const std::lock_guard<std::mutex> lock(m_workersMutex);
    for (CTNHttpTaskWork* worker : m_workers) {
        if (worker->isRunning()) {
            worker->requestStop();
            worker->quit();
            worker->wait();
        }
    }
    for (CTNHttpTaskWork* worker : m_workers)
        delete worker;
    m_workers.clear();
    m_workersCreated = false;
}

void CTNHttpThreadManager::run()
{
    while (m_stopFlag.load() == 0) {
        startWaitingTask();
        msleep(kTickMilliseconds);
    }
}

void CTNHttpThreadManager::startWaitingTask()
{
    const std::lock_guard<std::mutex> lock(m_workersMutex);
    CTNHttpTaskWork* worker = idleWorker();
    if (!worker)
        return;
    if (CTNHttpTaskParameter* task = takeFirstTask()) {
        worker->setHttpTaskParameter(task);
        worker->start(QThread::InheritPriority);
    }
}

CTNHttpTaskWork* CTNHttpThreadManager::idleWorker() const
{
    for (CTNHttpTaskWork* worker : m_workers) {
        if (!worker->isRunning())
            return worker;
    }
    return nullptr;
}

CTNHttpTaskParameter* CTNHttpThreadManager::takeFirstTask()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_queue.isEmpty() ? nullptr : m_queue.takeFirst();
}

void CTNHttpThreadManager::answerWaitingTasks()
{
    QList<CTNHttpTaskParameter*> waiting;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        waiting.swap(m_queue);
    }
    answerCancelled(waiting);
}

void CTNHttpThreadManager::cancelTasks(const QString& taskIdPrefix)
{
    QList<CTNHttpTaskParameter*> withdrawn;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        for (int i = m_queue.size() - 1; i >= 0; --i) {
            if (m_queue.at(i)->getTaskId().startsWith(taskIdPrefix))
                withdrawn.prepend(m_queue.takeAt(i));
        }
    }
    answerCancelled(withdrawn);
    const std::lock_guard<std::mutex> lock(m_workersMutex);
    for (CTNHttpTaskWork* worker : m_workers)
        worker->requestStopOf(taskIdPrefix);
}

void CTNHttpThreadManager::answerCancelled(const QList<CTNHttpTaskParameter*>& tasks)
{
    for (CTNHttpTaskParameter* task : tasks) {
        CTNHttpTaskResponse* response = task->getResponse();
        response->success = false;
        response->taskId = task->getTaskId();
        response->taskType = task->getTaskType();
        response->errorText = tr("Operation canceled");
        task->publishResponse();
        emit task->signalTaskResponse();
    }
}
