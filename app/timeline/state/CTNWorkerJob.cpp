#include "CTNWorkerJob.h"

#include <QThreadPool>

CTNWorkerJob::CTNWorkerJob(std::function<void()> work)
    : m_work(std::move(work))
{
}

CTNWorkerJob::~CTNWorkerJob()
{
    // What the work wrote into its captures is released here, on the job's thread.
    m_done.load(std::memory_order_acquire);
}

void CTNWorkerJob::start(QThreadPool* pool)
{
    m_started.store(1, std::memory_order_release);
    (pool ? pool : QThreadPool::globalInstance())->start([this] { run(); });
}

void CTNWorkerJob::run()
{
    m_started.load(std::memory_order_acquire);
    m_work();
    m_done.store(1, std::memory_order_release);
    emit loaded();
    // Queued behind the receivers of `loaded`; the worker touches the job no more once it is asked.
    // By name, so that Qt makes the call's record itself.
    QMetaObject::invokeMethod(this, "deleteLater", Qt::QueuedConnection);
}
