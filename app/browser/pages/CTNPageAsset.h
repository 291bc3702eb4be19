#pragma once

#include "CTNBasePagePanel.h"
#include "SResourceInfo.h"
#include "STNAssetItemInfo.h"
#include "STNFootageResInfo.h"
#include "TNMediaProbe.h"
#include "TNOrderedProbes.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class CTNIconItem;
class CTNListWidget;
class CTNResourceListWidget;
class QAbstractButton;
class QAction;
class QButtonGroup;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QStackedWidget;

// The browser's "Asset" tab: the user's media files as tiles after the import tile. Files are
// probed on worker threads; their records and tiles are made here in the order they were asked
// for, whatever order the probes end in. The page hands the draft its footage list and rebuilds
// its tiles from one, and marks the tiles whose files the timeline uses.
//
// Threads: GUI thread only.
class CTNPageAsset : public CTNBasePagePanel {
    Q_OBJECT

public:
    // templateMode: 0 in the browser, 1 in the template edit panel (whose page has no cloud lists).
    CTNPageAsset(int templateMode, QWidget* parent);
    ~CTNPageAsset() override;

    // Probes the file and adds its tile at the front of the media tiles, or at the end when
    // append; a file that cannot be used (the probe's refusal) is not added, and the user is told
    // which and why once the probes end.
    void addAssetItem(const QString& path, bool append);
    // Adds a tile for a saved footage entry, at the end: one that stands for it as for a missing
    // file when the file cannot be used, which is told as for an import, so that the draft keeps
    // the entry.
    void addFootageItem(const STNFootageResInfo& entry);
    // Whether the file has a record or is being probed for one.
    bool containsAsset(const QString& path) const;
    void removeAssetItem(const QString& path);
    void refreshAssetItem(const QString& path);
    // Whether a clip of the main timeline plays the file.
    bool isAssetInTimeline(const QString& path) const;
    // Recounts the use marks from the file paths of all media clips of the timeline (one entry
    // per clip).
    void updateAssetRefCount(const QStringList& paths, bool isAdd);
    void resetAssetRefCount();
    // The draft's footage list: one compact JSON text {"footages": [...]} of the tiles and the
    // cloud resources the project uses, or nothing without any.
    QStringList getAssetList() const;
    // Rebuilds the tiles of a draft's footage list (files that have a tile keep it) and the caches
    // of the cloud resources the project uses.
    void loadAssetList(const QStringList& list);
    // Probes the files of a draft's clips that no tile stands for (a sound of the audio page, a
    // reversed copy), so that one that is there but cannot be used is told with the files of the
    // footage list; they get no tile and no footage entry.
    void checkClipFiles(const QStringList& paths);
    // "local path|cloud address" of every used or reversed cloud resource that has both.
    void getCloudResourcePairs(QStringList& out) const;
    // Every media tile joins the multi-selection.
    void selectAll();
    bool hasPendingProbes() const { return !m_probes.isEmpty(); }
    // The template edit panel's page offers no sound files in its import dialog.
    void setAllowAudioImport(bool allow) { m_allowAudioImport = allow; }
    const QList<STNAssetItemInfo*>& records() const { return m_records; }
    CTNIconItem* importTile() const { return m_importTile; }
    CTNResourceListWidget* myResourceList() const { return m_myList; }
    CTNResourceListWidget* publicResourceList() const { return m_publicList; }

    void showPlayPosition(qint64 position, qint64 duration) override;
    int getPageType() override { return 2; }
    QListWidget* getCurrentListWidget() override;

signals:
    // A tile of a present file was clicked; the record is valid during the emission.
    void assetPreview(const STNAssetItemInfo* info);
    // A tile was relinked to another file; srcPath is the old one.
    void reloadAsset(const STNAssetItemInfo* info, QString srcPath);
    void uploadAsset(QString srcPath);
    // The user added an audio file (the audio page mirrors it).
    void importAudioItem(const QString& path);
    void deleteAudioItem(const QString& path);
    // The last pending probe has given its tile (or none).
    void probesFinished();

public slots:
    // The import dialog; the chosen files are used where they are, or copied into the draft first
    // when the draft copies its media.
    void on_assetImport();
    void on_assetCopyFinished(const QStringList& assetList, const QStringList& failedFiles);
    void on_importFromLocale(const QString& path);
    void on_clearSelected();
    void on_actionTriggered();
    void on_btnClicked(QAbstractButton* button);
    void on_multiItemSelected(bool selected);
    // A timeline picture's cover became known: a picture tile without one takes it.
    void on_setItemCover(const QString& filePath, const QString& coverImage);
    void on_addReverseResItem(const SResourceInfo& resInfo);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void on_itemClicked(QListWidgetItem* item);
    void on_itemSelected(bool selected);

private:
    // Where a probed file comes from: an import, a draft's footage entry or a draft's clip.
    enum class EMediaSource { Import, FootageEntry, Clip };
    struct SMediaRequest {
        STNFootageResInfo entry;
        bool append = false;
        EMediaSource source = EMediaSource::Import;
    };

    void buildSourceButtons();
    void buildTileMenu();
    void deleteSelectedTiles();
    void deleteCurrentTile();
    // Deletes the record of the file; where it was, or -1 when there was none.
    int deleteRecord(const QString& path);
    // Deletes the record and the tile of the row; the list lets go of the tile first.
    void deleteRow(int row);
    void reloadCurrentTile();
    void relinkTile(CTNIconItem* tile, const STNProbedMedia& probed, const QString& path);
    // Why the file at path cannot take the place of the tile's lost one, naming it; empty when it
    // can.
    QString relinkRefusal(const QString& lostPath, const QString& path, const STNProbedMedia& probed) const;
    void uploadSelection();
    void floatImportTileIfAlone();
    void thumbnailWaitingTiles();
    void addProbedFile(const SMediaRequest& request, const STNProbedMedia& probed);
    void addTile(const STNAssetItemInfo& record, bool append);
    // Whether a media tile other than this one shows the file (the first one carries its count).
    bool hasOtherLocalTile(const QString& path, const CTNIconItem* tile) const;
    void makeFloatingImportTile(const QSize& size);
    void copyIntoDraft(const QStringList& files);
    void centreImportTile();

    bool m_allowAudioImport = true;
    CTNListWidget* m_list = nullptr;
    CTNIconItem* m_importTile = nullptr;
    QWidget* m_listContainer = nullptr;
    QStackedWidget* m_sourceStack = nullptr;
    QButtonGroup* m_sourceButtons = nullptr;
    QPushButton* m_localButton = nullptr;
    QPushButton* m_myButton = nullptr;
    // The cloud sources; none in template mode.
    CTNResourceListWidget* m_myList = nullptr;
    CTNResourceListWidget* m_publicList = nullptr;
    QPushButton* m_publicButton = nullptr;
    QMenu* m_tileMenu = nullptr;
    QAction* m_deleteAction = nullptr;
    QAction* m_reloadAction = nullptr;
    QAction* m_uploadAction = nullptr;
    QList<SResourceInfo> m_usedMyResources;
    QList<SResourceInfo> m_usedPublicResources;
    QList<SResourceInfo> m_reversedResources;
    QList<STNAssetItemInfo*> m_records;
    // The timeline's media clips, one entry per clip, as last counted.
    QStringList m_timelinePaths;
    // Video tiles made while files are still probed: their thumbnails are asked for after the last
    // probe, so that decoding does not slow the probes down.
    QList<QPointer<CTNIconItem>> m_thumbnailsWaiting;
    // Why the files probed since the last probe ended were not taken, told when the probes end.
    QStringList m_refusals;
    TNOrderedProbes<SMediaRequest, STNProbedMedia> m_probes;
};
