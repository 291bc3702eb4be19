/*
 * Receives the events posted by releaseEffectInstance and finishes those instances; the event's
 * own count keeps the instance alive during the action.
 */
#include "CPluxVideoEffectInstanceCloser.h"

#include "CPluxCloseVideoEffectInstanceEvent.h"
#include "CPluxHost.h"
#include "CVxMessageLogger.h"

void CPluxVideoEffectInstanceCloser::customEvent(CVxEvent* event)
{
    // Without a host the plug-in libraries have already been let go, so no action is issued.
    if (event->type() != CPluxCloseVideoEffectInstanceEvent::kType || !CPluxHost::instance())
        return;
    CPluxVideoEffectInstance* instance = static_cast<CPluxCloseVideoEffectInstanceEvent*>(event)->instance();
    if (instance->issueAction(kPluxActionDestroyInstance) != kPluxResultOk)
        CVxMessageLogger().error("Failed to issue DestroyInstance action to effect instance!");
}
