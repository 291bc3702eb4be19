#pragma once

#include "CVxBaseWebReader.h"
#include "CVxEvent.h"

// The events that reader threads post to the web reader manager, handled on the GUI thread.
enum VxWebReaderEventType : int {
    VxEventWebRequest = 1001,
    VxEventCancelWebRequest = 1002,
    VxEventCancelPrefetches = 1003,
    VxEventWaitingStatusChange = 1004,
};

// A slice asked for: a demand (priority 0) or a prefetch (priority 1).
class CVxWebRequestEvent : public CVxEvent {
public:
    CVxWebRequestEvent(CVxRefPtr<CVxBaseWebReader> reader, int sliceIndex, bool prefetch)
        : CVxEvent(VxEventWebRequest)
        , reader(std::move(reader))
        , sliceIndex(sliceIndex)
        , priority(prefetch ? 1 : 0)
        , prefetch(prefetch)
    {
    }

    const CVxRefPtr<CVxBaseWebReader> reader;
    const int sliceIndex;
    const int priority;
    const bool prefetch;
};

// One demand withdrawn.
class CVxCancelWebRequestEvent : public CVxEvent {
public:
    CVxCancelWebRequestEvent(CVxRefPtr<CVxBaseWebReader> reader, int sliceIndex)
        : CVxEvent(VxEventCancelWebRequest)
        , reader(std::move(reader))
        , sliceIndex(sliceIndex)
    {
    }

    const CVxRefPtr<CVxBaseWebReader> reader;
    const int sliceIndex;
};

// The first reader of a kind began waiting for web data, or the last one stopped.
class CVxWaitingStatusChangeEvent : public CVxEvent {
public:
    CVxWaitingStatusChangeEvent(bool isVideo, bool waiting)
        : CVxEvent(VxEventWaitingStatusChange)
        , isVideo(isVideo)
        , waiting(waiting)
    {
    }

    const bool isVideo;
    const bool waiting;
};
