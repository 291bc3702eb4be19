#pragma once

#include "CVxObject.h"
#include "CVxThread.h"
#include "VxFileConvertEvents_p.h"

#include <memory>

// The threads of the convert engine's stages: each stage is a CVxObject that lives on a thread of
// its own and is reached by posted events and waited-for requests.

// Names the object and its thread, moves the object there and starts the thread.
void VxStartOnThread(CVxObject* object, CVxThread* thread, const char* objectName, const char* threadName,
    int priority = CVxThread::InheritPriority);

// Deletes the object on its own thread, then ends the thread and waits for it.
void VxRetireOnThread(std::unique_ptr<CVxObject> object, std::unique_ptr<CVxThread> thread);

// Sends the request and waits 5000 ms for the reply, then, after logging timeoutError (when not
// null), without limit.
void VxSendConvertRequest(CVxObject* receiver, CVxFileConvertEngineRequest::Kind kind, const char* timeoutError);
