#include "CTNHTTPSynchronization.h"

#include "CTNDownloadTarget_p.h"
#include "CTNHttpTaskParameter.h"
#include "CTNNetworkAccessManager.h"
#include "TNNetworkTrust.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QSslError>
#include <QTimer>
#include <QUrl>

namespace {

// A download keeps at most this much of its reply in memory; the rest waits in the network stack.
constexpr qint64 kDownloadBufferBytes = 4 * 1024 * 1024;

const QByteArray kUploadBoundary = QByteArrayLiteral("bduploadstr");

// The address as logs may show it: without user, query or fragment.
QString shownAddress(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// Only web addresses: the network stack would also read local files and resources.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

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
    QNetworkReply* reply = startReply(request);
    if (!reply)
        return false;
    trace(QStringLiteral("m_pAccessManager--middile:%1").arg(m_task->getTaskType()));
    // Its manager still announces its end, which is then not ours to handle.
    if (reply->error() != QNetworkReply::NoError) {
        answer(false, QString::number(int(reply->error())));
        m_download.reset();
        return false;
    }
    m_reply = reply;
    watchReply(reply);
    m_timer->start();
    m_busy = true;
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
    case CTNHttpTaskParameter::Download:
        return startDownload(request);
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

QNetworkReply* CTNHTTPSynchronization::startDownload(QNetworkRequest& request)
{
    const QString path = m_task->getFilePath();
    if (path.isEmpty()) {
        answer(false, QString());
        return nullptr;
    }
    m_download = std::make_unique<CTNDownloadTarget>(path);
    if (!m_download->open()) {
        answer(false, m_download->errorText());
        m_download.reset();
        return nullptr;
    }
    QNetworkReply* reply = m_manager->get(request);
    reply->setReadBufferSize(kDownloadBufferBytes);
    connect(reply, &QIODevice::readyRead, this, &CTNHTTPSynchronization::onDownloadReadyRead);
    return reply;
}

void CTNHTTPSynchronization::watchReply(QNetworkReply* reply)
{
    switch (m_task->getTaskType()) {
    case CTNHttpTaskParameter::Download:
        connect(reply, &QNetworkReply::downloadProgress, this, &CTNHTTPSynchronization::slotDownloadProgress);
        break;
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
