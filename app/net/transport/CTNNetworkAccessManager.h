#pragma once

#include <QNetworkAccessManager>

class CVxWaitableEvent;

// The network manager of one transport, with the event that a blocking requester waits on (not
// owned; null for the other requests). Lives in its transport's thread.
class CTNNetworkAccessManager : public QNetworkAccessManager {
public:
    explicit CTNNetworkAccessManager(CVxWaitableEvent* completionEvent, QObject* parent)
        : QNetworkAccessManager(parent)
        , m_completionEvent(completionEvent)
    {
    }
    CVxWaitableEvent* completionEvent() const { return m_completionEvent; }

private:
    CVxWaitableEvent* m_completionEvent;
};
