#include "CTNHttpGetEffectManager.h"

#include "CTNHTTPSynchronization.h"
#include "CTNHttpProjectOutputs.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CTNHttpThreadManager.h"
#include "CTNInlineRequestStop.h"
#include "CVxMessageLogger.h"
#include "TNBlockingRequest.h"
#include "TNNetworkSettings.h"
#include "VxHandOffAnnotations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

namespace {

std::mutex g_serviceMutex;
CTNHttpGetEffectManager* g_service = nullptr;

} // namespace

QUrl CTNHttpGetEffectManager::cloudUrl(const QString& path)
{
    return serverUrl(ETNServer::Cloud, path);
}

void CTNHttpGetEffectManager::setCloudRequestDefaults(CTNHttpTaskParameter* task, const QString& token, bool json)
{
    task->setPriority(5);
    if (json)
        task->addHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    task->addHeader(QStringLiteral("token"), token);
}

void CTNHttpGetEffectManager::prepareCloudTask(
    CTNHttpTaskParameter& task, const QString& taskId, int kind, const QUrl& url, bool json) const
{
    task.setTaskId(taskId);
    task.setTaskType(kind);
    task.setUrl(url.toString());
    setCloudRequestDefaults(&task, token(), json);
}

CTNHttpTaskParameter* CTNHttpGetEffectManager::newCloudGet(const QString& taskId, const QUrl& url, bool json) const
{
    auto* task = new CTNHttpTaskParameter;
    prepareCloudTask(*task, taskId, CTNHttpTaskParameter::Get, url, json);
    return task;
}

void CTNHttpGetEffectManager::setJsonObjectBody(CTNHttpTaskParameter& task, const QJsonObject& body)
{
    task.setJsonBody(QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

const CTNHttpTaskResponse* CTNHttpGetEffectManager::executeInline(
    CTNHttpTaskParameter& task, CTNInlineRequestStop* stop)
{
    CTNHTTPSynchronization transport;
    transport.setTask(&task);
    const CTNInlineRequestStop::CAttached attached(stop, transport);
    return transport.execute();
}

QString CTNHttpGetEffectManager::token() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_token;
}

CTNHttpGetEffectManager* CTNHttpGetEffectManager::getInstance()
{
    std::lock_guard<std::mutex> lock(g_serviceMutex);
    if (!g_service) {
        g_service = new CTNHttpGetEffectManager;
        // The folders read the login, and the login dialog makes it, through these.
        installLoginState(g_service);
        installAccountLogin(g_service);
    }
    return g_service;
}

void CTNHttpGetEffectManager::shutdownNetwork()
{
    CTNHttpGetEffectManager* service = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_serviceMutex);
        service = g_service;
    }
    if (!service)
        return;
    if (service->m_renewalTimer)
        service->m_renewalTimer->stop();
    CTNHttpThreadManager::destroyInstance();
    // Every request the pool let go of has its answer queued to the service, whose reply slot
    // releases it; once the service is gone nothing would.
    QCoreApplication::sendPostedEvents(service, QEvent::MetaCall);
    {
        std::lock_guard<std::mutex> lock(g_serviceMutex);
        g_service = nullptr;
    }
    delete service;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CTNHttpGetEffectManager::~CTNHttpGetEffectManager()
{
    installLoginState(nullptr);
    installAccountLogin(nullptr);
}

bool CTNHttpGetEffectManager::isLoggedIn() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_loggedIn;
}

QString CTNHttpGetEffectManager::getAccount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_loggedIn ? m_account : QString();
}

QString CTNHttpGetEffectManager::getAccountOnlyId() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_loggedIn ? m_accountOnlyId : QString();
}

void CTNHttpGetEffectManager::setLoggedIn(const QString& account, const QString& accountOnlyId, const QString& token)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_loggedIn = true;
    m_account = account;
    m_accountOnlyId = accountOnlyId;
    m_token = token;
}

SResourceInfo CTNHttpGetEffectManager::getCachedResourceInfo(const QString& url) const
{
    if (url.isEmpty())
        return SResourceInfo();
    std::lock_guard<std::mutex> lock(m_lock);
    return m_resources.value(url);
}

QList<SResourceInfo> CTNHttpGetEffectManager::resources() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_resources.values();
}

void CTNHttpGetEffectManager::setResourceInfo(const QString& publicPath, const SResourceInfo& info)
{
    if (publicPath.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    m_resources.insert(publicPath, info);
}

QMap<QString, QString> CTNHttpGetEffectManager::resourceAddresses() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_resourceAddresses;
}

void CTNHttpGetEffectManager::setResourceAddress(const QString& mediaPath, const QString& address)
{
    if (mediaPath.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    m_resourceAddresses.insert(mediaPath, address);
}

void CTNHttpGetEffectManager::clearResourceAddresses()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_resourceAddresses.clear();
}

QString CTNHttpGetEffectManager::getResourceThumbnailUrl(const QString& url, qint64 seconds) const
{
    if (url.isEmpty())
        return QString();
    const SResourceInfo info = getCachedResourceInfo(url);
    if (!info.thumbnailUrlPrefix.isEmpty())
        return QStringLiteral("%1-%2.%3")
            .arg(info.thumbnailUrlPrefix)
            .arg(seconds * info.thumbnailInterval, 7, 10, QLatin1Char('0'))
            .arg(info.thumbnailExtension);
    return info.thumbnails.value(seconds * 1000000);
}

bool CTNHttpGetEffectManager::runInlineRequest(
    CTNHttpTaskParameter& task, HTTP::CTNHTTPParameterOutputBase& output, const QString& failureText)
{
    if (task.getUrl().isEmpty()) {
        CVxMessageLogger().error("%s:%s", qPrintable(failureText), NetworkFaultText);
        answerWithoutServer([](const QString&) {});
        return false;
    }
    const CTNHttpTaskResponse* response = executeInline(task);
    if (!response || !response->success) {
        CVxMessageLogger().error(
            "%s:%s", qPrintable(failureText), qPrintable(response ? response->errorText : QString()));
        return false;
    }
    if (output.parse(response->body))
        return true;
    const QString message
        = output.code() == HTTP::CTNHTTPParameterOutputBase::SilentFailureCode ? QString() : output.message();
    CVxMessageLogger().error("%s:%s", qPrintable(failureText), qPrintable(message));
    return false;
}

bool CTNHttpGetEffectManager::queueTask(CTNHttpTaskParameter* task, TTaskAnswer answer)
{
    {
        // Asked on any thread: Qt hands the connection to the service's thread under a lock that a
        // race checker does not see.
        CVxUnrecordedAccesses handOver;
        // Answered in a worker's thread; handled, and the request released, in the service's.
        connect(
            task, &CTNHttpTaskParameter::signalTaskResponse, this,
            [task, answer] {
                answer(*task, task->getResponse());
                delete task;
            },
            Qt::QueuedConnection);
    }
    return CTNHttpThreadManager::getInstance()->addTask(task);
}

bool CTNHttpGetEffectManager::executeBlockingTask(
    CTNHttpTaskParameter& task, const char* timeoutText, bool logAsError) const
{
    if (executeBlocking(&task, m_blockingWait.load()))
        return true;
    if (logAsError)
        CVxMessageLogger().error("%s", timeoutText);
    else
        qDebug() << timeoutText;
    return false;
}

bool CTNHttpGetEffectManager::downLoadFile(
    const QString& taskId, const QString& localPath, const QString& url, bool withProgress)
{
    if (localPath.isEmpty() || url.isEmpty())
        return false;
    const QString folder = QFileInfo(localPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        CVxMessageLogger().error("file:%s creat falied", qPrintable(folder));
        return false;
    }
    auto* task = new CTNHttpTaskParameter;
    task->setTaskId(taskId);
    task->setTaskType(CTNHttpTaskParameter::Download);
    task->setUrl(url);
    task->setFilePath(localPath);
    if (withProgress)
        connect(task, &CTNHttpTaskParameter::signaldDownloadTaskProgress, this,
            &CTNHttpGetEffectManager::signalloadFileProgress, Qt::QueuedConnection);
    return queueTask(task, [this](const CTNHttpTaskParameter& answered, const CTNHttpTaskResponse* response) {
        const bool success = response && response->success;
        QString message;
        if (!success)
            message = response && !response->errorText.isEmpty() ? response->errorText : QStringLiteral("failed");
        emit signalloadFileFinish(answered.getTaskId(), success, message);
    });
}
