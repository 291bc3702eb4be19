#include "CTNHttpGetEffectManager.h"

#include "CTNHttpResourceOutputs.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CTNHttpThreadManager.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrlQuery>

bool CTNHttpGetEffectManager::getClipResourceList(const QString& taskId, const QString& projectId)
{
    QUrl url = cloudUrl(QStringLiteral("resource/list"));
    // Whoever waits for the list goes on without it.
    const auto finished = [this] { QTimer::singleShot(0, this, [this] { emit signalParseResourceFileFinished(); }); };
    if (url.isEmpty() || projectId.isEmpty()) {
        finished();
        return false;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("projectId"), projectId);
    query.addQueryItem(QStringLiteral("page"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("pageSize"), QStringLiteral("1000"));
    query.addQueryItem(QStringLiteral("merge"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("isPublic"), QStringLiteral("0"));
    url.setQuery(query);
    CTNHttpTaskParameter* task = newCloudGet(taskId, url);
    connect(
        task, &CTNHttpTaskParameter::signalTaskResponse, this,
        [this, task, finished] {
            HTTP::CTNHttpGetResourceOutput output;
            output.folder = CTNSDKCommonInterface::getCacheDir();
            const CTNHttpTaskResponse* response = task->getResponse();
            if (response && response->success && output.parse(response->body)) {
                std::lock_guard<std::mutex> hold(m_lock);
                m_resources = output.resourceUrlMap;
            }
            delete task;
            finished();
        },
        Qt::QueuedConnection);
    if (CTNHttpThreadManager::getInstance()->addTask(task))
        return true;
    finished();
    return false;
}

bool CTNHttpGetEffectManager::getResourceReverse(qulonglong resourceId)
{
    QUrl url = cloudUrl(QStringLiteral("resource/reverse"));
    if (url.isEmpty())
        return false;
    qDebug() << "[CTNHttpGetEffectManager::getResourceReverse:]resourceid:" << resourceId;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("resourceId"), QString::number(resourceId));
    url.setQuery(query);
    CTNHttpTaskParameter* task = newCloudGet(QString::number(resourceId), url);
    connect(
        task, &CTNHttpTaskParameter::signalTaskResponse, this,
        [this, task] {
            HTTP::CTNHttpGetResourceReverseOutput output;
            const CTNHttpTaskResponse* response = task->getResponse();
            const bool success = response && response->success && output.parse(response->body);
            const QString id = task->getTaskId();
            const QString message = output.message();
            delete task;
            emit signalGetResourceReverse(id, output, message, success);
        },
        Qt::QueuedConnection);
    return CTNHttpThreadManager::getInstance()->addTask(task);
}

bool CTNHttpGetEffectManager::getResourceList(const QString& taskId, const STNResourceListQuery& resourceQuery)
{
    QUrl url = cloudUrl(QStringLiteral("resource/list"));
    if (url.isEmpty())
        return false;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("projectId"), resourceQuery.projectId);
    query.addQueryItem(QStringLiteral("page"), QString::number(resourceQuery.page));
    query.addQueryItem(QStringLiteral("pageSize"), QString::number(resourceQuery.pageSize));
    query.addQueryItem(QStringLiteral("merge"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("isPublic"), QString::number(resourceQuery.isPublic));
    url.setQuery(query);
    CTNHttpTaskParameter* task = newCloudGet(taskId, url);
    connect(
        task, &CTNHttpTaskParameter::signalTaskResponse, this,
        [this, task] {
            HTTP::CTNHttpGetResourceOutput output;
            output.folder = CTNSDKCommonInterface::getCacheDir();
            const CTNHttpTaskResponse* response = task->getResponse();
            const bool success = response && response->success && output.parse(response->body);
            const QString message = response ? response->errorText : QString();
            if (success) {
                std::lock_guard<std::mutex> hold(m_lock);
                for (auto resource = output.resourceUrlMap.cbegin(); resource != output.resourceUrlMap.cend(); ++resource)
                    m_resources.insert(resource.key(), resource.value());
            }
            const QString id = task->getTaskId();
            delete task;
            emit signalGetResourceList(id, output, message, success);
        },
        Qt::QueuedConnection);
    return CTNHttpThreadManager::getInstance()->addTask(task);
}

bool CTNHttpGetEffectManager::downResourceFile(const QString& taskId, const QString& url, const QString& localPath)
{
    if (url.isEmpty() || localPath.isEmpty())
        return false;
    const QString folder = QFileInfo(localPath).absolutePath();
    if (!QDir().mkpath(folder))
        CVxMessageLogger().error("file:%s creat falied", qPrintable(folder));
    auto* task = new CTNHttpTaskParameter;
    task->setTaskId(taskId);
    task->setTaskType(CTNHttpTaskParameter::Download);
    task->setUrl(url);
    task->setFilePath(localPath);
    connect(
        task, &CTNHttpTaskParameter::signalTaskResponse, this,
        [this, task] {
            const CTNHttpTaskResponse* response = task->getResponse();
            const bool success = response && response->success;
            const QString message = response ? response->errorText : QString();
            const QString id = task->getTaskId();
            const QString path = task->getFilePath();
            delete task;
            emit signalloadResourceFileFinish(id, path, success, message);
        },
        Qt::QueuedConnection);
    return CTNHttpThreadManager::getInstance()->addTask(task);
}
