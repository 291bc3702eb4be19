/*
 * Runs the scene's detection for each posted request and ignores other event types.
 */
#include "CVxHumanDetectionWorker.h"

#include "CVxARScene_p.h"
#include "CVxHumanDetectionEvent.h"

CVxHumanDetectionWorker::CVxHumanDetectionWorker(CVxARScene* scene)
    : m_scene(scene)
{
}

void CVxHumanDetectionWorker::customEvent(CVxEvent* event)
{
    if (event->type() != CVxHumanDetectionEvent::Type)
        return;
    auto* request = static_cast<CVxHumanDetectionEvent*>(event);
    m_scene->DetectHumans(request->frame.get(), request->state, request->setup);
    // Replies last, because the waiting render uses the state again from here.
    request->reply();
}
