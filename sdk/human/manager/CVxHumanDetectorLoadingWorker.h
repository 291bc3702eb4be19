#pragma once

#include "CVxObject.h"
#include "CVxReplyEvent.h"

class CVxHumanDetectorEntry;

// Asks the loader thread to load one detector index of its entry; the reply wakes the requester.
class CVxHumanDetectorLoadingEvent : public CVxReplyEvent {
public:
    static constexpr int kType = 1001;
    CVxHumanDetectorLoadingEvent(CVxWaitableEvent* done, int index)
        : CVxReplyEvent(kType, done)
        , index(index)
    {
    }
    const int index;
};

// Lives on an entry's loader thread and loads its detectors there.
class CVxHumanDetectorLoadingWorker : public CVxObject {
public:
    explicit CVxHumanDetectorLoadingWorker(CVxHumanDetectorEntry& entry)
        : m_entry(entry)
    {
    }

protected:
    void customEvent(CVxEvent* event) override;

private:
    CVxHumanDetectorEntry& m_entry;
};
