#include "CVxThreadPoolWorker_p.h"

#include "CVxThreadPool.h"

CVxThreadPoolWorker::CVxThreadPoolWorker(CVxThreadPool& pool)
    : m_pool(pool)
{
}

void CVxThreadPoolWorker::run()
{
    m_pool.runJobs(*this);
}
