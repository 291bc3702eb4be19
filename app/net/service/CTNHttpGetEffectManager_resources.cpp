#include "CTNHttpGetEffectManager.h"

#include "CTNHttpResourceOutputs.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CTNHttpThreadManager.h"
#include "CTNSDKCommonInterface.h"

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
