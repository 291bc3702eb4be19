#include "CTNHTTPSynchronization.h"

#include "CTNDownloadTarget_p.h"
#include "CTNHttpFetch_p.h"
#include "CTNHttpTaskParameter.h"
#include "CTNNetworkAccessManager.h"
#include "TNWebAddress_p.h"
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
        answer(false, QString::fromUtf8("unknown error！"));
    }
    if (pReply)
        pReply->deleteLater();
    endRequest();
}

void CTNHTTPSynchronization::handleReply(QNetworkReply* reply)
{
    if (!reply) {
        answer(false, QString::fromUtf8("unknow error！"));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        traceFailure(status, reply->error(), reply->errorString());
        answer(false, failureText(status, reply->error(), reply->errorString()));
        return;
    }
    trace(QStringLiteral("slotReplyFinished-getTaskType--:%1").arg(m_task->getTaskType()));
    m_task->getResponse()->body = QString::fromUtf8(reply->readAll());
    answer(true, QString());
}

void CTNHTTPSynchronization::onFetchFinished()
{
    CTNHttpFetch* fetch = std::exchange(m_fetch, nullptr);
    if (!fetch)
        return;
    // It is still announcing its end.
    fetch->deleteLater();
    if (m_timer)
        m_timer->stop();
    const CTNHttpFetch::SOutcome outcome = fetch->outcome();
    trace(QStringLiteral("slotReplyFinished-in--:%1").arg(m_task->getTaskId()));
    if (!outcome.success) {
        traceFailure(outcome.status, outcome.error, outcome.errorString);
        m_sslErrors = outcome.sslErrors;
        m_download.reset();
        answer(false, failureText(outcome.status, outcome.error, outcome.errorString));
        endRequest();
        return;
    }
    trace(QStringLiteral("slotReplyFinished-getTaskType--:%1").arg(m_task->getTaskType()));
    const bool committed = m_download->commit();
    const QString errorText = committed ? QString() : m_download->errorText();
    m_download.reset();
    answer(committed, errorText);
    endRequest();
}

void CTNHTTPSynchronization::stopFetch()
{
    if (CTNHttpFetch* fetch = std::exchange(m_fetch, nullptr)) {
        fetch->abort();
        fetch->deleteLater();
    }
}

void CTNHTTPSynchronization::traceFailure(
    int status, QNetworkReply::NetworkError error, const QString& errorString) const
{
    trace(QStringLiteral("slotReplyFinished-getTaskType--:%1 errortype:%2").arg(m_task->getTaskType()).arg(int(error)));
    trace(QStringLiteral("HttpStatusCode:%1").arg(status));
    qDebug() << "http:" << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error)
             << withoutQueries(errorString);
}

QString CTNHTTPSynchronization::failureText(
    int status, QNetworkReply::NetworkError error, const QString& errorString) const
{
    if (status == 500)
        return QStringLiteral("Server internal error");
    if (error == QNetworkReply::HostNotFoundError || error == QNetworkReply::UnknownNetworkError)
        return tr("network fault");
    // A refused certificate says why.
    if (!m_sslErrors.isEmpty())
        return withoutQueries(errorString) + QStringLiteral(": ") + m_sslErrors.join(QStringLiteral("; "));
    return withoutQueries(errorString);
}

void CTNHTTPSynchronization::slotTimeOut()
{
    giveUp(QStringLiteral("Timed out with the server connection!"));
}

void CTNHTTPSynchronization::giveUp(const QString& errorText)
{
    if (m_timer)
        m_timer->stop();
    // The fetch writes into the download target, so it goes first.
    stopFetch();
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
