#include "CTNHttpGetEffectManager.h"

#include "CTNHttpJobOutputs.h"
#include "CTNHttpProjectOutputs.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CVxMessageLogger.h"
#include "TNWebAddress_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace {

// The application version the server keeps with a project it makes or changes.
const QString kProjectAppVersion = QStringLiteral("1.4.1");

} // namespace

bool CTNHttpGetEffectManager::getCloudProjects(const STNCloudProjectQuery& projectQuery)
{
    QUrl url = cloudUrl(QStringLiteral("project/list"));
    if (url.isEmpty()) {
        answerWithoutServer(
            [this](const QString&) { emit signalget3TProjectsFinish(HTTP::CTNHttpGetCloudTProjectOutput(), false); });
        return true;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("sort"), QString::number(projectQuery.sort));
    query.addQueryItem(QStringLiteral("page"), QString::number(projectQuery.page));
    query.addQueryItem(QStringLiteral("pageSize"), QString::number(projectQuery.pageSize));
    query.addQueryItem(QStringLiteral("types"), QString::number(projectQuery.types));
    if (!projectQuery.sdkVersion.isEmpty())
        query.addQueryItem(QStringLiteral("sdkVersion"), projectQuery.sdkVersion);
    url.setQuery(query);
    return queueTask(newCloudGet(QStringLiteral("getCloudProjects"), url),
        [this](const CTNHttpTaskParameter&, const CTNHttpTaskResponse* response) {
            HTTP::CTNHttpGetCloudTProjectOutput output;
            const bool success = response && response->success && output.parse(response->body);
            emit signalget3TProjectsFinish(output, success);
        });
}

bool CTNHttpGetEffectManager::batchQueryCloudPro(const QStringList& ids)
{
    const QString taskId = QStringLiteral("batchQueryCloudPro");
    QUrl url = cloudUrl(QStringLiteral("project/batchInfo"));
    if (url.isEmpty()) {
        answerWithoutServer([this, taskId](const QString& message) {
            emit signalBatchQueryCloudPro(taskId, HTTP::CTNHttpBatchQueryCloudProOutput(), message, false);
        });
        return true;
    }
    QUrlQuery query;
    for (const QString& id : ids)
        query.addQueryItem(QStringLiteral("ids"), id);
    url.setQuery(query);
    return queueTask(newCloudGet(taskId, url, false),
        [this](const CTNHttpTaskParameter& answered, const CTNHttpTaskResponse* response) {
            HTTP::CTNHttpBatchQueryCloudProOutput output;
            const bool success = response && response->success && output.parse(response->body);
            emit signalBatchQueryCloudPro(
                answered.getTaskId(), output, response ? response->errorText : QString(), success);
        });
}

bool CTNHttpGetEffectManager::deleteCloudProjects(const QList<SProjectInfo>& projects)
{
    QJsonArray ids;
    for (const SProjectInfo& project : projects)
        ids.append(project.projectId.toLongLong());
    const QJsonObject body { { QStringLiteral("projectIds"), ids } };
    const QString taskId = QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact));
    const QUrl url = cloudUrl(QStringLiteral("project/delete"));
    if (url.isEmpty()) {
        answerWithoutServer(
            [this, taskId](const QString& message) { emit signalloadFileFinish(taskId, false, message); });
        return true;
    }
    auto* task = new CTNHttpTaskParameter;
    prepareCloudTask(*task, taskId, CTNHttpTaskParameter::JsonPost, url);
    setJsonObjectBody(*task, body);
    return queueTask(task, [this](const CTNHttpTaskParameter& answered, const CTNHttpTaskResponse* response) {
        emit signalloadFileFinish(
            answered.getTaskId(), response && response->success, response ? response->errorText : QString());
    });
}

bool CTNHttpGetEffectManager::videoCreateOnServer(const STNVideoCreateInfo& info)
{
    const QString taskId = QString::number(info.projectId);
    const QUrl url = cloudUrl(QStringLiteral("video/create"));
    if (url.isEmpty()) {
        answerWithoutServer([this, taskId](const QString& message) {
            emit signalVideoCreateOnServer(taskId, QString(), false, message);
        });
        return true;
    }
    auto* task = new CTNHttpTaskParameter;
    prepareCloudTask(*task, taskId, CTNHttpTaskParameter::JsonPost, url);
    setJsonObjectBody(*task,
        QJsonObject { { QStringLiteral("projectId"), info.projectId },
            { QStringLiteral("isNeedShare"), info.isNeedShare }, { QStringLiteral("sizeLevel"), info.sizeLevel },
            { QStringLiteral("videoType"), info.videoType }, { QStringLiteral("title"), info.title },
            { QStringLiteral("coverUrl"), info.coverUrl }, { QStringLiteral("projectUrl"), info.projectUrl },
            { QStringLiteral("extension"), info.extension }, { QStringLiteral("notUpdate"), info.notUpdate } });
    return queueTask(task, [this](const CTNHttpTaskParameter& answered, const CTNHttpTaskResponse* response) {
        HTTP::CTNHttpVideoCreateOnServerOutput output;
        const bool success = response && response->success && output.parse(response->body);
        emit signalVideoCreateOnServer(answered.getTaskId(), success ? output.jobId : QString(), success,
            response ? response->errorText : QString());
    });
}

bool CTNHttpGetEffectManager::create3TProject(const STNProjectUpdateInfo& info)
{
    CTNHttpTaskParameter task;
    const QUrl url = cloudUrl(QStringLiteral("project/update"));
    prepareCloudTask(task, info.taskId, CTNHttpTaskParameter::JsonPost, url);
    setJsonObjectBody(task,
        QJsonObject { { QStringLiteral("multiProjectUrl"), info.multiProjectUrl },
            { QStringLiteral("projectId"), info.projectId }, { QStringLiteral("infoUrl"), info.infoUrl },
            { QStringLiteral("resolvingPower"), info.resolvingPower },
            { QStringLiteral("appVersion"), kProjectAppVersion } });
    CVxMessageLogger().info("TARNELLoger:[CTNHttpGetEffectManager::create3TProject]:[URL]:%s[JsonBody:]%s",
        qPrintable(shownAddress(url)), qPrintable(withoutQueries(task.getJsonBodyText())));
    HTTP::CTNHttpUpdate3TProjectOutput output;
    return runInlineRequest(task, output, tr("Failed to create3TProject"));
}
