#include "CTNHttpGetEffectManager.h"

#include "CTNHTTPLoginOutput.h"
#include "CTNHTTPSynchronization.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CVxMessageLogger.h"
#include "TNAppSettings.h"
#include "TNMaterialListRegistry.h"
#include "TNNetworkSettings.h"
#include "TNPasswordCipher.h"
#include "VxHandOffAnnotations.h"

#include <QTimer>

#include <memory>

namespace {

const QString kNetworkFault = QString::fromLatin1(NetworkFaultText);

} // namespace

void CTNHttpGetEffectManager::setLoginInfo(const STNLoginInfo& info)
{
    const QString password = encryptPassword(info.password, loginCipherKey());
    std::lock_guard<std::mutex> lock(m_lock);
    m_loginInfo.loginName = info.loginName;
    m_loginInfo.password = password;
    m_loginInfo.appId = loginClientKey();
    m_loginInfo.isSubAccount = info.isSubAccount;
}

bool CTNHttpGetEffectManager::userLogin()
{
    STNLoginInfo info;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        info = m_loginInfo;
    }
    const QUrl url = serverUrl(ETNServer::Material, QStringLiteral("materialcenter/tarnelo/user/login"));
    bool result = false;
    bool refused = false;
    QString failure = QStringLiteral("login failed!");
    QString reason;
    if (url.isEmpty()) {
        reason = kNetworkFault;
        failure = QStringLiteral("login failed:") + reason;
        answerWithoutServer([](const QString&) {});
    } else {
        CTNHttpTaskParameter task;
        task.setTaskId(QStringLiteral("userLogin"));
        task.setTaskType(CTNHttpTaskParameter::MultipartPost);
        if (m_loginTimeout > 0)
            task.setTimeout(m_loginTimeout);
        task.setUrl(url.toString());
        task.newMultiPart();
        task.addFormField(QStringLiteral("loginName"), info.loginName);
        task.addFormField(QStringLiteral("password"), info.password);
        task.addFormField(QStringLiteral("appId"), info.appId);
        task.addFormField(QStringLiteral("isSubAccount"), info.isSubAccount);
        // A transport of its own: a renewal may start while another login waits.
        CTNHTTPSynchronization transport;
        transport.setTask(&task);
        const CTNHttpTaskResponse* response = transport.execute();
        if (response && response->success) {
            HTTP::CTNHTTPLoginOutput output;
            if (output.parse(response->body)) {
                std::lock_guard<std::mutex> lock(m_lock);
                m_token = output.token;
                m_loginInfo.nanoId = output.nanoId;
                m_account = info.loginName;
                m_accountOnlyId = output.nanoId;
                result = true;
            } else {
                refused = true;
                reason = output.message();
                failure = QStringLiteral("login analysis failed:") + reason;
            }
        } else {
            reason = response ? response->errorText : QString();
            failure = QStringLiteral("login failed:") + reason;
        }
    }
    if (result) {
        if (!m_renewalTimer) {
            m_renewalTimer = new QTimer(this);
            connect(m_renewalTimer, &QTimer::timeout, this, [this] {
                if (isLoggedIn())
                    userLogin();
            });
        }
        m_renewalTimer->stop();
        m_renewalTimer->start(m_renewalInterval);
    } else {
        setLastError(reason);
        // The address only: no query, and the form is not logged.
        CVxMessageLogger().error("%s %s", qPrintable(failure), qPrintable(url.toString(QUrl::RemoveQuery)));
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_loggedIn = result;
        m_loginRefused = refused;
    }
    announceLoginToMaterialLists(result);
    emit signalLoginSuccess(result);
    return result;
}

bool CTNHttpGetEffectManager::lastLoginRefused() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_loginRefused;
}

void CTNHttpGetEffectManager::logOut()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_loggedIn = false;
        m_token.clear();
        m_account.clear();
        m_accountOnlyId.clear();
    }
    if (m_renewalTimer)
        m_renewalTimer->stop();
    setAccount(QString());
    setPassword(QString());
}

void CTNHttpGetEffectManager::setRenewalInterval(int milliseconds)
{
    m_renewalInterval = milliseconds;
}

void CTNHttpGetEffectManager::setLoginTimeout(int milliseconds)
{
    m_loginTimeout = milliseconds;
}

void CTNHttpGetEffectManager::answerWithoutServer(std::function<void(const QString& message)> answer)
{
    // Queued on the service's thread from whichever thread asked. The answer travels inside Qt's
    // queued call, whose hand-over a race checker does not see: it is announced here and taken
    // there.
    auto* pending = new std::function<void(const QString&)>(std::move(answer));
    VxAnnounceHandOff(pending);
    CVxUnrecordedAccesses handOver;
    QMetaObject::invokeMethod(
        this,
        [this, pending] {
            VxAcceptHandOff(pending);
            const std::unique_ptr<std::function<void(const QString&)>> taken(pending);
            (*taken)(kNetworkFault);
            if (!m_offlineSaid.exchange(true))
                emit signalOffline();
        },
        Qt::QueuedConnection);
}
