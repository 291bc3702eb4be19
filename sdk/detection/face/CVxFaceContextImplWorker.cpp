#include "CVxFaceContextImplWorker_p.h"

#include "CVxEvent.h"
#include "CVxFaceContextImpl.h"

void CVxFaceContextImplWorker::customEvent(CVxEvent* event)
{
    if (event->type() != kDetectEvent)
        return;
    std::lock_guard<std::mutex> lock(jobMutex);
    m_context->runRectGenerator();
    if (m_context->workerJobTail)
        m_context->workerJobTail();
}
