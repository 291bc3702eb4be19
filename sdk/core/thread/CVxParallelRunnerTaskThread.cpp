/*
 * Hands the started thread to the runner's task loop, with the index and count fixed at
 * construction.
 */
#include "CVxParallelRunnerTaskThread_p.h"

CVxParallelRunnerTaskThread::CVxParallelRunnerTaskThread(
    CVxParallelRunner& runner, CVxParallelRunner::Task& task, int index, int count)
    : m_runner(runner)
    , m_task(task)
    , m_index(index)
    , m_count(count)
{
}

void CVxParallelRunnerTaskThread::run()
{
    m_runner.runTask(m_task, m_index, m_count);
}
