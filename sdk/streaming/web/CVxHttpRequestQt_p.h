#pragma once

#include "CVxHttpRequest.h"

#include <QMetaObject>

#include <memory>

class CVxHttpRequestManagerQt;
class QNetworkReply;
class QTimer;

// A request sent through Qt Network. It owns its current reply and its time-out timer; the reply's
// signal handlers carry the manager's and the request's ids, so that they find the request through
// the manager's validation. GUI thread only.
class CVxHttpRequestQt : public CVxHttpRequest {
public:
    CVxHttpRequestQt(CVxHttpRequestManagerQt* manager, std::int32_t id, std::int32_t method, const CVxString& url,
        std::int32_t priority);

protected:
    ~CVxHttpRequestQt() override;

    bool DoSend(const CVxByteArray& body) override;
    void DoAbort() override;

private:
    void onMetaDataChanged();
    void onFinished();
    void onTimeout();
    // Ends the signals of the reply and lets it go; aborted first when it is still running.
    void releaseReply(bool abort, bool deleteNow);
    void copyResponseHeaders();

    CVxHttpRequestManagerQt* const m_qtManager;
    QNetworkReply* m_reply = nullptr;
    QMetaObject::Connection m_connections[3];
    std::unique_ptr<QTimer> m_timer;
};
