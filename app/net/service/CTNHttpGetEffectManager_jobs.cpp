#include "CTNHttpGetEffectManager.h"

#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"

#include <QTimer>
#include <QUrlQuery>

bool CTNHttpGetEffectManager::getJobinfo(const QString& taskId, const QString& jobId, ETNUPLOADTYPE type)
{
    if (jobId.isEmpty())
        return false;
    QUrl url = cloudUrl(QStringLiteral("job/info"));
    if (url.isEmpty()) {
        // A job nobody can ask about has failed, so that its poller stops.
        answerWithoutServer([this, taskId, type](const QString& message) {
            emit signalJobProgress(taskId, HTTP::CTNHttpJobProgressOutput(), message, type);
        });
        return true;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), jobId);
    url.setQuery(query);
    CTNHttpTaskParameter* task = newCloudGet(taskId, url);
    task->setExtraValue(QStringLiteral("type"), QString::number(type));
    return queueTask(task, [this](const CTNHttpTaskParameter& answered, const CTNHttpTaskResponse* response) {
        // A failed request or reply leaves the record's defaults: a failed job, so pollers stop.
        HTTP::CTNHttpJobProgressOutput output;
        if (response && response->success)
            output.parse(response->body);
        const QString id = answered.getTaskId();
        const auto kind = static_cast<ETNUPLOADTYPE>(answered.getExtraValue(QStringLiteral("type")).toInt());
        const QString message = response ? response->errorText : QString();
        QTimer::singleShot(
            10, this, [this, id, output, message, kind] { emit signalJobProgress(id, output, message, kind); });
    });
}
