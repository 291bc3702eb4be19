#pragma once

#include "CTNHttpJobOutputs.h"
#include "CTNHttpProjectOutputs.h"
#include "ETNUPLOADTYPE.h"
#include "SProjectInfo.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QWidget>

class CTNListWidgetHoverScrollbar;
class CTNListWidgetItemDraft;
class CTNLoadWaitingWidget;
class CTNProjectProgressWidget;
class QListWidget;
class QListWidgetItem;
class QTimer;

// The start window's cloud page: the logged-in account's cloud projects, fetched fifteen a page
// as the user scrolls to the bottom and shown newest first as draft tiles, made one per timer
// tick so that a page never stalls the window. Covers come into the cache; projects the server
// still processes after an upload are polled once a second and become tiles when done. Downloads
// into local drafts start from a tile, after asking how, and their progress, like that of the
// server's jobs, shows as rows in the host's download and upload lists, where a row's button
// stops it. A finished download is announced to the host, which records the local draft.
//
// Only UUID-shaped project ids name a cache folder: a deletion skips, and logs, any project whose
// uuid is not one, so that no reply can make it remove anything but that project's own folder.
//
// Topics: CTNCloudDraftList.cpp (pages, tiles, covers), _delete.cpp (deletion, log-out),
// _transfers.cpp (downloads, progress rows, job polling).
//
// Threads: GUI thread only; the download tasks report to it by queued signals.
class CTNCloudDraftList : public QWidget {
    Q_OBJECT

public:
    explicit CTNCloudDraftList(QWidget* parent = nullptr);
    ~CTNCloudDraftList() override;

    // The host's lists (not owned; any may be null).
    void setDownloadList(QListWidget* list) { m_downloadList = list; }
    void setUploadList(QListWidget* list) { m_uploadList = list; }
    void setLocalList(QListWidget* list) { m_localList = list; }
    QListWidget* tileList() const;
    int total() const { return m_total; }

    // The first page again; the tiles shown stay until it arrives.
    void refresh();
    // The first page, unless a project was received already.
    void refreshIfEmpty();
    // Nothing while a page is in flight.
    void requestNextPage();
    // On the server (its answer is not awaited) and in the cache; the host has removed the tiles.
    void deleteCloudDrafts(const QList<SProjectInfo>& projects);
    void removeLocalCloudFolders(const QList<SProjectInfo>& projects);
    CTNListWidgetItemDraft* findCloudTile(const QString& projectId) const;
    // 1: tiles added from now on show their check boxes.
    void setManageMode(int mode) { m_manageMode = mode; }
    // Log-out: every tile, row, job and queued project goes.
    void clearAll();

    // Makes, connects, fills and starts the project's download task; false when there is none.
    bool startDownload(const SProjectInfo& record);
    // The download row: fraction from 0.1 up to 1.1.
    void showDownloadProgress(const SProjectInfo& info, qint64 cur, qint64 total, float fraction);
    // The job row: percent.
    void showUploadProgress(const SProjectInfo& info, qint64 cur, qint64 total, float percent);
    QListWidgetItem* findProgressItem(const QString& projectId, bool isDownload) const;

signals:
    // The list's content changed: total is the project count for the tile list, 0 for the rows.
    void signalupdatelistItemCount(QListWidget* list, int total = 0);
    // A download ended whole; info is the tile's record, with the draft's id.
    void signalCloudProDownLoadFinish(SProjectInfo& info);

private slots:
    void onGet3TProjectsFinish(HTTP::CTNHttpGetCloudTProjectOutput CloudTProject, bool bsuccess);
    void on_cloudlistWidgetItemDeleted(QListWidgetItem* item, int index);
    void on_loadFileFinishFinish(QString taskID, bool bsuccess, QString msg);
    void slotTimerItem();
    void slotBarValueChange(int value);
    void on_listWidgetItemClicked(QListWidgetItem* item, int index);
    void on_itemDownload(QListWidgetItem* item, int index);
    void on_stopDownloadTask(QString proid, bool bisDownload);
    void on_UplpadJobProgress(QString taskid, HTTP::CTNHttpJobProgressOutput progress, QString msg, ETNUPLOADTYPE type);
    void on_DownloadTaskProgress(SProjectInfo info, float progress, qint64 cur, qint64 total);
    void on_DownloadTaskStatu(SProjectInfo info, bool isfailed, bool isfinish, QString msg);

private:
    struct SLocalDraft {
        CTNListWidgetItemDraft* tile = nullptr;
        QListWidgetItem* item = nullptr;
        QString draftId;
        qint64 modifyTime = 0;
    };

    // The cached cover; empty for a uuid that is not one, which must name no path.
    static QString coverPathOf(const SProjectInfo& info);
    void addCloudTile(const SProjectInfo& info);
    void updateCloudTile(const SProjectInfo& info, CTNListWidgetItemDraft* tile);
    void startJob(const SProjectInfo& info);
    void fetchCover(const SProjectInfo& info);
    SLocalDraft findLocalDraft(const QString& uuid) const;
    void stopJobTimer(const QString& projectId);
    // Every tile and what feeds them: their ids, the job timers, the queued and received projects.
    void removeTiles();
    void setLoading(bool loading);
    // Asks how to download the tile's project and starts it; goLocal offers to open a local copy
    // that is current instead.
    void askAndDownload(QListWidgetItem* item, bool goLocal);
    void addProgressItem(const SProjectInfo& info, qint64 cur, qint64 total, bool isDownload, float percent);
    void updateProgressItem(const QString& projectId, qint64 cur, qint64 total, bool isDownload, float percent);
    // Takes the row away from its list and the rows.
    void removeProgressRow(const QString& projectId, bool isDownload);
    QMap<QString, CTNProjectProgressWidget*>& rowsOf(bool isDownload);
    QListWidget* progressListOf(bool isDownload) const;

    CTNListWidgetHoverScrollbar* m_tileList = nullptr;
    QListWidget* m_downloadList = nullptr;
    QListWidget* m_uploadList = nullptr;
    QListWidget* m_localList = nullptr;
    int m_total = 0;
    QMap<QString, CTNProjectProgressWidget*> m_downloadRows;
    QMap<QString, CTNProjectProgressWidget*> m_uploadRows;
    QMap<QString, QTimer*> m_jobTimers;
    QMap<QString, SProjectInfo> m_jobs;
    QStringList m_tileIds;
    QSet<QString> m_receivedIds;
    QList<SProjectInfo> m_queue;
    QTimer* m_tileTimer = nullptr;
    CTNLoadWaitingWidget* m_waiting = nullptr;
    bool m_loading = false;
    int m_page = 0;
    int m_lastScrollMaximum = 0;
    bool m_resetPending = false;
    int m_manageMode = 0;
};
