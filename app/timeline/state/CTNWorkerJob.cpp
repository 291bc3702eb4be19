#include "CTNWorkerJob.h"

#include <QThreadPool>

CTNWorkerJob::CTNWorkerJob(std::function<void()> work)
    : m_work(std::move(work))
{
    connect(this, &CTNWorkerJob::loaded, this, &QObject::deleteLater, Qt::QueuedConnection);
}

void CTNWorkerJob::start()
{
    m_started.store(1, std::memory_order_release);
    QThreadPool::globalInstance()->start([this] { run(); });
}

void CTNWorkerJob::run()
{
    m_started.load(std::memory_order_acquire);
    m_work();
    m_done.store(1, std::memory_order_release);
    emit loaded();
}
