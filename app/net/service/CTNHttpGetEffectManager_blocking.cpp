#include "CTNHttpGetEffectManager.h"

#include "CTNHttpProjectOutputs.h"
#include "CTNHttpResourceOutputs.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CVxMessageLogger.h"

#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

namespace {

// Whether the reply of a blocking request arrived and parsed into the output; else the reason: the
// transport's text, or the server's message when the reply did not parse.
bool parseBlockingReply(const CTNHttpTaskResponse* response, HTTP::CTNHTTPParameterOutputBase& output, QString& failure,
    const char* failedText, const char* unparsedText)
{
    if (!response || !response->success) {
        failure = QString::fromLatin1(failedText) + (response ? response->errorText : QString());
        return false;
    }
    if (!output.parse(response->body)) {
        failure = QString::fromLatin1(unparsedText) + output.message();
        return false;
    }
    return true;
}

} // namespace

bool CTNHttpGetEffectManager::syncDownLoadFile(const QString& taskId, const QString& localPath, const QString& url)
{
    const QString folder = QFileInfo(localPath).absolutePath();
    if (!QDir().mkpath(folder))
        CVxMessageLogger().error("syncDownLoadFile file:%s creat falied", qPrintable(folder));
    CTNHttpTaskParameter task;
    task.setTaskId(taskId);
    task.setTaskType(CTNHttpTaskParameter::Download);
    task.setUrl(url);
    task.setFilePath(localPath);
    executeBlockingTask(task, qPrintable(QStringLiteral("downfile %1 timeout ").arg(localPath)));
    const CTNHttpTaskResponse* response = task.getResponse();
    const bool success = response && response->success;
    const QString error = response ? response->errorText : QString();
    setLastError(error);
    if (!success)
        CVxMessageLogger().error("syncDownLoadFile file%s%s", qPrintable(localPath), qPrintable(error));
    return success;
}

bool CTNHttpGetEffectManager::syncBatchQueryCloudPro(const QStringList& ids, QMap<QString, qint64>& modifyTimes)
{
    QUrl url = cloudUrl(QStringLiteral("project/batchInfo"));
    if (url.isEmpty())
        return false;
    QUrlQuery query;
    for (const QString& id : ids)
        query.addQueryItem(QStringLiteral("ids"), id);
    url.setQuery(query);
    CTNHttpTaskParameter task;
    prepareCloudTask(task, QStringLiteral("batchQueryCloudPro"), CTNHttpTaskParameter::Get, url, false);
    executeBlockingTask(task, "BatchQueryCloudPro timeout ");
    HTTP::CTNHttpBatchQueryCloudProOutput output;
    QString failure;
    if (!parseBlockingReply(
            task.getResponse(), output, failure, "BatchQueryCloudPro failed:", "BatchQueryCloudPro analysis failed:")) {
        CVxMessageLogger().error("%s%s", qPrintable(failure), qPrintable(url.toString(QUrl::RemoveQuery)));
        return false;
    }
    modifyTimes = output.modifyTimes;
    return true;
}

bool CTNHttpGetEffectManager::syncGetCloudProjects(QMap<QString, qint64>& modifyTimes)
{
    QUrl url = cloudUrl(QStringLiteral("project/list"));
    if (url.isEmpty() || !isLoggedIn())
        return false;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("sort"), QStringLiteral("2"));
    query.addQueryItem(QStringLiteral("page"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("pageSize"), QStringLiteral("200"));
    query.addQueryItem(QStringLiteral("types"), QStringLiteral("7"));
    url.setQuery(query);
    CTNHttpTaskParameter task;
    prepareCloudTask(task, QStringLiteral("getCloudProjects"), CTNHttpTaskParameter::Get, url);
    executeBlockingTask(task, "GetCloudProjectList timeout ", false);
    // A server not reached tells nothing of the projects: the caller keeps what it knows.
    HTTP::CTNHttpGetCloudTProjectOutput output;
    QString failure;
    if (!parseBlockingReply(task.getResponse(), output, failure, "", ""))
        return false;
    modifyTimes = output.multiProjectModifyTimes;
    return true;
}

bool CTNHttpGetEffectManager::syncGetResourceList(const QString& projectId, HTTP::CTNHttpGetResourceOutput& output)
{
    QUrl url = cloudUrl(QStringLiteral("resource/list"));
    if (url.isEmpty())
        return false;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("projectId"), projectId);
    query.addQueryItem(QStringLiteral("page"), QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("pageSize"), QStringLiteral("200"));
    query.addQueryItem(QStringLiteral("merge"), QStringLiteral("0"));
    url.setQuery(query);
    CTNHttpTaskParameter task;
    prepareCloudTask(task, QStringLiteral("getResourceList"), CTNHttpTaskParameter::Get, url);
    executeBlockingTask(task, "syncGetResourceList timeout ");
    QString failure;
    if (!parseBlockingReply(task.getResponse(), output, failure, "", "")) {
        CVxMessageLogger().error("%s%s", qPrintable(failure), qPrintable(url.toString(QUrl::RemoveQuery)));
        return false;
    }
    return true;
}

void CTNHttpGetEffectManager::setLastError(const QString& text)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_lastError = text;
}

QString CTNHttpGetEffectManager::lastError() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastError;
}
