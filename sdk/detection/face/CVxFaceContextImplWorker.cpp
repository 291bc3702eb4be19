#include "CVxFaceContextImplWorker_p.h"

#include "CVxEvent.h"
#include "CVxFaceContextImpl.h"
#include "CVxWaitableEvent.h"

void CVxFaceContextImplWorker::customEvent(CVxEvent* event)
{
    if (event->type() != kDetectEvent)
        return;
    {
        std::lock_guard<std::mutex> lock(jobMutex);
        if (m_context->workerJobHook)
            m_context->workerJobHook();
        m_context->runRectGenerator();
    }
    // Set once the job mutex is free, so that the frame after the one that waited for this job
    // never finds the worker still busy with it.
    m_context->workerDone->set();
}
