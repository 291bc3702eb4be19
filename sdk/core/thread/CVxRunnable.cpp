/*
 * Runs a job and hands its result to waiters: execute stores the result before it sets the flag
 * that wait blocks on, so a successful wait reads a finished value.
 */
#include "CVxRunnable.h"

#include "CVxMessageLogger.h"

CVxRunnable::CVxRunnable() = default;

CVxRunnable::~CVxRunnable() = default;

bool CVxRunnable::wait(int msecs, int* result)
{
    if (!m_done.wait(unsigned(msecs)))
        return false;
    if (result)
        *result = m_result;
    return true;
}

void CVxRunnable::execute()
{
    m_result = run();
    m_done.set();
}

CVxSimpleRunnable::CVxSimpleRunnable(std::function<int(void*)> function, void* userData)
    : m_function(std::move(function))
    , m_userData(userData)
{
}

int CVxSimpleRunnable::run()
{
    if (!m_function) {
        CVxMessageLogger().warning("Runnable: function is missing!");
        return -1;
    }
    return m_function(m_userData);
}
