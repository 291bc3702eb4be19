/*
 * Picks the video frame events out of the object's custom events and hands them to the subclass;
 * events of other types are ignored here.
 */
#include "CVxVideoFrameSynchronizer.h"

#include "CVxVideoFrameSynchronizerVideoFrameEvent.h"

CVxVideoFrameSynchronizer::CVxVideoFrameSynchronizer(CVxStreamingContext* context)
    : m_context(context)
{
}

void CVxVideoFrameSynchronizer::customEvent(CVxEvent* event)
{
    if (event->type() == CVxVideoFrameSynchronizerVideoFrameEvent::kType)
        handleVideoFrameEvent(static_cast<CVxVideoFrameSynchronizerVideoFrameEvent*>(event));
}
