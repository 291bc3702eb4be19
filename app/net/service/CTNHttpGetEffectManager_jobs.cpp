#include "CTNHttpGetEffectManager.h"

#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CTNHttpThreadManager.h"

#include <QTimer>
#include <QUrlQuery>

bool CTNHttpGetEffectManager::getJobinfo(const QString& taskId, const QString& jobId, ETNUPLOADTYPE type)
{
    QUrl url = cloudUrl(QStringLiteral("job/info"));
    if (url.isEmpty() || jobId.isEmpty())
        return false;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), jobId);
    url.setQuery(query);
    CTNHttpTaskParameter* task = newCloudGet(taskId, url);
    task->setExtraValue(QStringLiteral("type"), QString::number(type));
    connect(
        task, &CTNHttpTaskParameter::signalTaskResponse, this,
        [this, task] {
            // A failed request or reply leaves the record's defaults: a failed job, so pollers stop.
            HTTP::CTNHttpJobProgressOutput output;
            const CTNHttpTaskResponse* response = task->getResponse();
            if (response && response->success)
                output.parse(response->body);
            const QString id = task->getTaskId();
            const auto kind = static_cast<ETNUPLOADTYPE>(task->getExtraValue(QStringLiteral("type")).toInt());
            const QString message = output.message();
            delete task;
            QTimer::singleShot(
                10, this, [this, id, output, message, kind] { emit signalJobProgress(id, output, message, kind); });
        },
        Qt::QueuedConnection);
    return CTNHttpThreadManager::getInstance()->addTask(task);
}
