#pragma once

#include "CVxThread.h"

#include <functional>
#include <utility>

// Runs the work on a thread of the SDK's own, which ends (running its thread-exit steps there)
// before this returns.
inline void RunOnSdkThread(std::function<void()> work)
{
    class CWorkThread : public CVxThread {
    public:
        explicit CWorkThread(std::function<void()> work)
            : m_work(std::move(work))
        {
        }

    protected:
        void run() override { m_work(); }

    private:
        std::function<void()> m_work;
    };
    CWorkThread thread(std::move(work));
    thread.start();
    thread.wait();
}
