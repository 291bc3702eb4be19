/*
 * Starts, retires and queries the stage objects that live on their own threads, blocking the
 * caller where an answer or an end is needed.
 */
#include "VxFileConvertThreads_p.h"

#include "CVxMessageLogger.h"
#include "CVxWaitableEvent.h"

namespace {

constexpr unsigned kRequestWaitMs = 5000;

} // namespace

void VxStartOnThread(CVxObject* object, CVxThread* thread, const char* objectName, const char* threadName, int priority)
{
    object->setObjectName(CVxString::fromLatin1(objectName));
    thread->setObjectName(CVxString::fromLatin1(threadName));
    object->moveToThread(thread);
    thread->start(priority);
}

void VxRetireOnThread(std::unique_ptr<CVxObject> object, std::unique_ptr<CVxThread> thread)
{
    // Deleted on its own thread, which the quit below lets finish first.
    object.release()->deleteLater();
    thread->quit();
    thread->wait(CVxThread::WaitForever);
}

// Must not be called on the receiver's own thread, which would then wait for itself. The reply
// object lives on this stack and the posted event points to it, so returning before the reply
// would leave a dangling pointer; hence the second wait has no limit.
void VxSendConvertRequest(CVxObject* receiver, CVxFileConvertEngineRequest::Kind kind, const char* timeoutError)
{
    CVxWaitableEvent replied(true, false);
    CVxObject::postEvent(receiver, new CVxFileConvertEngineRequest(kind, &replied));
    if (replied.wait(kRequestWaitMs))
        return;
    if (timeoutError)
        CVxMessageLogger().error("%s", timeoutError);
    replied.wait(CVxWaitableEvent::WaitForever);
}
