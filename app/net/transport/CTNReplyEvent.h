#pragma once

#include <QEvent>

class CVxWaitableEvent;

// A posted event with a caller-given type and one pointer it does not own.
class CTNReplyEvent : public QEvent {
public:
    CTNReplyEvent(int type, void* payload)
        : QEvent(QEvent::Type(type))
        , m_payload(payload)
    {
    }
    void* payload() const { return m_payload; }

private:
    void* m_payload;
};

// Asks a transport, in its own thread, to send its request; the transport sets the event when the
// request has ended. The event must outlive the transport's thread.
class CTNDownloadRequestEvent : public CTNReplyEvent {
public:
    static constexpr int EventType = 4000;

    explicit CTNDownloadRequestEvent(CVxWaitableEvent* completion)
        : CTNReplyEvent(EventType, completion)
    {
    }
    CVxWaitableEvent* completionEvent() const { return static_cast<CVxWaitableEvent*>(payload()); }
};
