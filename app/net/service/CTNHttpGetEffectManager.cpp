#include "CTNHttpGetEffectManager.h"

#include "CTNHTTPSynchronization.h"
#include "CTNHttpProjectOutputs.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CTNHttpThreadManager.h"
#include "CVxMessageLogger.h"
#include "TNBlockingRequest.h"
#include "TNNetworkSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

namespace {

constexpr unsigned kListWait = 60000;

} // namespace

QUrl CTNHttpGetEffectManager::cloudUrl(const QString& path)
{
    return serverUrl(ETNServer::Cloud, path);
}

void CTNHttpGetEffectManager::setCloudRequestDefaults(CTNHttpTaskParameter* task, const QString& token)
{
    task->setPriority(5);
    task->addHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    task->addHeader(QStringLiteral("token"), token);
}

void CTNHttpGetEffectManager::prepareCloudTask(
    CTNHttpTaskParameter& task, const QString& taskId, int kind, const QUrl& url) const
{
    task.setTaskId(taskId);
    task.setTaskType(kind);
    task.setUrl(url.toString());
    setCloudRequestDefaults(&task, token());
}

CTNHttpTaskParameter* CTNHttpGetEffectManager::newCloudGet(const QString& taskId, const QUrl& url) const
{
    auto* task = new CTNHttpTaskParameter;
    prepareCloudTask(*task, taskId, CTNHttpTaskParameter::Get, url);
    return task;
}

void CTNHttpGetEffectManager::setJsonObjectBody(CTNHttpTaskParameter& task, const QJsonObject& body)
{
    task.setJsonBody(QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

const CTNHttpTaskResponse* CTNHttpGetEffectManager::executeInline(CTNHttpTaskParameter& task)
{
    CTNHTTPSynchronization transport;
    transport.setTask(&task);
    return transport.execute();
}

QString CTNHttpGetEffectManager::token() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_token;
}

CTNHttpGetEffectManager* CTNHttpGetEffectManager::getInstance()
{
    static CTNHttpGetEffectManager* const manager = [] {
        static CTNHttpGetEffectManager service;
        // The folders read the login, and the login dialog makes it, through these.
        installLoginState(&service);
        installAccountLogin(&service);
        return &service;
    }();
    return manager;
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

QMap<QString, qint64> CTNHttpGetEffectManager::getCloudProjectList() const
{
    QString token;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_loggedIn)
            return {};
        token = m_token;
    }
    QUrl url = cloudUrl(QStringLiteral("project/list"));
    if (url.isEmpty())
        return {};
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("sort"), QStringLiteral("2"));
    query.addQueryItem(QStringLiteral("page"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("pageSize"), QStringLiteral("200"));
    query.addQueryItem(QStringLiteral("types"), QStringLiteral("7"));
    url.setQuery(query);
    CTNHttpTaskParameter task;
    task.setTaskId(QStringLiteral("GetCloudProjectList"));
    task.setTaskType(CTNHttpTaskParameter::Get);
    task.setUrl(url.toString());
    setCloudRequestDefaults(&task, token);
    if (!executeBlocking(&task, kListWait)) {
        CVxMessageLogger().error("GetCloudProjectList timeout ");
        return {};
    }
    HTTP::CTNHttpGetCloudTProjectOutput output;
    const CTNHttpTaskResponse* response = task.getResponse();
    if (!response || !response->success || !output.parse(response->body))
        return {};
    return output.multiProjectModifyTimes;
}

SResourceInfo CTNHttpGetEffectManager::getResourceInfo(const QString& publicPath) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_resources.value(publicPath);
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

QString CTNHttpGetEffectManager::thumbnailUrl(const QString& publicPath, qint64 seconds) const
{
    if (publicPath.isEmpty())
        return QString();
    const SResourceInfo info = getResourceInfo(publicPath);
    if (!info.thumbnailUrlPrefix.isEmpty())
        return QStringLiteral("%1-%2.%3")
            .arg(info.thumbnailUrlPrefix)
            .arg(seconds * info.thumbnailInterval, 7, 10, QLatin1Char('0'))
            .arg(info.thumbnailExtension);
    return info.thumbnails.value(seconds * 1000000);
}

bool CTNHttpGetEffectManager::downLoadFile(
    const QString& taskId, const QString& localPath, const QString& url, bool raisePriority)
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
    if (raisePriority)
        task->setPriority(1);
    // Answered in a worker's thread; reported, and the request released, in the service's.
    connect(
        task, &CTNHttpTaskParameter::signalTaskResponse, this,
        [this, task] {
            const CTNHttpTaskResponse* response = task->getResponse();
            const bool success = response && response->success;
            const QString message
                = success ? QString() : (response ? response->errorText : QStringLiteral("no answer"));
            const QString id = task->getTaskId();
            delete task;
            emit signalloadFileFinish(
                id, success, success ? QString() : (message.isEmpty() ? QStringLiteral("failed") : message));
        },
        Qt::QueuedConnection);
    return CTNHttpThreadManager::getInstance()->addTask(task);
}
