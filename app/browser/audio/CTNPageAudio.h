#pragma once

#include "CTNBasePagePanel.h"
#include "STNAssetItemInfo.h"
#include "STNFootageResInfo.h"
#include "TNAudioProbe.h"
#include "TNOrderedProbes.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class CTNEngineManager;
class CTNIconItem;
class CTNListWidget;
class CTNListWidgetItemMusic;
class CTNMusicPreviewPanel;
class QAction;
class QListWidgetItem;
class QMenu;

// The browser's "Audio" tab: the audio files of the project, and the sound of video files, as
// music tiles after the import tile; a click on a tile plays it in the preview bar under the list.
// The page keeps its files in the draft and mirrors the sound files that the media page adds or
// deletes (the browser panel connects the two).
//
// Threads: the page lives on the GUI thread; files are probed on the media probe workers, and their
// tiles are made here in the order they were asked for, whatever order the probes end in.
class CTNPageAudio : public CTNBasePagePanel {
    Q_OBJECT

public:
    explicit CTNPageAudio(QWidget* parent);
    ~CTNPageAudio() override;

    // Probes the file and appends its tile; unless silent, importAudioItem then tells the media page.
    void addAudioItem(const QString& path, bool silent);
    void addFootageItem(const STNFootageResInfo& entry);
    // Without asking: the media page deleted the file (a file still probed gets no tile).
    void removeAudioItem(const QString& path);
    // The file's tile again, at the end, silently.
    void refreshAudioItem(const QString& path);
    // Whether the file has a record or is being probed for one.
    bool containsAudio(const QString& path) const;
    bool hasPendingProbes() const { return !m_probes.isEmpty(); }
    // The draft's audio list, files still probed included: one compact JSON text
    // {"audioFootages": [...]}, or nothing without files.
    QStringList audioListJson() const;
    // Adds the entries of a draft's audio list whose files have no tile yet.
    void addDraftFootages(const QStringList& list);
    bool isPreviewOpen() const;
    // The tile menu's Delete for the selected tile: asks, then deletes.
    void deleteSelectedTile();
    // Every tile in the multi-selection.
    void selectAll();
    CTNMusicPreviewPanel* previewPanel() const { return m_previewPanel; }
    CTNIconItem* importTile() const { return m_importTile; }
    CTNListWidgetItemMusic* musicItemAt(int row) const;
    const QList<STNAssetItemInfo*>& records() const { return m_records; }

    int getPageType() override { return 1; }
    QListWidget* getCurrentListWidget() override;

signals:
    void uploadAsset(QString path);
    void reloadAsset(const STNAssetItemInfo* info, QString srcPath);
    void importAudioItem(QString path);
    void deleteAudioItem(QString path);
    // The last pending probe has given its tile.
    void probesFinished();

public slots:
    void on_itemClicked();
    void on_assetImport();
    void on_itemSelected(bool bSelected);
    // Clears the list's selection and closes the preview.
    void on_clearSelected();
    void on_actionTriggered();
    void on_multiItemSelected(bool bSelected);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    enum ETileAction { kDelete = 0, kReload = 1, kUpload = 2 };
    struct SAudioRequest {
        STNFootageResInfo entry;
        bool fromFootageList = false;
        bool silent = false;
    };

    void buildStrip();
    void buildMenu();
    void createImportTile();
    void addProbedFile(const SAudioRequest& request, const STNProbedAudio& probed);
    void appendTile(const STNAssetItemInfo& record);
    // A tile for the record on the item, in place of the one it had.
    void attachTile(QListWidgetItem* item, const STNAssetItemInfo& record);
    void connectTile(CTNListWidgetItemMusic* tile);
    // The first row whose tile plays the file; -1 for none.
    int rowOf(const QString& path) const;
    void removeRow(int row);
    // Removes the first record of the file; its index, 0 when there is none.
    int removeAudioInfo(const QString& path);
    void deleteCurrentTile();
    void deleteSelectedTiles();
    void reloadCurrentTile();
    void relinkTile(CTNListWidgetItemMusic* tile, const STNProbedAudio& probed, const QString& path);

    CTNListWidget* m_listWidget = nullptr;
    CTNMusicPreviewPanel* m_previewPanel = nullptr;
    CTNIconItem* m_importTile = nullptr;
    QList<STNAssetItemInfo*> m_records;
    const QStringList m_audioSuffixes;
    QPointer<CTNEngineManager> m_engineManager;
    QMenu* m_tileMenu = nullptr;
    QList<QAction*> m_tileActions;
    TNOrderedProbes<SAudioRequest, STNProbedAudio> m_probes;
};
