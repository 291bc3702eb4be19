#include "CTNHTTPSynchronization.h"

#include "CTNDownloadTarget_p.h"
#include "CTNHttpTaskParameter.h"
#include "CTNNetworkAccessManager.h"
#include "CVxWaitableEvent.h"

#include <QDebug>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QTimer>

#include <exception>
#include <utility>

void CTNHTTPSynchronization::slotUploadProgress(qlonglong nReceivedBytes, qlonglong nTotalBytes)
{
    if (m_timer && m_timer->isActive())
        m_timer->start();
    if (m_task)
        emit m_task->signaldDownloadTaskProgress(m_task->getTaskId(), nReceivedBytes, nTotalBytes);
}

void CTNHTTPSynchronization::slotDownloadProgress(qlonglong nReceivedBytes, qlonglong nTotalBytes)
{
    slotUploadProgress(nReceivedBytes, nTotalBytes);
}

void CTNHTTPSynchronization::onDownloadReadyRead()
{
    if (!m_reply || !m_download)
        return;
    if (!m_download->write(m_reply->readAll()))
        giveUp(m_download->errorText());
}

void CTNHTTPSynchronization::slotReplyFinished(QNetworkReply* pReply)
{
    // A reply given up on (timed out, stopped, failed at once): its late end changes nothing.
    if (pReply && pReply != m_reply)
        return;
    if (m_timer)
        m_timer->stop();
    m_reply = nullptr;
    if (!m_task) {
        endRequest();
        return;
    }
    trace(QStringLiteral("slotReplyFinished-in--:%1").arg(m_task->getTaskId()));
    try {
        handleReply(pReply);
    } catch (const std::exception&) {
        m_download.reset();
        answer(false, QString::fromUtf8("unknown error！"));
    }
    if (pReply)
        pReply->deleteLater();
    endRequest();
}

void CTNHTTPSynchronization::handleReply(QNetworkReply* reply)
{
    if (!reply) {
        m_download.reset();
        answer(false, QString::fromUtf8("unknow error！"));
        return;
    }
    const int kind = m_task->getTaskType();
    if (reply->error() != QNetworkReply::NoError) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        trace(QStringLiteral("slotReplyFinished-getTaskType--:%1 errortype:%2").arg(kind).arg(int(reply->error())));
        trace(QStringLiteral("HttpStatusCode:%1").arg(status));
        qDebug() << "http:" << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error())
                 << reply->errorString();
        m_download.reset();
        answer(false, failureText(reply));
        return;
    }
    trace(QStringLiteral("slotReplyFinished-getTaskType--:%1").arg(kind));
    if (m_download) {
        const bool written = m_download->write(reply->readAll()) && m_download->commit();
        const QString errorText = written ? QString() : m_download->errorText();
        m_download.reset();
        answer(written, errorText);
        return;
    }
    m_task->getResponse()->body = QString::fromUtf8(reply->readAll());
    answer(true, QString());
}

QString CTNHTTPSynchronization::failureText(QNetworkReply* reply) const
{
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 500)
        return QStringLiteral("Server internal error");
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::HostNotFoundError || error == QNetworkReply::UnknownNetworkError)
        return tr("network fault");
    // A refused certificate says why.
    if (!m_sslErrors.isEmpty())
        return reply->errorString() + QStringLiteral(": ") + m_sslErrors.join(QStringLiteral("; "));
    return reply->errorString();
}

void CTNHTTPSynchronization::slotTimeOut()
{
    giveUp(QStringLiteral("Timed out with the server connection!"));
}

void CTNHTTPSynchronization::giveUp(const QString& errorText)
{
    if (m_timer)
        m_timer->stop();
    m_download.reset();
    answer(false, errorText);
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
        reply->abort();
        reply->deleteLater();
    }
    endRequest();
}

void CTNHTTPSynchronization::answer(bool success, const QString& errorText)
{
    if (!m_task)
        return;
    CTNHttpTaskResponse* response = m_task->getResponse();
    response->success = success;
    response->errorText = errorText;
    response->taskId = m_task->getTaskId();
    response->taskType = m_task->getTaskType();
    m_task->publishResponse();
}

void CTNHTTPSynchronization::endRequest()
{
    m_busy = false;
    if (m_manager && m_manager->completionEvent())
        m_manager->completionEvent()->set();
}
