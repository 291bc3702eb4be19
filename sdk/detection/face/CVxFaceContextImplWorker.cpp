#include "CVxFaceContextImplWorker_p.h"

#include "CVxEvent.h"
#include "CVxFaceContextImpl.h"
#include "CVxWaitableEvent.h"

void CVxFaceContextImplWorker::customEvent(CVxEvent* event)
{
    if (event->type() != kDetectEvent)
        return;
    std::unique_lock<std::mutex> lock(jobMutex);
    m_context->runRectGenerator();
    if (m_context->workerJobTail) {
        m_context->workerDone->set();
        m_context->workerJobTail();
        return;
    }
    // Set once the job mutex is free, so that the frame after the one that waited for this job
    // never finds the worker still busy with it.
    lock.unlock();
    m_context->workerDone->set();
}
