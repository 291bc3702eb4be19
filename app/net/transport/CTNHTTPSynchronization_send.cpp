#include "CTNHTTPSynchronization.h"

#include "CTNDownloadTarget_p.h"
#include "CTNHttpFetch_p.h"
#include "CTNHttpTaskParameter.h"
#include "CTNNetworkAccessManager.h"
#include "TNNetworkTrust.h"
#include "TNWebAddress_p.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QSslError>
#include <QTimer>
#include <QUrl>

namespace {

const QByteArray kUploadBoundary = QByteArrayLiteral("bduploadstr");

} // namespace

bool CTNHTTPSynchronization::isComplete() const
{
    return m_manager && m_timer && m_task && !m_task->getTaskId().isEmpty() && !m_task->getUrl().isEmpty()
        && m_task->getTaskType() != 0;
}

bool CTNHTTPSynchronization::sendRequest()
{
    m_busy = false;
    if (!isComplete())
        return false;
    if (m_stopRequested.load(std::memory_order_acquire) != 0) {
        answer(false, tr("Operation canceled"));
        return false;
    }
    const QUrl url(m_task->getUrl());
    if (!isWebAddress(url)) {
        answer(false, tr("Unsupported address [%1]").arg(shownAddress(url)));
        return false;
    }
    QNetworkRequest request = buildRequest();
    m_timer->setInterval(m_task->getTimeout());
    trace(QStringLiteral("m_pAccessManager--in in -- networkRequst:%1").arg(shownAddress(url)));
    const bool started = m_task->getTaskType() == CTNHttpTaskParameter::Download ? startDownload(request)
                                                                                  : startNetworkReply(request);
    if (!started)
        return false;
    m_timer->start();
    m_busy = true;
    return true;
}

bool CTNHTTPSynchronization::startNetworkReply(QNetworkRequest& request)
{
    QNetworkReply* reply = startReply(request);
    if (!reply)
        return false;
    trace(QStringLiteral("m_pAccessManager--middile:%1").arg(m_task->getTaskType()));
    // Its manager still announces its end, which is then not ours to handle.
    if (reply->error() != QNetworkReply::NoError) {
        answer(false, QString::number(int(reply->error())));
        return false;
    }
    m_reply = reply;
    watchReply(reply);
    return true;
}

QNetworkRequest CTNHTTPSynchronization::buildRequest() const
{
    QNetworkRequest request { QUrl(m_task->getUrl()) };
    request.setSslConfiguration(networkSslConfiguration());
    for (const auto& header : m_task->getHeaders())
        request.setRawHeader(header.first.toUtf8(), header.second.toUtf8());
    return request;
}

QNetworkReply* CTNHTTPSynchronization::startReply(QNetworkRequest& request)
{
    QHttpMultiPart* multiPart = m_task->getMultiPart();
    switch (m_task->getTaskType()) {
    case CTNHttpTaskParameter::MultipartPost:
        if (multiPart)
            return m_manager->post(request, multiPart);
        break;
    case CTNHttpTaskParameter::Get:
        return m_manager->get(request);
    case CTNHttpTaskParameter::JsonPost: {
        const QJsonDocument body = m_task->getJsonBody();
        return m_manager->post(request, body.isNull() ? QByteArray() : body.toJson(QJsonDocument::Indented));
    }
    case CTNHttpTaskParameter::FilePost:
        return startFileUpload(request, false);
    case CTNHttpTaskParameter::FilePartPost:
        return startFileUpload(request, true);
    case CTNHttpTaskParameter::BoundaryMultipartPost:
        if (!multiPart)
            break;
        multiPart->setBoundary(kUploadBoundary);
        request.setRawHeader("Content-Type", "multipart/form-data;boundary=" + kUploadBoundary);
        return m_manager->post(request, multiPart);
    default:
        break;
    }
    answer(false, QString());
    return nullptr;
}

QNetworkReply* CTNHTTPSynchronization::startFileUpload(QNetworkRequest& request, bool asPart)
{
    const QString path = m_task->getFilePath();
    if (path.isEmpty()) {
        answer(false, QString());
        return nullptr;
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        answer(false,
            asPart ? QString::fromUtf8("打开文件【%1】失败！").arg(path) : tr("Failed to open file [%1]").arg(path));
        return nullptr;
    }
    if (!asPart) {
        QNetworkReply* reply = m_manager->post(request, file.get());
        file.release()->setParent(reply);
        return reply;
    }
    auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setBodyDevice(file.get());
    file.release()->setParent(multiPart);
    multiPart->append(part);
    QNetworkReply* reply = m_manager->post(request, multiPart);
    multiPart->setParent(reply);
    return reply;
}

bool CTNHTTPSynchronization::startDownload(const QNetworkRequest& request)
{
    const QString path = m_task->getFilePath();
    if (path.isEmpty()) {
        answer(false, QString());
        return false;
    }
    // The record keeps no header with a line break, which would start another one.
    CTNHttpFetch::Headers headers;
    for (const QByteArray& name : request.rawHeaderList())
        headers.append(qMakePair(name, request.rawHeader(name)));
    m_download = std::make_unique<CTNDownloadTarget>(path);
    if (!m_download->open()) {
        answer(false, m_download->errorText());
        m_download.reset();
        return false;
    }
    m_fetch = new CTNHttpFetch(request.url(), headers, request.sslConfiguration(), *m_download, this);
    connect(m_fetch, &CTNHttpFetch::progress, this, &CTNHTTPSynchronization::slotDownloadProgress);
    connect(m_fetch, &CTNHttpFetch::finished, this, &CTNHTTPSynchronization::onFetchFinished);
    m_fetch->start();
    trace(QStringLiteral("m_pAccessManager--middile:%1").arg(m_task->getTaskType()));
    return true;
}

void CTNHTTPSynchronization::watchReply(QNetworkReply* reply)
{
    switch (m_task->getTaskType()) {
    case CTNHttpTaskParameter::FilePost:
    case CTNHttpTaskParameter::FilePartPost:
    case CTNHttpTaskParameter::BoundaryMultipartPost:
        connect(reply, &QNetworkReply::uploadProgress, this, &CTNHTTPSynchronization::slotUploadProgress);
        break;
    default:
        break;
    }
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        m_sslErrors.clear();
        for (const QSslError& error : errors)
            m_sslErrors.append(error.errorString());
    });
}
