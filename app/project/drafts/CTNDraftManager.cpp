#include "CTNDraftManager.h"

#include "CTNHttpGetEffectManager.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "TNAppSettings.h"
#include "TNDraftFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QtConcurrent>

namespace {

CTNDraftManager* g_instance = nullptr;

QString accountListPath()
{
    return CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/cloudProject/config.json");
}

QString draftIndexPath()
{
    return CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/draftInfo.json");
}

} // namespace

CTNDraftManager* CTNDraftManager::getInstance()
{
    if (!g_instance)
        g_instance = new CTNDraftManager;
    return g_instance;
}

void CTNDraftManager::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

void CTNDraftManager::loadAccountList()
{
    m_accounts.clear();
    QByteArray text = getSettingValue(QStringLiteral("accountList"), QByteArray()).toByteArray();
    if (text.isEmpty()) {
        QFile file(accountListPath());
        CVxMessageLogger().info("config path:%s", file.fileName().toUtf8().constData());
        if (!file.open(QIODevice::ReadOnly))
            return;
        text = file.readAll();
    }
    readAccountList(text, &m_accounts);
}

void CTNDraftManager::saveAccountList()
{
    setSettingValue(QStringLiteral("accountList"), accountListText(m_accounts, QJsonDocument::Compact));
    writeDraftFile(accountListPath(), accountListText(m_accounts, QJsonDocument::Indented));
}

void CTNDraftManager::setDraftInfo(const QString& accountId, const STNDraftInfo& info)
{
    m_accounts[accountId].insert(info.id, info);
    // Saved at once, a new account's first binding included, so that no binding waits for a later save.
    saveAccountList();
}

STNDraftInfo CTNDraftManager::getDraftInfo(const QString& accountId, const QString& draftId) const
{
    return m_accounts.value(accountId).value(draftId);
}

void CTNDraftManager::checkDraftCloudInfo(const STNDraftInfo& info)
{
    QtConcurrent::run(&CTNDraftManager::doCheckDraftCloudInfo, info);
}

void CTNDraftManager::doCheckDraftCloudInfo(const STNDraftInfo& info)
{
    CTNHttpGetEffectManager* network = CTNHttpGetEffectManager::getInstance();
    if (!network->isLoggedIn())
        return;
    STNDraftInfo checked = info;
    if (checked.cloudProid.isEmpty() || !network->getCloudProjectList().contains(checked.cloudProid)) {
        checked.cloudProid.clear();
        checked.cloudProuuid.clear();
    }
    const QString accountId = network->getAccountOnlyId();
    // The account map is the GUI thread's; the manager found there is the one to store into.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [accountId, checked] {
            if (g_instance)
                g_instance->storeCheckedInfo(accountId, checked);
        },
        Qt::QueuedConnection);
}

void CTNDraftManager::storeCheckedInfo(const QString& accountId, const STNDraftInfo& checked)
{
    const STNDraftInfo stored = getDraftInfo(accountId, checked.id);
    const bool complete = !stored.cloudProuuid.isEmpty() && !stored.cloudProid.isEmpty();
    if (!stored.id.isEmpty() && (complete || checked.cloudProuuid.isEmpty()))
        return;
    if (accountId.isEmpty()) {
        CVxMessageLogger().error("TARNELLoger:accountOnlyId is empty!");
        return;
    }
    setDraftInfo(accountId, checked);
}

QMutex& CTNDraftManager::indexLock()
{
    static QMutex lock;
    return lock;
}

void CTNDraftManager::appendDraftIndex(const STNDraftInfo& entry, QList<QPair<QString, QByteArray>>* files)
{
    STNDraftInfo complete = entry;
    if (complete.id.isEmpty())
        complete.id = newDraftId();
    if (complete.modifyTime == 0)
        complete.modifyTime = QDateTime::currentMSecsSinceEpoch();
    QByteArray index;
    QFile file(draftIndexPath());
    if (file.open(QIODevice::ReadOnly))
        index = file.readAll();
    files->append({ file.fileName(), draftIndexWith(index, complete) });
}

bool CTNDraftManager::saveDraftInfo(const QString& name, const QString& id, const QString& supportRatio,
    const QString& defaultRatio, qint64 duration, qint64 modifyTime, qint64 creatTime, const QString& cloudProuuid,
    const QString& cloudProid)
{
    QMutexLocker lock(&indexLock());
    TNDraftFileList files;
    appendDraftIndex(STNDraftInfo { id, name, duration, creatTime, modifyTime, defaultRatio, supportRatio, cloudProuuid,
                         cloudProid },
        &files);
    return writeDraftFiles(files);
}
