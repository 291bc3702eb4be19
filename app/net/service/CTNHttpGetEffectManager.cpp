#include "CTNHttpGetEffectManager.h"

#include "CTNHttpProjectOutputs.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CVxMessageLogger.h"
#include "TNAppSettings.h"
#include "TNBlockingRequest.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

constexpr unsigned kListWait = 60000;

} // namespace

CTNHttpGetEffectManager* CTNHttpGetEffectManager::getInstance()
{
    static CTNHttpGetEffectManager manager;
    return &manager;
}

bool CTNHttpGetEffectManager::isLoggedIn() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_loggedIn;
}

QString CTNHttpGetEffectManager::getAccount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_account;
}

QString CTNHttpGetEffectManager::getAccountOnlyId() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_accountOnlyId;
}

void CTNHttpGetEffectManager::setLoggedIn(const QString& account, const QString& accountOnlyId, const QString& token)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_loggedIn = true;
    m_account = account;
    m_accountOnlyId = accountOnlyId;
    m_token = token;
}

void CTNHttpGetEffectManager::logOut()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_loggedIn = false;
    m_account.clear();
    m_accountOnlyId.clear();
    m_token.clear();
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
    const QString server = getSettingValue(QStringLiteral("Network/CloudServer"), QString()).toString();
    if (server.isEmpty())
        return {};
    QUrl url(server.endsWith(QLatin1Char('/')) ? server : server + QLatin1Char('/'));
    url = url.resolved(QUrl(QStringLiteral("project/list")));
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
    task.addHeader(QStringLiteral("token"), token);
    task.addHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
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

void CTNHttpGetEffectManager::setResourceInfo(const QString& publicPath, const SResourceInfo& info)
{
    if (publicPath.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    m_resources.insert(publicPath, info);
}
