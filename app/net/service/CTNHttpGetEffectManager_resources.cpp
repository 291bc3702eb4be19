#include "CTNHttpGetEffectManager.h"

#include "CTNHttpResourceOutputs.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QUrlQuery>

namespace {

QUrl withQuery(QUrl url, const QList<QPair<QString, QString>>& items)
{
    QUrlQuery query;
    query.setQueryItems(items);
    url.setQuery(query);
    return url;
}

} // namespace

bool CTNHttpGetEffectManager::getClipResourceList(const QString& taskId, const QString& projectId)
{
    // Whoever waits for the list goes on without it.
    const auto finished = [this] { emit signalParseResourceFileFinished(); };
    if (projectId.isEmpty()) {
        QTimer::singleShot(0, this, finished);
        return false;
    }
    const QUrl base = cloudUrl(QStringLiteral("resource/list"));
    if (base.isEmpty()) {
        answerWithoutServer([finished](const QString&) { finished(); });
        return true;
    }
    const QUrl url = withQuery(base,
        { { QStringLiteral("projectId"), projectId }, { QStringLiteral("page"), QStringLiteral("0") },
            { QStringLiteral("pageSize"), QStringLiteral("1000") }, { QStringLiteral("merge"), QStringLiteral("1") },
            { QStringLiteral("isPublic"), QStringLiteral("0") } });
    if (queueTask(newCloudGet(taskId, url),
            [this, finished](const CTNHttpTaskParameter&, const CTNHttpTaskResponse* response) {
                HTTP::CTNHttpGetResourceOutput output;
                output.folder = CTNSDKCommonInterface::getCacheDir();
                if (response && response->success && output.parse(response->body)) {
                    std::lock_guard<std::mutex> hold(m_lock);
                    m_resources = output.resourceUrlMap;
                }
                finished();
            }))
        return true;
    QTimer::singleShot(0, this, finished);
    return false;
}

bool CTNHttpGetEffectManager::getResourceList(const QString& taskId, const STNResourceListQuery& resourceQuery)
{
    const QUrl base = cloudUrl(QStringLiteral("resource/list"));
    if (base.isEmpty()) {
        answerWithoutServer([this, taskId](const QString& message) {
            HTTP::CTNHttpGetResourceOutput output;
            emit signalGetResourceList(taskId, output, message, false);
        });
        return true;
    }
    const QUrl url = withQuery(base,
        { { QStringLiteral("projectId"), resourceQuery.projectId },
            { QStringLiteral("page"), QString::number(resourceQuery.page) },
            { QStringLiteral("pageSize"), QString::number(resourceQuery.pageSize) },
            { QStringLiteral("merge"), QStringLiteral("0") },
            { QStringLiteral("isPublic"), QString::number(resourceQuery.isPublic) } });
    return queueTask(
        newCloudGet(taskId, url), [this](const CTNHttpTaskParameter& answered, const CTNHttpTaskResponse* response) {
            HTTP::CTNHttpGetResourceOutput output;
            output.folder = CTNSDKCommonInterface::getCacheDir();
            const bool success = response && response->success && output.parse(response->body);
            if (success) {
                std::lock_guard<std::mutex> hold(m_lock);
                for (auto resource = output.resourceUrlMap.cbegin(); resource != output.resourceUrlMap.cend();
                     ++resource)
                    m_resources.insert(resource.key(), resource.value());
            }
            emit signalGetResourceList(
                answered.getTaskId(), output, response ? response->errorText : QString(), success);
        });
}

bool CTNHttpGetEffectManager::getResourceInfo(qulonglong id)
{
    const QString taskId = QString::number(id);
    const QUrl base = cloudUrl(QStringLiteral("resource/info"));
    if (base.isEmpty()) {
        answerWithoutServer([this, taskId](const QString& message) {
            emit signalGetResourceInfo(taskId, SResourceInfo(), message, false);
        });
        return true;
    }
    const QUrl url = withQuery(base, { { QStringLiteral("id"), taskId } });
    return queueTask(newCloudGet(taskId, url, false),
        [this](const CTNHttpTaskParameter& answered, const CTNHttpTaskResponse* response) {
            HTTP::CTNHttpGetResourceByIDOutput output;
            const bool success = response && response->success && output.parse(response->body);
            emit signalGetResourceInfo(answered.getTaskId(), success ? output.resource : SResourceInfo(),
                response ? response->errorText : QString(), success);
        });
}

bool CTNHttpGetEffectManager::getResourceReverse(qulonglong resourceId)
{
    const QString taskId = QString::number(resourceId);
    const QUrl base = cloudUrl(QStringLiteral("resource/reverse"));
    if (base.isEmpty()) {
        answerWithoutServer([this, taskId](const QString& message) {
            emit signalGetResourceReverse(taskId, HTTP::CTNHttpGetResourceReverseOutput(), message, false);
        });
        return true;
    }
    qDebug() << "[CTNHttpGetEffectManager::getResourceReverse:]resourceid:" << resourceId;
    const QUrl url = withQuery(base, { { QStringLiteral("resourceId"), taskId } });
    return queueTask(newCloudGet(taskId, url, false),
        [this](const CTNHttpTaskParameter& answered, const CTNHttpTaskResponse* response) {
            // No folder: the reversed resource's files are named "resource/reverse/<file>".
            HTTP::CTNHttpGetResourceReverseOutput output;
            const bool success = response && response->success && output.parse(response->body);
            emit signalGetResourceReverse(
                answered.getTaskId(), output, response ? response->errorText : QString(), success);
        });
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
    return queueTask(task, [this](const CTNHttpTaskParameter& answered, const CTNHttpTaskResponse* response) {
        emit signalloadResourceFileFinish(answered.getTaskId(), answered.getFilePath(), response && response->success,
            response ? response->errorText : QString());
    });
}

bool CTNHttpGetEffectManager::createResource(
    const STNResourceCreateInfo& info, HTTP::CTNHttpCreateResourceOutput& output)
{
    CTNHttpTaskParameter task;
    prepareCloudTask(task, info.id, CTNHttpTaskParameter::JsonPost, cloudUrl(QStringLiteral("resource/create")));
    setJsonObjectBody(task,
        QJsonObject { { QStringLiteral("id"), info.id }, { QStringLiteral("type"), info.type },
            { QStringLiteral("resourceNames"), QJsonArray::fromStringList(info.resourceNames) },
            { QStringLiteral("resourceUrl"), info.resourceUrl }, { QStringLiteral("isDir"), info.isDir },
            { QStringLiteral("projectId"), info.projectId }, { QStringLiteral("title"), info.title } });
    return runInlineRequest(task, output, tr("Failed"));
}
