#include "CTNHttpTaskWork.h"

#include "CTNHTTPSynchronization.h"
#include "CTNHttpTaskParameter.h"

#include <QDebug>

#include <memory>

CTNHttpTaskWork::CTNHttpTaskWork(QObject* parent)
    : QThread(parent)
{
}

void CTNHttpTaskWork::setHttpTaskParameter(CTNHttpTaskParameter* task)
{
    if (!task)
        qDebug() << "CTNHttpTaskWork::setHttpTaskParameter"
                 << "TaskParameter is nullptr";
    QMutexLocker lock(&m_mutex);
    m_task = task;
    m_stopRequested = false;
}

void CTNHttpTaskWork::requestStop()
{
    QMutexLocker lock(&m_mutex);
    m_stopRequested = true;
    if (m_transport)
        m_transport->requestStop();
}

void CTNHttpTaskWork::run()
{
    CTNHttpTaskParameter* task = nullptr;
    auto transport = std::make_unique<CTNHTTPSynchronization>();
    {
        QMutexLocker lock(&m_mutex);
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
        QMutexLocker lock(&m_mutex);
        m_transport = nullptr;
        m_task = nullptr;
    }
    // The transport goes first: once answered, the request belongs to its reply slot, which may
    // delete it at once on its own thread.
    transport.reset();
    emit task->signalTaskResponse();
}
