#pragma once

#include "CVxThread.h"

#include <condition_variable>

class CVxThreadPool;

// One worker thread of a CVxThreadPool. The thread object belongs to the pool's owner thread; its
// flags are guarded by the pool's mutex, and it sleeps on its own condition until the pool wakes it.
class CVxThreadPoolWorker : public CVxThread {
public:
    explicit CVxThreadPoolWorker(CVxThreadPool& pool);

    bool stop = false;
    bool woken = false; // set by the pool as it takes the worker from its idle list
    std::condition_variable wakeUp;

protected:
    void run() override;

private:
    CVxThreadPool& m_pool;
};
