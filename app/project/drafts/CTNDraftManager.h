#pragma once

#include "STNDraftInfo.h"
#include "TNDraftIndex.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>

#include <mutex>

// The local drafts' bindings to cloud projects, per account that logged in on this machine, kept in
// the setting "accountList" and in "/cloudProject/config.json" under the drafts root; the entries
// of the draft index "draftInfo.json"; and the job that checks a draft's binding against the
// server.
//
// Threads: the GUI thread, but for saveDraftInfo (any thread, one write of the index at a time)
// and the check job, which asks the server on a pool thread and stores its result on the GUI
// thread.
class CTNDraftManager : public QObject {
    Q_OBJECT

public:
    static CTNDraftManager* getInstance();
    static void destroyInstance();

    // The stored bindings: the setting when it holds any, else the file.
    void loadAccountList();
    // To the setting, and to the file when it can be written.
    void saveAccountList();
    // Stores the binding under the account and the draft's id, and saves the list.
    void setDraftInfo(const QString& accountId, const STNDraftInfo& info);
    // A default record when the account or the draft is unknown.
    STNDraftInfo getDraftInfo(const QString& accountId, const QString& draftId) const;
    const TNAccountDrafts& accounts() const { return m_accounts; }

    // Starts doCheckDraftCloudInfo with the record on Qt's global thread pool; does not wait.
    void checkDraftCloudInfo(const STNDraftInfo& info);
    // Pool thread: while logged in, a record whose project the server no longer lists loses its
    // cloud ids; the GUI thread then stores it for the logged-in account, unless the account
    // already holds a complete binding for the draft, or the record has no cloud project and the
    // account already has one.
    static void doCheckDraftCloudInfo(const STNDraftInfo& info);

    // Inserts or replaces the draft's entry in "draftInfo.json" (a new upper-case UUID for an empty
    // id, now for a modification time of 0). False when the file cannot be written; it is then as
    // it was.
    static bool saveDraftInfo(const QString& name, const QString& id, const QString& supportRatio,
        const QString& defaultRatio, qint64 duration, qint64 modifyTime, qint64 creatTime, const QString& cloudProuuid,
        const QString& cloudProid);
    // When the draft's entry was made: the time it has (0 for an entry from before the times were
    // kept), now for a draft the index does not list yet. Takes indexLock.
    static qint64 draftCreationTime(const QString& id);
    // Replaces the whole index by these entries, under indexLock. False when the file cannot be
    // written; it is then as it was.
    static bool writeDraftIndex(const QList<STNDraftInfo>& entries);
    // The same for a save that writes the index with its other files: the index's path and its
    // new text are appended to files. The caller holds indexLock from here until the files are
    // written.
    static void appendDraftIndex(const STNDraftInfo& entry, QList<QPair<QString, QByteArray>>* files);
    static std::mutex& indexLock();

    // The index's entries with every draft on disk among them, under indexLock. An index that
    // cannot be read is kept beside it (copied to "draftInfo.json.damaged-<time>", once for one
    // text) and the entries that still read are taken from it; each draft folder that holds a
    // "project.xml" and is not listed then gets an entry of its own (its name that of the time
    // of its document), and the index is written again.
    struct SRepairedIndex {
        QList<STNDraftInfo> entries;
        // Where the index that could not be read was kept; empty when it read, or was not kept.
        QString keptDamaged;
        bool damaged = false;
        // The drafts found on disk that the index did not list.
        QStringList found;
        // False when an index with a change could not be written.
        bool written = true;
    };
    static SRepairedIndex readRepairedDraftIndex();
    // Any thread. Removes the save files that index writes killed before they finished left beside
    // "draftInfo.json"; waits for an index write that runs. The index itself and the copies of an
    // unreadable one stay.
    static void removeIndexSaveLeftovers();

private:
    CTNDraftManager() = default;
    // Step 5 and 6 of the check, on the GUI thread.
    void storeCheckedInfo(const QString& accountId, const STNDraftInfo& checked);

    TNAccountDrafts m_accounts;
};
