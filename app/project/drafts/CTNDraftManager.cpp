/*
 * Looks after two separate stores: the cloud bindings of drafts by account, held in a map and
 * saved to the settings and a file, and the draft index, a file that is read anew whenever it is
 * needed. The map belongs to the GUI thread; a cloud check runs on a pool thread with its own copy
 * of a record, and its result returns through CTNCheckedDraftQueue to storeCheckedInfo. The index
 * is guarded by indexLock, which must be held from reading the old text to writing the new one.
 */
#include "CTNDraftManager.h"

#include "CTNCheckedDraftQueue_p.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "TNAppSettings.h"
#include "TNDraftFiles.h"
#include "VxHandOffAnnotations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QtConcurrent>

namespace {

// Made by the first getInstance and used without a lock, so making and destroying it belong to the
// GUI thread, where the check results look it up as well.
CTNDraftManager* g_instance = nullptr;

QString accountListPath()
{
    return CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/cloudProject/config.json");
}

QString draftIndexPath()
{
    return CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/draftInfo.json");
}

// An index that cannot be read is replaced by what could be read of it: the old text stays
// beside it, so that no entry is lost with it; a text kept before is not kept again. Where it lies.
QString keepUnreadableIndex(const QString& path, const QByteArray& text)
{
    const QFileInfo index(path);
    const QDir folder = index.dir();
    for (const QString& name : folder.entryList({ index.fileName() + QStringLiteral(".damaged-*") }, QDir::Files)) {
        QFile earlier(folder.filePath(name));
        // The sizes are compared first, so that only a file of equal length is opened and read.
        if (earlier.size() == text.size() && earlier.open(QIODevice::ReadOnly) && earlier.readAll() == text)
            return earlier.fileName();
    }
    const QString kept = path + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmsszzz"));
    // A copy, not a rename: the index stays in place until a new one is written over it.
    // QFile::copy does not overwrite, so a name already taken ends in the failure branch.
    if (QFile::copy(path, kept)) {
        CVxMessageLogger().error("the draft index cannot be read; it is kept as %s", kept.toUtf8().constData());
        return kept;
    }
    CVxMessageLogger().error("the draft index cannot be read and could not be kept as %s", kept.toUtf8().constData());
    // An empty path tells the caller that there is no kept copy to name.
    return QString();
}

// A draft the index does not list: named by its document's time, which is also its time.
STNDraftInfo foundDraft(const QString& id, const QFileInfo& document)
{
    // Only the id, name and time can be told from the document; all other fields keep their
    // defaults, so the draft has no cloud binding.
    STNDraftInfo draft;
    draft.id = id;
    const QDateTime time = document.lastModified();
    draft.name = QCoreApplication::translate("CTNDraftManager", "Draft of %1")
                     .arg(QLocale().toString(time, QLocale::ShortFormat));
    draft.modifyTime = time.toMSecsSinceEpoch();
    return draft;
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
    // Set to null so that a check result arriving later is dropped and a later getInstance makes a
    // new manager.
    g_instance = nullptr;
}

void CTNDraftManager::loadAccountList()
{
    // Emptied first, so that the list is empty, not stale, when neither source can be read.
    m_accounts.clear();
    // The settings come first and the file is read only when they hold nothing, so a change made
    // to the file alone has no effect while the setting exists.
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
    // The same map goes to both places, compact in the settings and indented in the file.
    setSettingValue(QStringLiteral("accountList"), accountListText(m_accounts, QJsonDocument::Compact));
    writeDraftFile(accountListPath(), accountListText(m_accounts, QJsonDocument::Indented));
}

void CTNDraftManager::setDraftInfo(const QString& accountId, const STNDraftInfo& info)
{
    // The index operator makes the account's entry when there is none, and insert replaces a
    // record with the same id.
    m_accounts[accountId].insert(info.id, info);
    // Saved at once, a new account's first binding included, so that no binding waits for a later save.
    saveAccountList();
}

STNDraftInfo CTNDraftManager::getDraftInfo(const QString& accountId, const QString& draftId) const
{
    // Looks up without adding anything. An unknown account or draft gives a default record, whose
    // empty id storeCheckedInfo takes for "not stored".
    return m_accounts.value(accountId).value(draftId);
}

void CTNDraftManager::checkDraftCloudInfo(const STNDraftInfo& info)
{
    // The results come back to whichever manager there is when they arrive.
    CTNCheckedDraftQueue::instance()->setStore([](const QString& accountId, const STNDraftInfo& checked) {
        if (g_instance)
            g_instance->storeCheckedInfo(accountId, checked);
    });
    // Qt's pool hands the job over under a lock that the thread checker does not see; the job's copy
    // of the record is made here and read by the job alone.
    CVxUnrecordedAccesses handOver;
    // The queue has to exist before this, because post drops a result when there is none. The job
    // takes only the record, not the manager, so the manager may go while it runs.
    QtConcurrent::run(&CTNDraftManager::doCheckDraftCloudInfo, info);
}

void CTNDraftManager::doCheckDraftCloudInfo(const STNDraftInfo& info)
{
    CTNHttpGetEffectManager* network = CTNHttpGetEffectManager::getInstance();
    // Nothing is posted, so the stored binding stays as it is.
    if (!network->isLoggedIn())
        return;
    STNDraftInfo checked = info;
    // A list that did not arrive says nothing of the draft's project: its binding stays.
    QMap<QString, qint64> projects;
    // Three cases: a project missing from a list that arrived loses both ids; with no list the ids
    // stay; a record without a project id also loses its uuid, so that no half binding is passed
    // on.
    const bool listed = network->syncGetCloudProjects(projects);
    if (checked.cloudProid.isEmpty() || (listed && !projects.contains(checked.cloudProid))) {
        checked.cloudProid.clear();
        checked.cloudProuuid.clear();
    }
    // The account map is the GUI thread's.
    CTNCheckedDraftQueue::post(network->getAccountOnlyId(), checked);
}

void CTNDraftManager::storeCheckedInfo(const QString& accountId, const STNDraftInfo& checked)
{
    const STNDraftInfo stored = getDraftInfo(accountId, checked.id);
    const bool complete = !stored.cloudProuuid.isEmpty() && !stored.cloudProid.isEmpty();
    // A draft not stored yet is taken in, even without a binding. A stored one is replaced only
    // when it lacks one of its two ids and the result brings a uuid, so a check that cleared the
    // ids does not erase a stored binding.
    if (!stored.id.isEmpty() && (complete || checked.cloudProuuid.isEmpty()))
        return;
    if (accountId.isEmpty()) {
        CVxMessageLogger().error("TARNELLoger:accountOnlyId is empty!");
        return;
    }
    setDraftInfo(accountId, checked);
}

std::mutex& CTNDraftManager::indexLock()
{
    // Made on first use, which C++ guards against several threads. The mutex is not recursive, so
    // a function that holds it must not call another one here that takes it.
    static std::mutex lock;
    return lock;
}

void CTNDraftManager::removeIndexSaveLeftovers()
{
    // Held so that no index save made under the same lock is in progress while its leftovers are
    // removed.
    std::lock_guard<std::mutex> lock(indexLock());
    const QFileInfo index(draftIndexPath());
    removeSaveLeftovers(index.absolutePath(), [&](const QString& fileName) { return fileName == index.fileName(); });
}

// The caller must hold indexLock until the files are written, as saveDraftInfo does; taking it
// here would block that caller on its own lock. The index itself is not written here: its new text
// only joins the list.
void CTNDraftManager::appendDraftIndex(const STNDraftInfo& entry, QList<QPair<QString, QByteArray>>* files)
{
    STNDraftInfo complete = entry;
    if (complete.id.isEmpty())
        complete.id = newDraftId();
    // A time of 0 counts as not given.
    if (complete.modifyTime == 0)
        complete.modifyTime = QDateTime::currentMSecsSinceEpoch();
    QByteArray index;
    QFile file(draftIndexPath());
    if (file.open(QIODevice::ReadOnly))
        index = file.readAll();
    // A missing or empty file is a fresh start, not damage. An unreadable one is kept aside here,
    // before the caller replaces it.
    if (!index.isEmpty() && !isDraftIndexText(index))
        keepUnreadableIndex(file.fileName(), index);
    files->append({ file.fileName(), draftIndexWith(index, complete) });
}

CTNDraftManager::SRepairedIndex CTNDraftManager::readRepairedDraftIndex()
{
    // Held over the reading, the repair and the writing, so that a draft saved meanwhile by
    // saveDraftInfo is not overwritten with an older list.
    std::lock_guard<std::mutex> lock(indexLock());
    SRepairedIndex repaired;
    const QString path = draftIndexPath();
    QByteArray text;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll();
    repaired.damaged = !text.isEmpty() && !isDraftIndexText(text);
    if (repaired.damaged) {
        repaired.keptDamaged = keepUnreadableIndex(path, text);
        repaired.entries = salvageDraftIndex(text);
    } else {
        repaired.entries = readDraftIndex(text);
    }
    // Collected after the salvage, so that a draft saved from the damaged text is not added a
    // second time from its folder.
    QSet<QString> listed;
    for (const STNDraftInfo& entry : qAsConst(repaired.entries))
        listed.insert(entry.id);
    const QDir root(CTNSDKCommonInterface::getProjectsDir());
    // Sorted by name, so that found drafts are added in the same order on every run.
    for (const QString& id : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QFileInfo document(root.filePath(id) + ratioDocumentName(QString()));
        // A folder counts as a lost draft only with a valid id, no entry yet and its main document
        // present, so other folders beside the drafts are passed over.
        if (!isDraftId(id) || listed.contains(id) || !document.isFile())
            continue;
        CVxMessageLogger().error(
            "the draft %s is on disk but not in the draft index; it is listed again", id.toUtf8().constData());
        repaired.entries.append(foundDraft(id, document));
        repaired.found.append(id);
    }
    // An intact index with nothing to add is not rewritten, and "written" then keeps its initial
    // value; it tells of a failure only together with damage or found drafts.
    if (repaired.damaged || !repaired.found.isEmpty())
        repaired.written = writeDraftFile(path, draftIndexText(repaired.entries));
    return repaired;
}

qint64 CTNDraftManager::draftCreationTime(const QString& id)
{
    std::lock_guard<std::mutex> lock(indexLock());
    QFile file(draftIndexPath());
    if (file.open(QIODevice::ReadOnly))
        for (const STNDraftInfo& entry : readDraftIndex(file.readAll()))
            if (entry.id == id)
                return entry.creatTime;
    // A draft that is not listed, or an index that cannot be opened, counts as created now.
    return QDateTime::currentMSecsSinceEpoch();
}

bool CTNDraftManager::writeDraftIndex(const QList<STNDraftInfo>& entries)
{
    std::lock_guard<std::mutex> lock(indexLock());
    // Replaces the whole file and merges nothing, so entries must be the complete list: a draft
    // left out of it is no longer listed.
    return writeDraftFile(draftIndexPath(), draftIndexText(entries));
}

bool CTNDraftManager::saveDraftInfo(const QString& name, const QString& id, const QString& supportRatio,
    const QString& defaultRatio, qint64 duration, qint64 modifyTime, qint64 creatTime, const QString& cloudProuuid,
    const QString& cloudProid)
{
    // Taken before appendDraftIndex reads the index and held until the write is done, so that two
    // saves cannot both start from the same old text and lose one entry.
    std::lock_guard<std::mutex> lock(indexLock());
    TNDraftFileList files;
    // The values are matched by position, with the id before the name, unlike the parameters; a
    // change to the field order of STNDraftInfo has to be followed here.
    appendDraftIndex(STNDraftInfo { id, name, duration, creatTime, modifyTime, defaultRatio, supportRatio, cloudProuuid,
                         cloudProid, {} },
        &files);
    return writeDraftFiles(files);
}
