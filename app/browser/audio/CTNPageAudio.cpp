/*
 * Keeps the page's list of audio files and the bar that previews them. A path from the file
 * dialog, a draft or a refresh is first probed by m_probes; addProbedFile then turns the answer
 * into a record in m_records and a tile in the list. Row 0 holds the import tile, so audio tiles
 * start at row 1. Tiles are found by file path, and a removal takes out both the record and the
 * tile and closes the preview. Imports, deletions and reloads are announced by signals, some of
 * them passed on through the signal station.
 */
#include "CTNPageAudio.h"

#include "CTNBrowserSignalStation.h"
#include "CTNEngineManager.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNListWidgetItemMusic.h"
#include "CTNMsgDialog.h"
#include "CTNMusicPreviewPanel.h"
#include "CTNTimelineWidgetManager.h"
#include "SVxAVFileInfo.h"
#include "TNAppSettings.h"
#include "TNFileDialogs.h"
#include "TNImportStartFolder.h"
#include "TNRefusedFilesMessage.h"
#include "TNResourcePicture.h"
#include "TNTimeTexts.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QSize kAudioTileSlot(180, 80);
const QString kAudioMusicCover = QStringLiteral(":/res/images/common/item_music.png");
const QString kAudioMissingCover = QStringLiteral(":/res/images/common/default_missing.png");
const QString kAudioSelectedColour = QStringLiteral("#4848D8");
// Lengths are kept on a grid of 30 microseconds.
constexpr std::int64_t kDurationGrain = 30;

// Runs a modal message and returns the dialog's result code, QDialog::Accepted when the user
// agrees.
int execMessage(QWidget* parent, const QString& text, bool showCancel)
{
    CTNMsgDialog dialog(QString(), text, parent, showCancel, false);
    // The dialog lives on the stack, so closing it must not delete it.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    dialog.setFixedSize(310, 140);
    return dialog.exec();
}

} // namespace

// The callbacks given to m_probes add the tile for each answer and report through probesFinished.
CTNPageAudio::CTNPageAudio(QWidget* parent)
    : CTNBasePagePanel(parent, 0)
    , m_audioSuffixes { QStringLiteral("aac"), QStringLiteral("m4a"), QStringLiteral("mp3"), QStringLiteral("wma"),
        QStringLiteral("wav") }
    , m_probes(
          this, probeAudioFile,
          [this](const SAudioRequest& request, const STNProbedAudio& probed) { addProbedFile(request, probed); },
          [this] { emit probesFinished(); })
{
    buildStrip();
    auto* column = new QVBoxLayout(getSubContainer());
    column->setContentsMargins(0, 0, 0, 0);
    m_listWidget = new CTNListWidget(getSubContainer());
    initListView(m_listWidget, QListView::IconMode);
    m_previewPanel = new CTNMusicPreviewPanel(getSubContainer());
    m_previewPanel->setFixedHeight(60);
    m_previewPanel->hide();
    column->addWidget(m_listWidget);
    column->addWidget(m_previewPanel);
    createImportTile();

    // A click that comes with no item clears the selection and closes the preview.
    connect(m_listWidget, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!item)
            on_clearSelected();
    });
    connect(m_listWidget, &CTNListWidget::multiItemSelected, this, &CTNPageAudio::on_multiItemSelected);
    // Closing the bar also takes the selection off the tile that was playing.
    connect(m_previewPanel, &CTNMusicPreviewPanel::cancelItemSelected, m_listWidget,
        &CTNListWidget::clearSelectedItemWidget);
    buildMenu();
    m_engineManager = CTNEngineManager::instance();
    setAcceptDrops(true);

    CTNBrowserSignalStation* station = CTNBrowserSignalStation::getInstance();
    connect(this, &CTNPageAudio::uploadAsset, station, &CTNBrowserSignalStation::uploadAsset);
    connect(this, &CTNPageAudio::reloadAsset, station, &CTNBrowserSignalStation::reloadAsset);
}

// The page owns the records. The tiles and the list go with their Qt parents.
CTNPageAudio::~CTNPageAudio()
{
    qDeleteAll(m_records);
}

void CTNPageAudio::buildStrip()
{
    const QList<QPushButton*> buttons = addStripButtons(
        { tr("Music material"), tr("Audio extract") }, QStringLiteral("btn_checkable"), new QButtonGroup(this));
    // The page always shows the one list, that of the extracted sound.
    buttons.last()->setChecked(true);
}

void CTNPageAudio::buildMenu()
{
    // Empty: a right click on empty space shows nothing.
    auto* spaceMenu = new QMenu(this);
    spaceMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    spaceMenu->setAttribute(Qt::WA_TranslucentBackground);
    m_listWidget->setBlankMenu(spaceMenu);
    m_tileMenu = new QMenu(this);
    m_tileMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_tileMenu->setAttribute(Qt::WA_TranslucentBackground);
    const QString texts[] = { tr("Delete"), tr("Reload"), tr("Upload") };
    // The action's value is at once the index into texts, the data read back in on_actionTriggered
    // and the index into m_tileActions. A new action needs its text at the matching place.
    for (int action = kDelete; action <= kUpload; ++action) {
        QAction* entry = m_tileMenu->addAction(texts[action]);
        entry->setData(action);
        connect(entry, &QAction::triggered, this, &CTNPageAudio::on_actionTriggered);
        m_tileActions.append(entry);
    }
    m_tileActions[kUpload]->setVisible(false);
    // A missing file offers Delete and Reload, a present one Delete and the hidden Upload.
    m_listWidget->setItemMenu(m_tileMenu, m_tileActions);
}

// Puts the import tile into row 0. Loops over the audio start at row 1 or rely on musicItemAt,
// which gives null for this tile.
void CTNPageAudio::createImportTile()
{
    auto* item = new QListWidgetItem;
    item->setSizeHint(kAudioTileSlot);
    m_listWidget->insertItem(0, item);
    m_listWidget->setObjectName(QStringLiteral("listWidget_audio"));
    m_importTile = new CTNIconItem(nullptr, STNAssetItemInfo {}, getSubContainer());
    m_importTile->resize(kAudioTileSlot);
    m_importTile->setImportHint(tr("Support get audio from video"));
    m_listWidget->setItemWidget(item, m_importTile);
    // The press clears the selection and closes the preview before the click opens the file
    // dialog.
    connect(m_importTile, &CTNIconItem::itemPressed, this, &CTNPageAudio::on_clearSelected);
    connect(m_importTile, &CTNIconItem::itemClicked, this, &CTNPageAudio::on_assetImport);
}

// Starts the probe and returns at once; the tile appears when the answer comes. Duplicates are not
// checked here, so callers that may pass a known path ask containsAudio first. With silent set, no
// importAudioItem follows.
void CTNPageAudio::addAudioItem(const QString& path, bool silent)
{
    if (path.isEmpty())
        return;
    STNFootageResInfo entry;
    entry.path = path;
    entry.displayName = QFileInfo(path).fileName();
    m_probes.start(path, { entry, false, silent });
}

// A draft's entry keeps its own display name and public path, where a file picked by the user is
// named after its path.
void CTNPageAudio::addFootageItem(const STNFootageResInfo& entry)
{
    m_probes.start(entry.path, { entry, true, false });
}

void CTNPageAudio::addProbedFile(const SAudioRequest& request, const STNProbedAudio& probed)
{
    STNAssetItemInfo record;
    record.filePath = request.entry.path;
    record.fileName = QFileInfo(record.filePath).fileName();
    record.displayName = request.fromFootageList ? request.entry.displayName : record.fileName;
    record.publicPath = request.fromFootageList ? request.entry.publicPath : QString();
    record.type = ITEM_AUDIO;
    record.cover = resourcePicture(kAudioMusicCover);
    // Any file is taken: a video gives the tile of its sound.
    if (probed.readable)
        record.duration = probed.duration / kDurationGrain * kDurationGrain;
    record.durationText = formatTimeHHMMSS(record.duration);
    // A missing file still gets a tile, with its own cover, so that the user can delete it or
    // point it to another file.
    if (probed.missing) {
        record.missing = true;
        record.type = ITEM_IMAGE;
        record.cover = resourcePicture(kAudioMissingCover);
    }
    appendTile(record);
    if (!request.silent)
        emit importAudioItem(record.filePath);
}

// The record is copied to the heap and belongs to m_records until removeAudioInfo or the
// destructor deletes it.
void CTNPageAudio::appendTile(const STNAssetItemInfo& record)
{
    m_records.append(new STNAssetItemInfo(record));
    connectTile(m_listWidget->addMusicItem(kAudioTileSlot, record));
}

// Gives an existing list item a new tile. Qt deletes the widget that was set there before, so
// pointers to the old tile must be dropped first.
void CTNPageAudio::attachTile(QListWidgetItem* item, const STNAssetItemInfo& record)
{
    auto* tile = new CTNListWidgetItemMusic(item, record, m_listWidget);
    m_listWidget->setItemWidget(item, tile);
    connectTile(tile);
}

void CTNPageAudio::connectTile(CTNListWidgetItemMusic* tile)
{
    connect(tile, &CTNBaseItem::itemClicked, this, &CTNPageAudio::on_itemClicked);
    connect(tile, &CTNListWidgetItemMusic::itemSelected, this, &CTNPageAudio::on_itemSelected);
}

// Null for the import tile and for a row outside the list, such as the -1 that currentRow gives
// when nothing is current.
CTNListWidgetItemMusic* CTNPageAudio::musicItemAt(int row) const
{
    QListWidgetItem* item = m_listWidget->item(row);
    return item ? qobject_cast<CTNListWidgetItemMusic*>(m_listWidget->itemWidget(item)) : nullptr;
}

// Gives the first row whose tile has exactly this path, or -1.
int CTNPageAudio::rowOf(const QString& path) const
{
    for (int row = 0; row < m_listWidget->count(); ++row) {
        const CTNListWidgetItemMusic* tile = musicItemAt(row);
        if (tile && tile->itemInfo().filePath == path)
            return row;
    }
    return -1;
}

// Deletes the record and returns the index it had, which relinkTile uses to put the new record in
// the same place. An unknown path also gives 0, so the result does not tell whether something was
// removed.
int CTNPageAudio::removeAudioInfo(const QString& path)
{
    for (int index = 0; index < m_records.size(); ++index) {
        if (m_records[index]->filePath == path) {
            delete m_records.takeAt(index);
            return index;
        }
    }
    return 0;
}

// The row must hold an audio tile, as the tile is used without a check. The path is read and the
// selection dropped while the tile still exists. The preview closes whichever file it is playing.
void CTNPageAudio::removeRow(int row)
{
    removeAudioInfo(musicItemAt(row)->itemInfo().filePath);
    m_listWidget->clearSelectedItemWidget();
    m_listWidget->clearSelection();
    // Deleting the item deletes its tile.
    delete m_listWidget->takeItem(row);
    m_previewPanel->on_btn_preview_close_clicked();
}

void CTNPageAudio::removeAudioItem(const QString& path)
{
    if (path.isEmpty() || m_listWidget->isHidden())
        return;
    const int row = rowOf(path);
    // The path may have a tile, be waiting in m_probes, or neither, so both places are cleared.
    if (row >= 0)
        removeRow(row);
    // A file still probed must not come back as a tile after its removal.
    m_probes.remove(path);
}

// Probes the file again and builds a new tile. It is silent because the file is already known and
// must not be announced as an import.
void CTNPageAudio::refreshAudioItem(const QString& path)
{
    removeAudioItem(path);
    addAudioItem(path, true);
}

// Counts files still being probed too, so choosing a file again before its tile appears does not
// add it twice.
bool CTNPageAudio::containsAudio(const QString& path) const
{
    for (const STNAssetItemInfo* record : m_records)
        if (record->filePath == path)
            return true;
    return m_probes.contains(path);
}

// Writes the tiles from row 1 in list order, followed by the files still being probed. Empty
// without the engine manager.
QStringList CTNPageAudio::audioListJson() const
{
    if (!m_engineManager)
        return {};
    QList<STNFootageResInfo> entries;
    for (int row = 1; row < m_listWidget->count(); ++row) {
        if (const CTNListWidgetItemMusic* tile = musicItemAt(row)) {
            const STNAssetItemInfo record = tile->itemInfo();
            entries.append({ 0, record.filePath, record.publicPath, record.displayName, {}, QStringLiteral("local") });
        }
    }
    // A draft saved while files are probed keeps them.
    for (const SAudioRequest& request : m_probes.requests())
        entries.append({ 0, request.entry.path, request.entry.publicPath, request.entry.displayName, {},
            QStringLiteral("local") });
    return CTNEngineManager::getJsonStrByFootageInfo(entries, true);
}

// Reads entries such as audioListJson writes and probes those the page does not hold yet. A list
// that cannot be read adds nothing.
void CTNPageAudio::addDraftFootages(const QStringList& list)
{
    QList<STNFootageResInfo> entries;
    if (!CTNEngineManager::getFootageInfoByJsonStr(list, entries, false))
        return;
    for (const STNFootageResInfo& entry : entries)
        if (!containsAudio(entry.path))
            addFootageItem(entry);
}

// Relies on Delete being the first action that buildMenu hands to the list.
void CTNPageAudio::deleteSelectedTile()
{
    m_listWidget->triggerFirstItemAction();
}

void CTNPageAudio::selectAll()
{
    m_listWidget->selectAllItems();
}

bool CTNPageAudio::isPreviewOpen() const
{
    return !m_previewPanel->isHidden();
}

QListWidget* CTNPageAudio::getCurrentListWidget()
{
    return m_listWidget;
}

void CTNPageAudio::on_assetImport()
{
    if (m_listWidget->isMultiSelectMode())
        return;
    const QString lastFolder = importStartFolder(QStringLiteral("AudioLastPath"), QStandardPaths::MusicLocation);
    const QStringList chosen = selectFiles(
        tr("Media Files (*.mov *.mp4 *.rmvb *.f4v *.mkv *.m4v *.flv *.avi *.mpg *.aac *.m4a *.wma *.mp3 *.wav)"),
        lastFolder);
    // A cancelled dialog leaves the remembered folder as it was.
    if (chosen.isEmpty())
        return;
    for (const QString& path : chosen)
        if (!containsAudio(path))
            addAudioItem(path, false);
    // The folder of the last chosen file is remembered, even if that file was already on the page.
    setSettingValue(QStringLiteral("AudioLastPath"), QFileInfo(chosen.last()).absolutePath());
}

void CTNPageAudio::on_itemClicked()
{
    auto* tile = qobject_cast<CTNListWidgetItemMusic*>(sender());
    // A click while tiles are gathered into the multi-selection plays nothing.
    if (!tile || m_listWidget->isMultiSelectMode() || m_listWidget->hasMultiSelection())
        return;
    if (CTNTimelineWidgetManager::getInstance()->m_templateEditMode) {
        execMessage(this, tr("preview after exitting template state"), false);
        return;
    }
    const STNAssetItemInfo record = tile->itemInfo();
    // A file without a length has nothing to play; a missing or unreadable one ends here.
    if (record.duration <= 0)
        return;
    m_previewPanel->setFixedHeight(60);
    // Shown before previewAsset, which toggles a bar that is open with the same path. Closing the
    // bar clears its path, so reopening it here still loads the file.
    m_previewPanel->show();
    m_previewPanel->previewAsset(record);
    emit CTNBrowserSignalStation::getInstance()->signalAssetAudioClicked();
}

void CTNPageAudio::on_itemSelected(bool bSelected)
{
    m_listWidget->setStyleSheet(QStringLiteral("QListWidget::item:selected{border:2px solid %1;}")
                                    .arg(bSelected ? kAudioSelectedColour : QStringLiteral("transparent")));
}

// Styles the gathered tiles one by one. The border stays 2 pixels wide in both states and only
// changes colour, so the content of a tile does not shift.
void CTNPageAudio::on_multiItemSelected(bool bSelected)
{
    const QString style = QStringLiteral("QFrame#CTNListWidgetItemMusic{border-radius:4px;border:2px solid %1;}")
                              .arg(bSelected ? kAudioSelectedColour : QStringLiteral("transparent"));
    for (CTNBaseItem* tile : m_listWidget->multiSelectedTiles())
        tile->setStyleSheet(style);
}

// Drops the single selection, the multi-selection and the list's own selection together, then
// closes the preview.
void CTNPageAudio::on_clearSelected()
{
    m_listWidget->clearSelectedItemWidget();
    m_listWidget->clearMultiSelection(false);
    m_listWidget->clearSelection();
    m_previewPanel->on_btn_preview_close_clicked();
}

void CTNPageAudio::on_actionTriggered()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    switch (action->data().toInt()) {
    case kDelete:
        deleteCurrentTile();
        break;
    case kReload:
        reloadCurrentTile();
        break;
    case kUpload:
        for (const QString& path : m_listWidget->selectedFilePaths())
            emit uploadAsset(path);
        break;
    }
}

void CTNPageAudio::deleteCurrentTile()
{
    if (m_listWidget->isHidden())
        return;
    // Gathered tiles take precedence over the current row.
    if (m_listWidget->hasMultiSelection()) {
        deleteSelectedTiles();
        return;
    }
    const int row = m_listWidget->currentRow();
    if (!musicItemAt(row))
        return;
    if (execMessage(this, tr("Are you sure to delete the selected material?"), true) != QDialog::Accepted)
        return;
    // The path is copied because removeRow deletes the tile. The signal follows the removal, so a
    // receiver that asks the page no longer finds that tile.
    const QString path = musicItemAt(row)->itemInfo().filePath;
    removeRow(row);
    emit deleteAudioItem(path);
}

void CTNPageAudio::deleteSelectedTiles()
{
    // Tiles and items gathered out of step: nothing is deleted rather than the wrong files.
    if (m_listWidget->multiSelectedTiles().size() != m_listWidget->multiSelectedItems().size())
        return;
    if (execMessage(this, tr("Are you sure to delete the selected material?"), true) != QDialog::Accepted)
        return;
    // The paths are collected first, since the tiles are gone from the selection after the next
    // step.
    QStringList paths;
    for (const CTNBaseItem* tile : m_listWidget->multiSelectedTiles())
        paths.prepend(tile->itemInfo().filePath);
    // The list lets go of its tiles before they are deleted.
    m_listWidget->clearMultiSelection(true);
    for (const QString& path : paths) {
        // The row is looked up anew for each path because every removal moves the rows below it:
        // with rows 2 and 4 chosen, deleting row 2 makes the other one row 3.
        const int row = rowOf(path);
        if (row >= 0)
            removeRow(row);
        emit deleteAudioItem(path);
    }
}

void CTNPageAudio::reloadCurrentTile()
{
    CTNListWidgetItemMusic* tile = musicItemAt(m_listWidget->currentRow());
    if (!tile)
        return;
    // Gives "*.aac *.m4a *.mp3 *.wma *.wav ", so sound files alone are offered here, while the
    // import also takes videos.
    QString filter;
    for (const QString& suffix : m_audioSuffixes)
        filter += QStringLiteral("*.") + suffix + QLatin1Char(' ');
    const QString chosen = selectFile(QStringLiteral("Media Files (%1)").arg(filter), QStringLiteral("."));
    if (chosen.isEmpty())
        return;
    // The probe keeps off the GUI thread; a tile that goes meanwhile takes the answer with it.
    probeFileOnWorker<STNProbedAudio>(tile, chosen, probeAudioFile,
        [this, tile, chosen](const STNProbedAudio& probed) { relinkTile(tile, probed, chosen); });
}

// Points a tile to another file after the probe. A file that is gone, unreadable or not a sound is
// refused with a message, and the old tile and record stay as they were.
void CTNPageAudio::relinkTile(CTNListWidgetItemMusic* tile, const STNProbedAudio& probed, const QString& path)
{
    if (!probed.readable || probed.avFileType != VxAVFileTypeAudio) {
        const QString name = QFileInfo(path).fileName();
        showRefusedFiles({ probed.missing ? goneFileRefusal(name)
                                          : tr("\"%1\" is not used: it is no sound that this program can read. Choose "
                                               "a sound file that plays in a media player.")
                                                .arg(name) },
            this);
        return;
    }
    // The tile is looked up by its pointer because rows may have moved while the file was probed.
    // If it is no longer in the list, nothing changes.
    QListWidgetItem* item = nullptr;
    for (int row = 1; row < m_listWidget->count() && !item; ++row)
        if (musicItemAt(row) == tile)
            item = m_listWidget->item(row);
    if (!item)
        return;
    STNAssetItemInfo record;
    record.filePath = path;
    record.fileName = QFileInfo(path).fileName();
    record.type = ITEM_AUDIO;
    record.cover = resourcePicture(kAudioMusicCover);
    // Down to a whole frame of 1/30 s.
    const double frame = 1000.0 / 30.0;
    // 1234567 microseconds hold 37 whole frames of 33.33 ms, which gives 1233333. The text below
    // shows whole seconds, here 1.
    record.duration = std::int64_t(int(probed.duration / 1000 / frame) * frame * 1000);
    record.durationText = formatSecondsHHMMSS(int(record.duration / 1000000));

    // The old path is read before attachTile replaces the tile, and is still needed for
    // reloadAsset.
    const QString oldPath = tile->itemInfo().filePath;
    const int index = removeAudioInfo(oldPath);
    // The new record takes the old one's index, so the order of the records stays.
    m_records.insert(index, new STNAssetItemInfo(record));
    // The list lets go of the old tile before the item takes the new one from the new record.
    if (m_listWidget->selectedItemWidget() == tile)
        m_listWidget->clearSelectedItemWidget();
    attachTile(item, record);
    emit importAudioItem(path);
    // The receiver gets a pointer to a record the page owns; it dangles once that record is
    // removed or replaced.
    emit reloadAsset(m_records[index], oldPath);
}

void CTNPageAudio::dragEnterEvent(QDragEnterEvent* event)
{
    acceptDragOverSubContainer(event);
}
