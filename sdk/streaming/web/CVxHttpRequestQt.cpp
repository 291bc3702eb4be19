#include "CVxHttpRequestQt_p.h"

#include "CVxHttpRequestManagerQt.h"
#include "CVxMessageLogger.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace {

QNetworkRequest::Priority qtPriorityOf(std::int32_t priority)
{
    if (priority == 0)
        return QNetworkRequest::HighPriority;
    return priority == 1 ? QNetworkRequest::NormalPriority : QNetworkRequest::LowPriority;
}

} // namespace

CVxHttpRequestQt::CVxHttpRequestQt(
    CVxHttpRequestManagerQt* manager, std::int32_t id, std::int32_t method, const CVxString& url, std::int32_t priority)
    : CVxHttpRequest(manager, id, method, url, priority)
    , m_qtManager(manager)
{
}

CVxHttpRequestQt::~CVxHttpRequestQt()
{
    releaseReply(true, true);
}

bool CVxHttpRequestQt::DoSend(const CVxByteArray& body)
{
    QNetworkAccessManager* access = m_qtManager->accessManager();
    QNetworkRequest request(QUrl(url().toQString(), QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setPriority(qtPriorityOf(priority()));
    if (url().startsWith(CVxLatin1String("https://")))
        request.setSslConfiguration(m_qtManager->tlsConfiguration());
    for (const auto& header : requestHeaders())
        request.setRawHeader(header.first.toQByteArray(), header.second.toQByteArray());
    if (access->cache())
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);

    switch (method()) {
    case Get:
        m_reply = access->get(request);
        break;
    case Post:
        m_reply = access->post(request, body.toQByteArray());
        break;
    case Put:
        m_reply = access->put(request, body.toQByteArray());
        break;
    case Head:
        m_reply = access->head(request);
        break;
    case Delete:
        m_reply = access->deleteResource(request);
        break;
    default:
        return false;
    }

    const std::int32_t managerId = m_qtManager->id();
    const std::int32_t requestId = id();
    auto find = [managerId, requestId] {
        return static_cast<CVxHttpRequestQt*>(CVxHttpRequestManager::FindHttpRequest(managerId, requestId));
    };
    m_connections[0] = QObject::connect(m_reply, &QNetworkReply::errorOccurred, [](QNetworkReply::NetworkError code) {
        if (code != QNetworkReply::OperationCanceledError)
            CVxMessageLogger().error("QNetworkReply: Error occurred during http request! error code=%d.", int(code));
    });
    m_connections[1] = QObject::connect(m_reply, &QNetworkReply::metaDataChanged, [find] {
        if (CVxHttpRequestQt* request = find())
            request->onMetaDataChanged();
    });
    m_connections[2] = QObject::connect(m_reply, &QNetworkReply::finished, [find] {
        if (CVxHttpRequestQt* request = find())
            request->onFinished();
    });
    if (timeout() > 0) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setSingleShot(true);
        QObject::connect(m_timer.get(), &QTimer::timeout, [find] {
            if (CVxHttpRequestQt* request = find())
                request->onTimeout();
        });
        m_timer->start(timeout());
    }
    return true;
}

void CVxHttpRequestQt::DoAbort()
{
    releaseReply(true, true);
}

void CVxHttpRequestQt::releaseReply(bool abort, bool deleteNow)
{
    m_timer.reset();
    if (!m_reply)
        return;
    for (QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    if (abort)
        reply->abort();
    if (deleteNow)
        delete reply;
    else
        reply->deleteLater();
}

void CVxHttpRequestQt::copyResponseHeaders()
{
    CVxHttpHeaderMap headers;
    for (const QNetworkReply::RawHeaderPair& pair : m_reply->rawHeaderPairs())
        headers[CVxByteArray::fromQByteArray(pair.first)] = CVxByteArray::fromQByteArray(pair.second);
    setResponseHeaders(std::move(headers));
}

void CVxHttpRequestQt::onMetaDataChanged()
{
    copyResponseHeaders();
    CVxHttpRequestManager::NotifyMetaDataChanged(m_qtManager->id(), id());
}

void CVxHttpRequestQt::onFinished()
{
    copyResponseHeaders();
    const QNetworkReply::NetworkError error = m_reply->error();
    const std::int32_t status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    CVxByteArray body;
    if (error == QNetworkReply::NoError)
        body = CVxByteArray::fromQByteArray(m_reply->readAll());
    // Deleted later: this runs inside the reply's own signal.
    releaseReply(false, false);
    if (error == QNetworkReply::OperationCanceledError)
        return;
    if (error != QNetworkReply::NoError)
        setResponse(IsHttpSuccessStatus(status) ? NetworkErrorWithSuccessStatus : NetworkError, status, CVxByteArray());
    else
        setResponse(Success, status, body);
    CVxHttpRequestManager::NotifyRequestFinished(m_qtManager->id(), id());
}

void CVxHttpRequestQt::onTimeout()
{
    // Deleted later: the timer's signal is running, and the reply is released with it.
    std::unique_ptr<QTimer> timer = std::move(m_timer);
    timer.release()->deleteLater();
    releaseReply(true, false);
    setResponse(TimedOut, 0, CVxByteArray());
    CVxHttpRequestManager::NotifyRequestFinished(m_qtManager->id(), id());
}
