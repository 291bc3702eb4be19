#pragma once

#include "CVxEvent.h"
#include "CVxStreamingCaptureFxDesc.h"
#include "VxStreamingEventTypes.h"

// To the video source: the effects of the capture preview from now on (null: none). The event
// holds one reference to the description.
class CVxVideoSourceChangeCaptureFxDescEvent : public CVxEvent {
public:
    explicit CVxVideoSourceChangeCaptureFxDescEvent(CVxRefPtr<CVxStreamingCaptureFxDesc> description)
        : CVxEvent(VxEventVideoSourceChangeCaptureFxDesc)
        , description(std::move(description))
    {
    }

    const CVxRefPtr<CVxStreamingCaptureFxDesc> description;
};
