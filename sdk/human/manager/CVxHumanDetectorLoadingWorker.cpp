/*
 * Runs a posted load and replies even when it fails, as the requester may be waiting.
 */
#include "CVxHumanDetectorLoadingWorker.h"

#include "CVxHumanDetectorEntry.h"

void CVxHumanDetectorLoadingWorker::customEvent(CVxEvent* event)
{
    if (event->type() != CVxHumanDetectorLoadingEvent::kType)
        return;
    auto* load = static_cast<CVxHumanDetectorLoadingEvent*>(event);
    m_entry.load(load->index);
    load->reply();
}
