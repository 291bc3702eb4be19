#pragma once

#include "CVxParallelRunner.h"
#include "CVxThread.h"

// One task thread of a CVxParallelRunner. The thread object belongs to the runner's owner thread.
class CVxParallelRunnerTaskThread : public CVxThread {
public:
    CVxParallelRunnerTaskThread(CVxParallelRunner& runner, CVxParallelRunner::Task& task, int index, int count);

protected:
    void run() override;

private:
    CVxParallelRunner& m_runner;
    CVxParallelRunner::Task& m_task;
    const int m_index;
    const int m_count;
};
