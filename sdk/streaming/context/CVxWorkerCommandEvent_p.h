#pragma once

#include "CVxObject.h"
#include "CVxReplyEvent.h"
#include "CVxWaitableEvent.h"

// A command for the worker of an engine (icon, waveform) whose sender waits for the reply: the
// worker handles its events in order, so the reply also says that what it did before is over.
class CVxWorkerCommandEvent : public CVxReplyEvent {
public:
    CVxWorkerCommandEvent(int type, int command, CVxWaitableEvent* reply)
        : CVxReplyEvent(type, reply)
        , command(command)
    {
    }

    const int command;
};

// Posts a command event of that kind to the worker and waits for its reply without a time limit.
template <typename Command> void VxSendWorkerCommand(CVxObject* worker, int command)
{
    CVxWaitableEvent replied(false, false);
    CVxObject::postEvent(worker, new Command(command, &replied));
    replied.wait(CVxWaitableEvent::WaitForever);
}
