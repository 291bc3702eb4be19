/*
 * Shares the waitable event's state, sets it on the first reply and then drops it, which makes
 * later replies do nothing.
 */
#include "CVxReplyEvent.h"

#include "CVxWaitableEvent.h"
#include "CVxWaitableEvent_p.h"

CVxReplyEvent::CVxReplyEvent(int type, CVxWaitableEvent* reply)
    : CVxEvent(type)
{
    if (reply)
        m_reply = reply->m_state;
}

CVxReplyEvent::~CVxReplyEvent()
{
    reply();
}

void CVxReplyEvent::reply()
{
    if (!m_reply)
        return;
    m_reply->set();
    m_reply.reset();
}
