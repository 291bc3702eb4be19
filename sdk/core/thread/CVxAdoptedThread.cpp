/*
 * Wraps already existing thread data in a thread object that counts as running from construction,
 * without any start.
 */
#include "CVxAdoptedThread_p.h"

#include "CVxMessageLogger.h"
#include "CVxThread_p.h"

CVxAdoptedThread::CVxAdoptedThread(CVxThreadData* data)
    : CVxThread(std::make_unique<CVxThreadPrivate>(data))
{
    CVxThreadPrivate::get(this)->running = true;
}

void CVxAdoptedThread::run()
{
    CVxMessageLogger().error("CVxAdoptedThread::run(): Internal error, this implementation should never be called.");
}
