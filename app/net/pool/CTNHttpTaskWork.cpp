#include "CTNHttpTaskWork.h"

#include "CTNHTTPSynchronization.h"
#include "CTNHttpTaskParameter.h"

#include <QDebug>

#include <memory>

CTNHttpTaskWork::CTNHttpTaskWork(QObject* parent)
    : QThread(parent)
{
}

CTNHttpTaskWork::~CTNHttpTaskWork()
{
    // Takes the lock the last run let go of, so that its end is ordered before the members go
    // for ThreadSanitizer too, which does not see QThread::wait.
    const std::lock_guard<std::mutex> lock(m_mutex);
}

void CTNHttpTaskWork::setHttpTaskParameter(CTNHttpTaskParameter* task)
{
    if (!task)
        qDebug() << "CTNHttpTaskWork::setHttpTaskParameter"
                 << "TaskParameter is nullptr";
    std::lock_guard<std::mutex> lock(m_mutex);
    m_task = task;
    m_stopRequested = false;
}

void CTNHttpTaskWork::requestStop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopRequested = true;
    if (m_transport)
        m_transport->requestStop();
}

void CTNHttpTaskWork::requestStopOf(const QString& taskIdPrefix)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_task && m_task->getTaskId().startsWith(taskIdPrefix)) {
        m_stopRequested = true;
        if (m_transport)
            m_transport->requestStop();
    }
}

void CTNHttpTaskWork::run()
{
    CTNHttpTaskParameter* task = nullptr;
    auto transport = std::make_unique<CTNHTTPSynchronization>();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        task = m_task;
        if (!task)
            return;
        transport->setTask(task);
        if (m_stopRequested)
            transport->requestStop();
        m_transport = transport.get();
    }
    transport->execute();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_transport = nullptr;
        m_task = nullptr;
    }
    // The transport goes first: once answered, the request belongs to its reply slot, which may
    // delete it at once on its own thread.
    transport.reset();
    emit task->signalTaskResponse();
}
