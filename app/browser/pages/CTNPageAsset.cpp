/*
 * Turns imported or dropped files and a draft's footage entries into tiles of the local list. Each
 * path goes through m_probes, whose answers return on the GUI thread in request order to
 * addProbedFile, which makes record and tile. m_records owns the records; containsAsset searches
 * it and the waiting probes, so callers that ask it first do not probe a file twice. In a filled
 * list row 0 is the import tile and media start at row 1. Use counts come from the timeline's clip
 * paths, and getAssetList gathers tiles, waiting requests and cloud resources for the draft.
 */
#include "CTNPageAsset.h"

#include "CTNAudioClip.h"
#include "CTNAudioTrack.h"
#include "CTNBrowserSignalStation.h"
#include "CTNCopyFileThd.h"
#include "CTNCopyProgressDialog.h"
#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNMsgDialog.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CTNReminderWidget.h"
#include "CTNResourceListWidget.h"
#include "CVxMessageLogger.h"
#include "TNAppSettings.h"
#include "TNImportStartFolder.h"
#include "TNDraftFiles.h"
#include "TNFileDialogs.h"
#include "TNMediaProbe.h"
#include "TNMissingMedia.h"
#include "TNRefusedFilesMessage.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

const QSize kTileSlot(130, 100);
// The import tile has the larger size on a new page and the smaller one when it floats again after
// the last media tile was deleted.
const QSize kFirstImportTile(210, 130);
const QSize kLaterImportTile(140, 102);
const QString kSelectedColour = QStringLiteral("#4848D8");
const QString kUnselectedColour = QStringLiteral("transparent");
// These two strings go out as the resType of footage entries and are matched against the resType
// of resources in loadAssetList, so one side cannot be changed without the other.
const QString kMyResources = QStringLiteral("myRes");
const QString kPublicResources = QStringLiteral("publicRes");
// The tile menu's actions, told apart by their data.
enum EAssetAction { kDeleteAction = 3, kReloadAction = 4, kUploadAction = 5 };

// The files a tile can be relinked to: videos, then pictures, then sounds.
const QString kRelinkFilter = QStringLiteral("Media Files (*.mov *.mp4 *.avi *.m4v *.mkv *.mpg *.f4v *.flv *.rmvb *.gif "
                                             "*.jpg *.png *.jpeg *.bmp *.aac *.m4a *.mp3 *.wma *.wav *.ogg )");

// A cloud resource as a footage entry: the playlist's name, marked as cloud media when it has an
// address.
STNFootageResInfo footageOfResource(const SResourceInfo& resource, const QString& kind)
{
    STNFootageResInfo footage;
    footage.path = resource.filePath;
    footage.publicPath = resource.url;
    footage.displayName = resource.title + QStringLiteral(".m3u8");
    footage.resType = resource.url.isEmpty() ? QStringLiteral("local") : kind;
    return footage;
}

// The media tiles behind the list's first row.
QList<CTNIconItem*> mediaTiles(const CTNListWidget* list)
{
    // Starting at 1 skips the import tile; a list that is empty or holds that tile alone gives an
    // empty result.
    QList<CTNIconItem*> tiles;
    for (int i = 1; i < list->count(); ++i)
        if (CTNIconItem* tile = list->iconItemAt(i))
            tiles.append(tile);
    return tiles;
}

// The media tiles of a cloud list (none in template mode, where the page has no cloud lists).
QList<CTNIconItem*> cloudTiles(const CTNResourceListWidget* list)
{
    return list ? mediaTiles(list->grid()) : QList<CTNIconItem*>();
}

// The draft's entries of one cloud source: the listed resources on the timeline, or, when none
// is listed there, those the draft used when it was opened.
void appendCloudFootages(QList<STNFootageResInfo>& footages, const CTNResourceListWidget* list,
    const QList<SResourceInfo>& used, const QString& kind)
{
    bool listed = false;
    for (const CTNIconItem* tile : cloudTiles(list)) {
        if (tile->addedCount() <= 0)
            continue;
        const STNAssetItemInfo& info = tile->assetInfo();
        // An entry without a public address is written as "local" even though it stands in a cloud
        // list.
        footages.append({ 0, info.filePath, info.publicPath, info.displayName, {},
            info.publicPath.isEmpty() ? QStringLiteral("local") : kind });
        listed = true;
    }
    if (listed)
        return;
    // Reached when the list is null, not loaded yet, or has no resource in use. Without this
    // fallback, saving a draft whose cloud list was never opened would drop its cloud entries.
    for (const SResourceInfo& resource : used)
        footages.append(footageOfResource(resource, kind));
}

// Counts a clip of the file on the first tile of the cloud list that plays it; whether one did.
bool countOnCloudTile(CTNResourceListWidget* list, QList<SResourceInfo>& used, const QString& kind,
    const QString& path, bool isAdd)
{
    for (CTNIconItem* tile : cloudTiles(list)) {
        if (tile->itemInfo().filePath != path)
            continue;
        tile->changeAddedCount(isAdd);
        // The kind is stamped on the tile's resource before the copy is cached, so that the cached
        // copy carries it too.
        tile->resourceInfo().resType = kind;
        used.append(tile->resourceInfo());
        return true;
    }
    return false;
}

// Every media clip of the timeline: the user's video tracks (track 0 holds the background) and
// every audio track.
QStringList clipPathsOf(const CTNTimeline& timeline)
{
    QStringList paths;
    // One path is added per clip, so a file used by three clips appears three times. A null track
    // is passed over by the loop condition, and clips of other classes are left out.
    for (int track = 1; track < timeline.getVideoTrackCount(); ++track) {
        const CTNVideoTrack* videoTrack = timeline.getVideoTrackByIndex(track);
        for (int clip = 0; videoTrack && clip < videoTrack->getClipCount(); ++clip)
            if (const auto* video = qobject_cast<CTNVideoClip*>(videoTrack->getClipByIndex(clip)))
                paths.append(video->getFilePath());
    }
    for (int track = 0; track < timeline.getAudioTrackCount(); ++track) {
        const CTNAudioTrack* audioTrack = timeline.getAudioTrackByIndex(track);
        for (int clip = 0; audioTrack && clip < audioTrack->getClipCount(); ++clip)
            if (const auto* audio = qobject_cast<CTNAudioClip*>(audioTrack->getClipByIndex(clip)))
                paths.append(audio->getFilePath());
    }
    return paths;
}

} // namespace

// The order of the steps counts: the import tile and the tile menu both use m_list, so they are
// built after it. The probe callbacks capture the page, which is also the owner whose deletion
// silences them.
CTNPageAsset::CTNPageAsset(int, QWidget* parent)
    : CTNBasePagePanel(parent, 0)
    , m_probes(
          this, probeMediaFile,
          [this](const SMediaRequest& request, const STNProbedMedia& probed) { addProbedFile(request, probed); },
          [this] {
              // Runs when the last waiting answer has been taken, or when a removal leaves none
              // waiting. The refusals are moved out of the member before the message is shown, so
              // files probed later start a new collection.
              thumbnailWaitingTiles();
              emit probesFinished();
              // Once for all the files of the import or the draft, when the last probe is in.
              showRefusedFiles(std::exchange(m_refusals, {}), this);
          })
{
    setAcceptDrops(true);
    buildSourceButtons();
    m_listContainer = new QWidget(getSubContainer());
    auto* listLayout = new QHBoxLayout(m_listContainer);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new CTNListWidget(m_listContainer);
    m_list->setObjectName(QStringLiteral("listWidget_asset"));
    initListView(m_list, QListView::IconMode);
    listLayout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, &CTNPageAsset::on_itemClicked);
    connect(m_list, &CTNListWidget::multiItemSelected, this, &CTNPageAsset::on_multiItemSelected);
    // The cloud lists follow the local one in the stack; their buttons stay hidden, so that only
    // "Local" shows.
    m_sourceStack = new QStackedWidget(getSubContainer());
    m_sourceStack->addWidget(m_listContainer);
    const CTNTimelineWidgetManager* timelines = CTNTimelineWidgetManager::getInstance();
    // In template mode both cloud lists stay null, which is why cloudTiles, resetAssetRefCount and
    // on_btnClicked test for it. Without a timeline manager they are made.
    if (!timelines || !timelines->m_templateEditMode) {
        m_myList = new CTNResourceListWidget(0, m_sourceStack);
        m_publicList = new CTNResourceListWidget(1, m_sourceStack);
        m_sourceStack->addWidget(m_myList);
        m_sourceStack->addWidget(m_publicList);
    }
    auto* containerLayout = new QHBoxLayout(getSubContainer());
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->addWidget(m_sourceStack);
    makeFloatingImportTile(kFirstImportTile);
    buildTileMenu();

    CTNBrowserSignalStation* station = CTNBrowserSignalStation::getInstance();
    connect(this, &CTNPageAsset::assetPreview, station, &CTNBrowserSignalStation::assetPreview);
    connect(this, &CTNPageAsset::reloadAsset, station, &CTNBrowserSignalStation::reloadAsset);
    connect(this, &CTNPageAsset::uploadAsset, station, &CTNBrowserSignalStation::uploadAsset);
    if (CTNTimelineWidgetManager* timeline = CTNTimelineWidgetManager::getInstance())
        connect(timeline, &CTNTimelineWidgetManager::signal_updateBrowserItemCoverImage, this, &CTNPageAsset::on_setItemCover);
    connect(CTNHttpGetEffectManager::getInstance(), &CTNHttpGetEffectManager::signalResetFootageInfoAfterReverse, this,
        &CTNPageAsset::on_addReverseResItem);
}

void CTNPageAsset::buildSourceButtons()
{
    auto* row = new QHBoxLayout(getNavigationWidget());
    row->setContentsMargins(0, 0, 0, 0);
    m_sourceButtons = new QButtonGroup(this);
    m_sourceButtons->setExclusive(true);
    const auto makeButton = [this, row](const QString& text) {
        auto* button = new QPushButton(text, getNavigationWidget());
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("btn_checkable"));
        button->setFixedSize(80, 40);
        m_sourceButtons->addButton(button);
        row->addWidget(button);
        return button;
    };
    m_localButton = makeButton(tr("Local"));
    m_myButton = makeButton(tr("my resource"));
    m_publicButton = makeButton(tr("publicResource"));
    row->addStretch();
    m_localButton->setChecked(true);
    m_myButton->hide();
    m_publicButton->hide();
    // In Qt 5 buttonClicked is overloaded for the button and for its id; the cast picks the one
    // that hands on_btnClicked the button to compare.
    connect(m_sourceButtons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this, &CTNPageAsset::on_btnClicked);
}

void CTNPageAsset::buildTileMenu()
{
    m_tileMenu = new QMenu(this);
    m_tileMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_tileMenu->setAttribute(Qt::WA_TranslucentBackground);
    const auto makeAction = [this](const QString& text, EAssetAction code) {
        auto* action = new QAction(text, m_tileMenu);
        // All the actions share one slot, which finds out through sender() and this number what it
        // has to do.
        action->setData(int(code));
        connect(action, &QAction::triggered, this, &CTNPageAsset::on_actionTriggered);
        return action;
    };
    m_deleteAction = makeAction(tr("Delete"), kDeleteAction);
    m_reloadAction = makeAction(tr("Reload"), kReloadAction);
    m_uploadAction = makeAction(tr("Upload"), kUploadAction);
    // Uploading to the cloud is not offered yet.
    m_uploadAction->setVisible(false);
    m_list->setItemMenu(m_tileMenu, { m_deleteAction, m_reloadAction, m_uploadAction });
}

CTNPageAsset::~CTNPageAsset()
{
    // The records have no Qt parent, so the page frees them itself; the tiles and lists go with
    // their parent widgets.
    qDeleteAll(m_records);
}

// Needs m_list, which centreImportTile asks for its count. The tile is a child of the
// sub-container and raised, so it lies over the empty list until addTile moves it into row 0.
void CTNPageAsset::makeFloatingImportTile(const QSize& size)
{
    m_importTile = new CTNIconItem(nullptr, STNAssetItemInfo {}, getSubContainer());
    m_importTile->resize(size);
    connect(m_importTile, &CTNIconItem::itemPressed, this, &CTNPageAsset::on_clearSelected);
    connect(m_importTile, &CTNIconItem::itemClicked, this, &CTNPageAsset::on_assetImport);
    m_importTile->show();
    m_importTile->raise();
    centreImportTile();
}

void CTNPageAsset::centreImportTile()
{
    // Once the list has rows the import tile is placed by the list and must not be moved by hand.
    if (m_list->count() != 0 || !m_importTile)
        return;
    const QSize room = getSubContainer()->size();
    // In a room of 800 by 500 the first tile, 210 by 130, goes to (295, 185).
    m_importTile->move((room.width() - m_importTile->width()) / 2, (room.height() - m_importTile->height()) / 2);
}

void CTNPageAsset::resizeEvent(QResizeEvent* event)
{
    CTNBasePagePanel::resizeEvent(event);
    centreImportTile();
}

// Only starts the probe; the tile appears when the answer is taken. It does not ask containsAsset,
// so callers that want no second tile of a file must do so first.
void CTNPageAsset::addAssetItem(const QString& path, bool append)
{
    if (path.isEmpty())
        return;
    STNFootageResInfo entry;
    entry.path = path;
    entry.displayName = QFileInfo(path).fileName();
    m_probes.start(path, { entry, append, EMediaSource::Import });
}

void CTNPageAsset::addFootageItem(const STNFootageResInfo& entry)
{
    if (entry.path.isEmpty())
        return;
    // The whole entry travels with the request, because its public path and display name cannot be
    // got from the file and are put on the record once the probe has answered.
    m_probes.start(entry.path, { entry, true, EMediaSource::FootageEntry });
}

// Probes files that the timeline plays but the page has no tile for. Their answers can add a
// refusal to the message, and never a tile.
void CTNPageAsset::checkClipFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        // A file that is gone is the editor's to tell.
        if (path.isEmpty() || containsAsset(path) || !QFileInfo::exists(path))
            continue;
        STNFootageResInfo entry;
        entry.path = path;
        m_probes.start(path, { entry, true, EMediaSource::Clip });
    }
}

void CTNPageAsset::thumbnailWaitingTiles()
{
    // A tile may have been deleted while it waited; the QPointer is then null and is passed over.
    for (const QPointer<CTNIconItem>& tile : qAsConst(m_thumbnailsWaiting))
        if (tile)
            tile->requestThumbnail();
    m_thumbnailsWaiting.clear();
}

// Hears each answer in the order of the requests. What becomes of it depends on the source: a
// refused import and any clip check end here, while a footage entry gets a tile whatever the probe
// found.
void CTNPageAsset::addProbedFile(const SMediaRequest& request, const STNProbedMedia& probed)
{
    if (!probed.refusal.isEmpty()) {
        m_refusals.append(probed.refusal);
        CVxMessageLogger().error(
            "not used: %s: %s", request.entry.path.toUtf8().constData(), probed.refusal.toUtf8().constData());
    }
    // A draft's entry keeps a tile, which stands for a refused file as for a missing one, so that
    // the draft keeps the entry and the file can be reloaded.
    const bool refusedImport = request.source == EMediaSource::Import && !probed.refusal.isEmpty();
    if (refusedImport || request.source == EMediaSource::Clip)
        return;
    auto* record = new STNAssetItemInfo(toRecord(probed, request.entry.path));
    // toRecord knows just the file, so a draft's own address and name replace what it set.
    if (request.source == EMediaSource::FootageEntry) {
        record->publicPath = request.entry.publicPath;
        record->displayName = request.entry.displayName;
    }
    // m_records takes ownership here; from now on deleteRecord or the destructor frees the record.
    m_records.append(record);
    addTile(*record, request.append);
    // append is false for what the user brings in and true for draft entries and refreshed files,
    // so a sound is announced once, at its import, and not again when its draft is loaded.
    if (record->type == ITEM_AUDIO && !request.append)
        emit importAudioItem(record->filePath);
}

void CTNPageAsset::addTile(const STNAssetItemInfo& record, bool append)
{
    // The first media tile also brings the import tile into the list as row 0, which setItemWidget
    // takes over from the sub-container. Every loop that starts at row 1 relies on this.
    if (m_list->count() == 0) {
        auto* importItem = new QListWidgetItem(m_list);
        importItem->setSizeHint(kTileSlot);
        m_list->setItemWidget(importItem, m_importTile);
    }
    // A request leaves the queue before its answer is handed over, so only the last one sees it
    // empty. Of three files probed together, the first two tiles go to m_thumbnailsWaiting and the
    // third is made with its thumbnail asked for; the other two are served when the queue reports
    // its end.
    const bool thumbnailNow = m_probes.isEmpty();
    CTNIconItem* tile = m_list->addIconItem(kTileSlot, record, true, !append, thumbnailNow);
    if (!thumbnailNow)
        m_thumbnailsWaiting.append(tile);
    connect(tile, &CTNIconItem::itemSelected, this, &CTNPageAsset::on_itemSelected);
    // A draft's clips are counted before its probes end: a tile made later takes its file's count.
    const int uses = m_timelinePaths.count(record.filePath);
    // A path is listed once per clip, so a file with three clips raises the count three times. If
    // another tile has the same file, this one stays at 0, because updateAssetRefCount counts on
    // one tile per path as well.
    if (uses > 0 && !hasOtherLocalTile(record.filePath, tile))
        for (int use = 0; use < uses; ++use)
            tile->changeAddedCount(true);
}

// The tile itself is already in the list when this is asked, so it has to be left out of the
// search.
bool CTNPageAsset::hasOtherLocalTile(const QString& path, const CTNIconItem* tile) const
{
    const QList<CTNIconItem*> tiles = mediaTiles(m_list);
    return std::any_of(tiles.begin(), tiles.end(),
        [&](const CTNIconItem* other) { return other != tile && other->itemInfo().filePath == path; });
}

// Waiting probes count as present. Without them a file named twice in one import would get two
// tiles, as its first record does not exist until its probe is taken.
bool CTNPageAsset::containsAsset(const QString& path) const
{
    for (const STNAssetItemInfo* record : m_records)
        if (record->filePath == path)
            return true;
    return m_probes.contains(path);
}

// Removes the first tile of the path and any probe of it that still waits. A path that has only a
// waiting probe has no row, and the method ends after dropping the probe.
void CTNPageAsset::removeAssetItem(const QString& path)
{
    if (path.isEmpty())
        return;
    int row = -1;
    for (int i = 1; i < m_list->count() && row < 0; ++i) {
        const CTNIconItem* tile = m_list->iconItemAt(i);
        if (tile && QString::localeAwareCompare(tile->itemInfo().filePath, path) == 0)
            row = i;
    }
    // A file still probed must not come back as a tile after its removal.
    m_probes.remove(path);
    if (row < 0)
        return;
    deleteRow(row);
    floatImportTileIfAlone();
}

// Frees the first record of the path and returns the index it had, or -1 when there is none;
// relinkTile puts the new record at that index.
int CTNPageAsset::deleteRecord(const QString& path)
{
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i)->filePath == path) {
            delete m_records.takeAt(i);
            return i;
        }
    }
    return -1;
}

// The row must hold a media tile, not the import tile. The record goes first, since its path is
// read from the tile that takeItem removes.
void CTNPageAsset::deleteRow(int row)
{
    deleteRecord(m_list->iconItemAt(row)->itemInfo().filePath);
    // The list must not keep the tile it is about to lose as its selection.
    m_list->clearSelectedItemWidget();
    delete m_list->takeItem(row);
}

void CTNPageAsset::floatImportTileIfAlone()
{
    // A count of 1 means that only the import tile's row is left; with 0 rows that tile floats
    // already.
    if (m_list->count() != 1)
        return;
    // The import tile goes with the list's items and floats again; the page's size changes back
    // and forth so that the layout settles before the tile is centred.
    m_list->clear();
    // Both resizes reach centreImportTile through resizeEvent while the list is empty. The null
    // pointer stops it there; otherwise it would move the tile that went with the list's items.
    m_importTile = nullptr;
    resize(width() - 1, height() - 1);
    resize(width() + 1, height() + 1);
    makeFloatingImportTile(kLaterImportTile);
}

void CTNPageAsset::refreshAssetItem(const QString& path)
{
    if (path.isEmpty())
        return;
    // The removal has to come first, as addAssetItem would otherwise add a second tile beside the
    // old one. Passing true keeps a refreshed sound from being announced as a new import.
    removeAssetItem(path);
    addAssetItem(path, true);
}

// Looks at the timeline as it is now rather than at m_timelinePaths, which holds the paths of the
// last count. Without an engine or a timeline the answer is false.
bool CTNPageAsset::isAssetInTimeline(const QString& path) const
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QSharedPointer<CTNTimeline> timeline = bridge ? bridge->getMainTimeline() : nullptr;
    return timeline && clipPathsOf(*timeline).contains(path);
}

void CTNPageAsset::resetAssetRefCount()
{
    const QList<CTNIconItem*> tiles = mediaTiles(m_list) + cloudTiles(m_myList) + cloudTiles(m_publicList);
    m_timelinePaths.clear();
    // The count is stepped down until it reaches 0, whatever it was, so that a new count starts
    // from nothing on every tile, local and cloud.
    for (CTNIconItem* tile : tiles)
        while (tile->addedCount() > 0)
            tile->changeAddedCount(false);
    // The used caches are counted again from the tiles of a list that shows resources.
    if (m_myList && m_myList->grid()->count() > 1)
        m_usedMyResources.clear();
    if (m_publicList && m_publicList->grid()->count() > 1)
        m_usedPublicResources.clear();
}

// Counts anew from the whole list of clip paths instead of adjusting the old counts. With the
// paths a, a, b and true, the tile of a ends at 2 and that of b at 1.
void CTNPageAsset::updateAssetRefCount(const QStringList& paths, bool isAdd)
{
    resetAssetRefCount();
    // Kept for the tiles still to come: addTile looks here for the uses of a file whose probe ends
    // after this count. It is set after the reset, which clears it.
    if (isAdd)
        m_timelinePaths = paths;
    const QList<CTNIconItem*> localTiles = mediaTiles(m_list);
    for (const QString& path : paths) {
        // Each clip is counted in one place only: the first local tile of its path, else the first
        // tile of the user's cloud list, else one of the public list.
        const auto local = std::find_if(localTiles.begin(), localTiles.end(),
            [&path](const CTNIconItem* tile) { return tile->itemInfo().filePath == path; });
        if (local != localTiles.end())
            (*local)->changeAddedCount(isAdd);
        else if (!countOnCloudTile(m_myList, m_usedMyResources, kMyResources, path, isAdd))
            countOnCloudTile(m_publicList, m_usedPublicResources, kPublicResources, path, isAdd);
    }
}

// Gathers the footage in a fixed order: local tiles, requests still being probed, the two cloud
// sources, then reversed resources. With no engine or nothing to save the result is an empty list.
QStringList CTNPageAsset::getAssetList() const
{
    if (!CTNEngineManager::instance())
        return {};
    QList<STNFootageResInfo> footages;
    for (const CTNIconItem* tile : mediaTiles(m_list)) {
        const STNAssetItemInfo& info = tile->assetInfo();
        STNFootageResInfo footage;
        footage.path = info.filePath;
        footage.publicPath = info.publicPath;
        footage.displayName = info.displayName;
        footages.append(footage);
    }
    // A draft saved while its files are probed, as an auto-save soon after it opens, keeps them.
    for (const SMediaRequest& request : m_probes.requests()) {
        // A clip check stands for no entry of the page, so it must not become one by being saved.
        if (request.source == EMediaSource::Clip)
            continue;
        STNFootageResInfo footage;
        footage.path = request.entry.path;
        footage.publicPath = request.entry.publicPath;
        footage.displayName = request.entry.displayName;
        footages.append(footage);
    }
    appendCloudFootages(footages, m_myList, m_usedMyResources, kMyResources);
    appendCloudFootages(footages, m_publicList, m_usedPublicResources, kPublicResources);
    for (const SResourceInfo& resource : m_reversedResources) {
        STNFootageResInfo footage;
        footage.path = resource.filePath;
        if (!resource.url.isEmpty()) {
            footage.publicPath = resource.url;
            footage.resType = resource.resType;
        }
        // A reversed resource without a title is named after its file: "/a/b.mp4" gives "b.mp4",
        // while the title "b" gives "b.m3u8".
        footage.displayName = resource.title.isEmpty() ? QFileInfo(resource.filePath).fileName()
                                                       : resource.title + QStringLiteral(".m3u8");
        footages.append(footage);
    }
    if (footages.isEmpty())
        return {};
    return CTNEngineManager::getJsonStrByFootageInfo(footages, false);
}

// Starts a probe for each entry of the draft and returns before any has ended. When the list
// cannot be read or is empty, the caches of used resources keep what they had.
void CTNPageAsset::loadAssetList(const QStringList& list)
{
    QList<STNFootageResInfo> entries;
    if (!CTNEngineManager::getFootageInfoByJsonStr(list, entries, true) || entries.isEmpty())
        return;
    // Each started probe is found by containsAsset at once, so an entry that repeats an earlier
    // path is skipped.
    for (const STNFootageResInfo& entry : entries)
        if (!containsAsset(entry.path))
            addFootageItem(entry);
    m_usedMyResources.clear();
    m_usedPublicResources.clear();
    // The cloud resources the draft uses come from the effect manager, sorted by their kind; those
    // of any other kind are left out.
    for (const SResourceInfo& resource : CTNHttpGetEffectManager::getInstance()->resources()) {
        if (resource.resType == kMyResources)
            m_usedMyResources.append(resource);
        else if (resource.resType == kPublicResources)
            m_usedPublicResources.append(resource);
    }
}

void CTNPageAsset::getCloudResourcePairs(QStringList& out) const
{
    out.clear();
    // A resource gets a line of the form file|address only when it has both, so a purely local one
    // is left out.
    for (const QList<SResourceInfo>* resources : { &m_usedMyResources, &m_usedPublicResources, &m_reversedResources })
        for (const SResourceInfo& resource : *resources)
            if (!resource.filePath.isEmpty() && !resource.url.isEmpty())
                out.append(resource.filePath + QLatin1Char('|') + resource.url);
}

void CTNPageAsset::on_addReverseResItem(const SResourceInfo& resInfo)
{
    // The same id or the same path is enough to count as known, so a resource reported again is
    // kept once.
    for (const SResourceInfo& known : qAsConst(m_reversedResources))
        if (known.id == resInfo.id || QString::localeAwareCompare(known.filePath, resInfo.filePath) == 0)
            return;
    m_reversedResources.append(resInfo);
}

void CTNPageAsset::selectAll()
{
    m_list->selectAllItems();
}

void CTNPageAsset::showPlayPosition(qint64 position, qint64 duration)
{
    // A current item can be unselected, in which case no position is drawn.
    QListWidgetItem* current = m_list->currentItem();
    auto* tile = current ? qobject_cast<CTNIconItem*>(m_list->itemWidget(current)) : nullptr;
    if (tile && current->isSelected())
        tile->showPreviewPosition(position, duration);
}

QListWidget* CTNPageAsset::getCurrentListWidget()
{
    return m_list;
}

void CTNPageAsset::on_itemClicked(QListWidgetItem* item)
{
    // While several tiles are being selected a click belongs to the selection and must not start a
    // preview.
    if (m_list->isMultiSelectMode())
        return;
    auto* tile = qobject_cast<CTNIconItem*>(m_list->itemWidget(item));
    if (!tile || tile == m_importTile)
        return;
    // The signal carries the address of this local copy, which is gone after the slot returns. A
    // receiver has to finish with it, or copy it, during the emit.
    const STNAssetItemInfo info = tile->itemInfo();
    if (!info.missing)
        emit assetPreview(&info);
}

void CTNPageAsset::on_itemSelected(bool selected)
{
    // The border is drawn by the list for its selected item, so the style is set on the list and
    // turned transparent rather than removed when the selection ends.
    m_list->setStyleSheet(QStringLiteral("QListWidget::item:selected{border:2px solid %1;}")
                              .arg(selected ? kSelectedColour : kUnselectedColour));
}

void CTNPageAsset::on_multiItemSelected(bool selected)
{
    if (!m_list->hasMultiSelection())
        return;
    // The rule names the tile's own frame by its object name, so child widgets inside the tile get
    // no border.
    const QString style = QStringLiteral("QFrame#TNIconItem{border-radius:4px;border:2px solid %1;}")
                              .arg(selected ? kSelectedColour : kUnselectedColour);
    for (CTNBaseItem* tile : m_list->multiSelectedTiles())
        tile->setStyleSheet(style);
}

// Called when the import tile is pressed: both the single and the multiple selection end before an
// import begins.
void CTNPageAsset::on_clearSelected()
{
    m_list->clearSelectedItemWidget();
    m_list->clearMultiSelection(false);
}

void CTNPageAsset::on_setItemCover(const QString& filePath, const QString& coverImage)
{
    if (filePath.isEmpty() || coverImage.isEmpty() || m_list->count() == 0)
        return;
    for (int row = 1; row < m_list->count(); ++row) {
        CTNIconItem* tile = m_list->iconItemAt(row);
        // Only a picture tile without a cover takes the image, so a cover that is already set
        // stays. The first match ends the search.
        if (tile && tile->itemType() == ITEM_IMAGE && tile->coverPath().isEmpty()
            && QString::localeAwareCompare(tile->assetInfo().filePath, filePath) == 0) {
            tile->setCoverFile(coverImage);
            return;
        }
    }
}

// Shows the source that belongs to the clicked button. A cloud button does nothing when its list
// was not made, as in template mode.
void CTNPageAsset::on_btnClicked(QAbstractButton* button)
{
    if (button == m_localButton) {
        m_sourceStack->setCurrentWidget(m_listContainer);
        if (m_importTile)
            m_importTile->show();
        return;
    }
    const bool mine = button == m_myButton;
    CTNResourceListWidget* list = mine ? m_myList : m_publicList;
    if (!list || (!mine && button != m_publicButton))
        return;
    // While the local list is empty the import tile floats over the whole sub-container and would
    // cover the cloud list.
    if (m_importTile)
        m_importTile->hide();
    m_sourceStack->setCurrentWidget(list);
    list->loadIfEmpty();
    QStringList used;
    for (const SResourceInfo& resource : mine ? m_usedMyResources : m_usedPublicResources)
        used.append(resource.filePath);
    // The paths are handed over on every switch, so that the marks follow what the timeline has
    // come to use since the list was last shown.
    list->setAddedPaths(used);
}

// Works only when called by an action's signal, because it learns which one from sender(); a
// direct call returns at once.
void CTNPageAsset::on_actionTriggered()
{
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    switch (action->data().toInt()) {
    case kDeleteAction:
        if (m_list->hasMultiSelection())
            deleteSelectedTiles();
        else
            deleteCurrentTile();
        // Done after either kind of deletion, also one the user declined, when the media rows are
        // still there and it changes nothing.
        floatImportTileIfAlone();
        break;
    case kReloadAction:
        reloadCurrentTile();
        break;
    case kUploadAction:
        uploadSelection();
        break;
    default:
        break;
    }
}

// Deletes the tiles of a multiple selection after one question for them all. Saying no leaves the
// tiles and the selection as they were.
void CTNPageAsset::deleteSelectedTiles()
{
    const QList<CTNBaseItem*> tiles = m_list->multiSelectedTiles();
    const QList<QListWidgetItem*> items = m_list->multiSelectedItems();
    // Tile i and item i are used as a pair below, so two lists of different lengths cannot be
    // worked with.
    if (tiles.isEmpty() || items.isEmpty() || tiles.size() != items.size())
        return;
    if (!execShortMessage(tr("Are you sure to delete the selected material?"), this, true))
        return;
    // The selected tile is among those going; the list lets go of it before any is deleted.
    m_list->clearSelectedItemWidget();
    for (int i = items.size() - 1; i >= 0; --i) {
        // The row is looked up afresh for each item, as earlier deletions shift the others. Row 0
        // is the import tile and -1 an item no longer in the list; both are passed over.
        const int row = m_list->row(items.at(i));
        if (row <= 0)
            continue;
        // Copied before deleteRow takes the tile away. The signal goes out for any kind of media,
        // so its receivers must expect paths that are not sounds.
        const QString path = tiles.at(i)->itemInfo().filePath;
        deleteRow(row);
        emit deleteAudioItem(path);
    }
    m_list->clearMultiSelection(true);
}

void CTNPageAsset::deleteCurrentTile()
{
    QListWidgetItem* current = m_list->currentItem();
    // With no current item the row is -1, for which iconItemAt has to give null so that the next
    // test ends the method.
    const int row = current ? m_list->row(current) : -1;
    const CTNIconItem* tile = m_list->iconItemAt(row);
    if (!tile || tile == m_importTile)
        return;
    const QString path = tile->assetInfo().filePath;
    // The question warns of the clips that go too when the file is on the timeline; the page
    // itself removes just the tile and announces the path.
    const QString question = isAssetInTimeline(path)
        ? tr("The selected material has been added to the track, and the material corresponding to the track will be deleted")
        : tr("Are you sure to delete the selected material?");
    if (!execShortMessage(question, this, true))
        return;
    deleteRow(row);
    emit deleteAudioItem(path);
}

// Lets the user pick another file for the current tile and probes it on a worker. Cancelling the
// dialog changes nothing.
void CTNPageAsset::reloadCurrentTile()
{
    QListWidgetItem* current = m_list->currentItem();
    CTNIconItem* tile = current ? m_list->iconItemAt(m_list->row(current)) : nullptr;
    if (!tile || tile == m_importTile)
        return;
    const QString chosen = selectFile(kRelinkFilter, QStringLiteral("."));
    if (chosen.isEmpty())
        return;
    // The probe keeps off the GUI thread; a tile that goes meanwhile takes the answer with it.
    probeFileOnWorker<STNProbedMedia>(
        tile, chosen, probeMediaFile, [this, tile, chosen](const STNProbedMedia& probed) { relinkTile(tile, probed, chosen); });
}

// Gives the reason why the file cannot stand in for the lost one, or an empty string when it can.
// The file's own faults are told first, then whether its kind suits the rows where the lost file's
// clips lie.
QString CTNPageAsset::relinkRefusal(const QString& lostPath, const QString& path, const STNProbedMedia& probed) const
{
    const QString name = QFileInfo(path).fileName();
    if (probed.missing)
        return goneFileRefusal(name);
    if (!probed.refusal.isEmpty())
        return probed.refusal;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QSharedPointer<CTNTimeline> timeline = bridge ? bridge->getMainTimeline() : nullptr;
    // Without a timeline no row is set, so each kind of media passes. With clips on video rows a
    // sound is refused and a video or picture passes; on sound rows a picture is refused and a
    // sound or video passes.
    const STNLostMediaRows rows = timeline ? lostMediaRows(*timeline, lostPath) : STNLostMediaRows();
    // A row plays what its clips' kind gives: a sound on a video row would show black, a picture on
    // a sound row would be silent.
    const QString lostName = QFileInfo(lostPath).fileName();
    if (rows.video && probed.type == ITEM_AUDIO)
        return tr("\"%1\" is not used: it is a sound, and the clips of %2 are on video rows. Choose a video or a "
                  "picture.")
            .arg(name, lostName);
    if (rows.sound && probed.type == ITEM_IMAGE)
        return tr("\"%1\" is not used: it is a picture, and the clips of %2 are on sound rows. Choose a sound or a "
                  "video.")
            .arg(name, lostName);
    return QString();
}

// Gives the tile a new file in place of its old one. All refusals are decided before the first
// change, so a refused file leaves tile, record and clips as they were.
void CTNPageAsset::relinkTile(CTNIconItem* tile, const STNProbedMedia& probed, const QString& path)
{
    // Copied before setAssetInfo replaces it: the old path is still needed to find the old record
    // and to tell receivers which file was replaced.
    const QString oldPath = tile->assetInfo().filePath;
    if (const QString refusal = relinkRefusal(oldPath, path, probed); !refusal.isEmpty()) {
        showRefusedFiles({ refusal }, this);
        return;
    }
    STNAssetItemInfo record = toRecord(probed, path);
    record.displayName.clear();
    if (record.type == ITEM_IMAGE)
        record.cover = record.cover.scaledToHeight(72, Qt::SmoothTransformation);
    else if (record.type == ITEM_AUDIO)
        record.cover = QPixmap(QStringLiteral(":/res/images/common/item_music.png"));
    tile->setAssetInfo(record);
    auto* kept = new STNAssetItemInfo(record);
    // The new record takes the old one's place: deleteRecord frees the one at, say, index 2 and
    // returns 2, where the new one is inserted. When none is found, -1 becomes 0 and the record
    // goes to the front.
    m_records.insert(std::max(deleteRecord(oldPath), 0), kept);
    // The cover comes from a different place for each kind: a video asks for its thumbnail, a
    // sound shows the music picture, and a picture uses the chosen file itself.
    if (record.type == ITEM_VIDEO) {
        tile->requestThumbnail();
    } else if (record.type == ITEM_AUDIO) {
        tile->setThumbnail(record.cover);
        emit importAudioItem(path);
    } else {
        tile->setCoverFile(path);
    }
    tile->setDurationText(record.durationText);
    tile->setNameText(record.fileName);
    // The pointer sent is the record that m_records owns, so it ends when the tile is deleted or
    // relinked again.
    emit reloadAsset(kept, oldPath);
}

void CTNPageAsset::uploadSelection()
{
    for (const QString& path : m_list->selectedFilePaths())
        emit uploadAsset(path);
}

// Asks for files and brings in those the page does not have yet. Sound files are offered only
// while m_allowAudioImport is set.
void CTNPageAsset::on_assetImport()
{
    const QString lastFolder = importStartFolder(QStringLiteral("MediaLastPath"), QStandardPaths::MoviesLocation);
    const QString filter = tr("Media Files (*.jpg *.jpeg *.png *.bmp *.mov *.mp4 *.rmvb *.f4v *.mkv *.m4v *.flv *.avi *.mpg *.ts  *.gif %1)")
                               .arg(m_allowAudioImport ? QStringLiteral("*.aac *.m4a *.wma *.mp3 *.wav *.ogg") : QString());
    const QStringList chosen = selectFiles(filter, lastFolder);
    if (chosen.isEmpty())
        return;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    // With an import type that is set, or with no engine, the files are used where they lie.
    // Otherwise they are copied into the draft's folder first and the copies become the tiles.
    if (!bridge || bridge->getImportType()) {
        for (const QString& path : chosen)
            if (!containsAsset(path))
                addAssetItem(path, false);
    } else {
        QStringList fresh;
        for (const QString& path : chosen)
            if (!containsAsset(path))
                fresh.append(path);
        // Nothing left to copy would leave the progress dialog waiting for progress that never comes.
        if (!fresh.isEmpty())
            copyIntoDraft(fresh);
    }
    // The folder of the last chosen file is remembered even when all the files were known already;
    // a cancelled dialog returned earlier and keeps the old folder.
    setSettingValue(QStringLiteral("MediaLastPath"), QFileInfo(chosen.last()).absolutePath());
}

// Needs the engine, which on_assetImport has checked, and at least one file. The folder is taken
// from the draft id, so the id must be set before the copy is given its target.
void CTNPageAsset::copyIntoDraft(const QStringList& files)
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    // A new project has no draft folder until its first save: it gets its id now, as that save
    // would give it, so that the copies land in the draft's own folder.
    if (!isDraftId(bridge->getDraftId()))
        bridge->setDraftId(newDraftId());
    auto* copy = new CTNCopyFileThd;
    copy->setCopyInfo(files, draftFolder(bridge->getDraftId()) + QStringLiteral("/Assets"));
    auto* progress = new CTNCopyProgressDialog(this);
    connect(copy, &CTNCopyFileThd::signalPrograss, progress, &CTNCopyProgressDialog::updateProgress);
    // The page is the context, so the lambda runs on the GUI thread although the copying thread
    // reports the end, and it is not called once the page is gone.
    connect(copy, &CTNCopyFileThd::signalFinished, this, [this, copy](const QStringList& copies, const QStringList& failed) {
        if (copy->resultsReady())
            on_assetCopyFinished(copies, failed);
    });
    // The thread object has no parent and deletes itself after it has finished. All the
    // connections are made before start(), so that no early progress or end is lost.
    connect(copy, &QThread::finished, copy, &QObject::deleteLater);
    copy->start();
    // exec() runs its own event loop, so progress, and tiles of finished copies, can arrive before
    // this call returns.
    progress->exec();
}

void CTNPageAsset::on_assetCopyFinished(const QStringList& assetList, const QStringList& failedFiles)
{
    // The copies that succeeded are added even when others failed; the message then names the
    // failed files without their folders.
    for (const QString& path : assetList)
        if (!containsAsset(path))
            addAssetItem(path, false);
    if (failedFiles.isEmpty())
        return;
    QStringList names;
    for (const QString& path : failedFiles)
        names.append(QFileInfo(path).fileName());
    showReminder(tr("These files could not be copied: %1").arg(names.join(QStringLiteral(", "))), this);
}

void CTNPageAsset::on_importFromLocale(const QString& path)
{
    // An empty path needs no test here, as addAssetItem ignores it.
    if (!containsAsset(path))
        addAssetItem(path, false);
}

void CTNPageAsset::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    // The position is moved into the sub-container's coordinates, where rect() starts at (0, 0).
    // Below the 40-pixel strip, y = 60 on the page becomes 20 and is accepted, while y = 20
    // becomes -20 and is ignored.
    const QPoint inRoom = getSubContainer()->mapFrom(this, event->pos());
    if (getSubContainer()->rect().contains(inRoom))
        event->accept();
    else
        event->ignore();
}

void CTNPageAsset::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    // Where the drag may enter was decided in dragEnterEvent; its moves are accepted without
    // asking for the place again.
    event->accept();
}

void CTNPageAsset::dropEvent(QDropEvent* event)
{
    // Dropped files are used where they are; the probe decides which of them get tiles.
    for (const QUrl& url : event->mimeData()->urls()) {
        // A URL that is not a local file gives an empty path and is skipped. Files are taken one
        // by one, and one already listed or being probed is not added again.
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && !containsAsset(path))
            addAssetItem(path, false);
    }
}
