/*
 * Shows cloud media as tiles and fetches their files on demand. A page request goes to the shared
 * service under a fresh task id, and slotGetResourceFinish turns the answer into tiles, skipping
 * resources it already has. Covers and media files are both downloaded under the resource's id, so
 * slotLoadResourceFileFinish finds the tile by that id and tells the two apart by the path. A tile
 * becomes usable once its file is on disk, and from then on a click goes straight to the preview
 * signal.
 */
#include "CTNResourceListWidget.h"

#include "CTNBasePagePanel.h"
#include "CTNBrowserSignalStation.h"
#include "CTNDownLoadStateWidget.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNIconItem.h"
#include "CTNIconPushBtn.h"
#include "CTNListWidget.h"
#include "CTNReminderWidget.h"
#include "TNLoginPrompt.h"
#include "TNTimeTexts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QUuid>
#include <QVBoxLayout>

namespace {

constexpr int kPageSize = 20;
const QSize kResourceTile(130, 100);
// In microseconds, like the record durations built in addResource: a picture counts as 4 seconds.
constexpr std::int64_t kPictureLength = 4000000;
// The downloadState alignment that centres it.
constexpr int kCentred = 132;

// The title up to its first dot with the suffix of the media address's file, ".m3u8" without one.
QString resourceName(const SResourceInfo& resource)
{
    const QString base = resource.title.section(QLatin1Char('.'), 0, 0);
    const QString file = resource.m3u8Url.section(QLatin1Char('/'), -1);
    // A file name without a dot is itself taken as the suffix; only an empty result falls back to
    // "m3u8". The title "beach.day.mp4" with an address ending in "/list.ts" gives "beach.ts", and
    // an address ending in "/" gives "beach.m3u8".
    QString suffix = file.contains(QLatin1Char('.')) ? file.section(QLatin1Char('.'), -1) : file;
    if (suffix.isEmpty())
        suffix = QStringLiteral("m3u8");
    return base + QLatin1Char('.') + suffix;
}

} // namespace

CTNResourceListWidget::CTNResourceListWidget(quint8 isPublic, QWidget* parent)
    : QWidget(parent)
    , m_isPublic(isPublic)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* refreshRow = new QHBoxLayout;
    refreshRow->setContentsMargins(12, 5, 0, 0);
    auto* refresh = new CTNIconPushBtn(this);
    refresh->setObjectName(QStringLiteral("btnRefresh"));
    refresh->setFlat(true);
    refresh->setFixedSize(26, 26);
    refresh->setIconSize(QSize(26, 26));
    refresh->setIconPixmap(QPixmap(QStringLiteral("://res/images/common/btnRefresh.png")));
    refresh->setStyleSheet(QStringLiteral("background-color: transparent;"));
    connect(refresh, &CTNIconPushBtn::clicked, this, &CTNResourceListWidget::on_refreshClicked);
    refreshRow->addWidget(refresh);
    refreshRow->addStretch();
    column->addLayout(refreshRow);

    m_grid = new CTNListWidget(this);
    CTNBasePagePanel::initListView(m_grid, QListView::IconMode);
    m_grid->setFlow(QListView::LeftToRight);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setSpacing(8);
    m_grid->setMovement(QListView::Static);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->verticalScrollBar()->setSingleStep(30);
    m_grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &CTNResourceListWidget::slotBarValueChange);
    column->addWidget(m_grid);

    m_waitingWidget = new QWidget(this);
    m_waitingWidget->setFixedHeight(50);
    auto* waitingRow = new QHBoxLayout(m_waitingWidget);
    waitingRow->setContentsMargins(0, 5, 0, 5);
    waitingRow->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_stateWidget = new CTNDownLoadStateWidget(1, kCentred, m_waitingWidget);
    m_stateWidget->setDownloaded(true);
    waitingRow->addWidget(m_stateWidget);
    waitingRow->addWidget(new QLabel(tr("loading"), m_waitingWidget), 0, Qt::AlignCenter);
    waitingRow->addStretch();
    m_waitingWidget->hide();
    column->addWidget(m_waitingWidget);

    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    connect(service, &CTNHttpGetEffectManager::signalloadResourceFileFinish, this,
        &CTNResourceListWidget::slotLoadResourceFileFinish);
    // The page is read during the emission, on this thread.
    connect(service, &CTNHttpGetEffectManager::signalGetResourceList, this,
        &CTNResourceListWidget::slotGetResourceFinish, Qt::DirectConnection);
    setAcceptDrops(true);
}

void CTNResourceListWidget::loadIfEmpty()
{
    // Tiles are kept between showings, so a list that has some is not asked for again here;
    // on_refreshClicked does that.
    if (m_grid->count() == 0)
        requestResources(kPageSize, false);
}

bool CTNResourceListWidget::requestResources(int pageSize, bool restart)
{
    CTNHttpGetEffectManager* service = CTNHttpGetEffectManager::getInstance();
    // The prompt comes before anything is changed, so a declined login returns false with no
    // waiting bar shown and no task id recorded.
    if (!service->isLoggedIn() && !askForLogin(this))
        return false;
    STNResourceListQuery query;
    query.page = restart || m_grid->count() == 0 ? 0 : int(double(m_grid->count()) / pageSize) + 1;
    query.pageSize = pageSize;
    query.isPublic = m_isPublic;
    setWaiting(true);
    const QString taskId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Entered before the service is called, because slotGetResourceFinish drops replies whose id
    // is not in this set.
    m_pendingTaskIds.insert(taskId);
    if (service->getResourceList(taskId, query))
        return true;
    // No reply is awaited for a request that was not taken, so the bar has to be hidden here.
    setWaiting(false);
    return false;
}

void CTNResourceListWidget::setWaiting(bool waiting)
{
    m_waitingWidget->setVisible(waiting);
    m_stateWidget->setLoading(waiting);
}

bool CTNResourceListWidget::isWaiting() const
{
    // isHidden() reflects only this widget's own hide or show, so the answer stays right while the
    // list itself is out of view, where isVisible() would be false.
    return !m_waitingWidget->isHidden();
}

void CTNResourceListWidget::slotGetResourceFinish(
    QString taskId, HTTP::CTNHttpGetResourceOutput& output, QString message, bool success)
{
    // The service is shared, so pages asked for by another list, such as the one with the other
    // isPublic value, arrive here too.
    if (!m_pendingTaskIds.contains(taskId))
        return;
    setWaiting(false);
    if (!success) {
        // The reply's own message stands in when the signal carries none.
        showReminder(message.isEmpty() ? output.message() : message, this);
        return;
    }
    // slotBarValueChange compares this with the number of tiles to decide whether another page is
    // worth asking for.
    m_total = output.resourceCount;
    for (const SResourceInfo& resource : output.resourceList)
        addResource(resource);
    // A refresh puts its page in front; pages reached by scrolling after it go to the end again.
    m_insertAtFront = false;
}

QString CTNResourceListWidget::localFileOf(const SResourceInfo& resource)
{
    // Used both as the download's target and to recognise its result, so the two places have to
    // keep agreeing on it.
    return resource.mediaType == 3 ? resource.filePath : resource.m3u8Path;
}

void CTNResourceListWidget::addResource(const SResourceInfo& resource)
{
    // A refresh returns resources that already have tiles; of 20 with 17 known, only 3 are added.
    // One without an address is left out, since there would be nothing to fetch.
    if (m_tilesById.contains(resource.id) || resource.url.isEmpty())
        return;
    STNAssetItemInfo record;
    // Media type 2 is audio and 3 a picture; other values are treated as video.
    record.type = resource.mediaType == 2 ? ITEM_AUDIO : resource.mediaType == 3 ? ITEM_IMAGE : ITEM_VIDEO;
    // The server's milliseconds become microseconds, widened to 64 bits before multiplying. A
    // duration of 12500 gives 12500000, and the text below then shows 12 whole seconds.
    record.duration = record.type == ITEM_IMAGE ? kPictureLength : std::int64_t(resource.duration) * 1000;
    if (record.type == ITEM_AUDIO)
        record.cover = QPixmap(QStringLiteral(":/res/images/browser/btn_audio.png"));
    record.durationText = formatSecondsHHMMSS(int(record.duration / 1000000));
    record.fileName = resourceName(resource);
    record.displayName = record.fileName;
    record.cloudMedia = true;
    const QString localFile = localFileOf(resource);
    if (record.type != ITEM_IMAGE)
        record.publicPath = resource.url;
    // isFile() rather than exists(), so an empty path or a folder does not count as the media
    // being there.
    const bool present = QFileInfo(localFile).isFile();
    // Without the file the record's path stays unset until slotLoadResourceFileFinish fills it in.
    if (present)
        record.filePath = localFile;

    CTNIconItem* tile = m_grid->addIconItem(kResourceTile, record, false, m_insertAtFront);
    connect(tile, &CTNBaseItem::itemClicked, this, &CTNResourceListWidget::slotItemClicked);
    connect(tile, &CTNIconItem::signalbtnDownLoadClicked, this, &CTNResourceListWidget::slotItemClicked);
    // A cover fetched earlier is used from disk. Otherwise the download runs under the resource's
    // id, and its result is recognised later by coverPath.
    if (QFileInfo::exists(resource.coverPath))
        tile->setCoverFile(resource.coverPath);
    else
        CTNHttpGetEffectManager::getInstance()->downResourceFile(resource.id, resource.coverUrl, resource.coverPath);
    // The use mark goes by local path, so a tile whose file is not there yet cannot match a
    // timeline entry.
    if (present && m_addedPaths.contains(localFile))
        tile->changeAddedCount(true);
    // The click and download slots read the addresses and paths back from the tile, so it has to
    // carry the whole resource.
    tile->setResourceInfo(resource);
    tile->setUsable(present);
    tile->setNameVisible(true);
    m_tilesById.insert(resource.id, tile);
}

void CTNResourceListWidget::slotBarValueChange(int value)
{
    // Reaching the end asks for more only while the server has counted more resources than there
    // are tiles.
    if (value == m_grid->verticalScrollBar()->maximum() && m_grid->count() < m_total)
        requestResources(kPageSize, false);
}

void CTNResourceListWidget::on_refreshClicked()
{
    // The existing tiles stay; addResource passes over the known ones, so only new resources go to
    // the front.
    m_insertAtFront = true;
    requestResources(kPageSize, true);
}

void CTNResourceListWidget::slotItemClicked()
{
    // The tile is taken from the signal's sender, so a direct call, which has no sender, does
    // nothing.
    auto* tile = qobject_cast<CTNIconItem*>(sender());
    if (!tile)
        return;
    // A usable tile needs no download and is previewed at once; the rest of the slot deals with
    // tiles whose file has still to be fetched.
    if (tile->isUsable() || tile->itemType() == ITEM_DEFAULT_CAPTION) {
        emit CTNBrowserSignalStation::getInstance()->assetPreview(&tile->assetInfo());
        return;
    }
    const SResourceInfo& resource = tile->resourceInfo();
    if (resource.url.isEmpty()) {
        showReminder(tr("cloud resource exist!"), this);
        return;
    }
    tile->setDownloading(true);
    const bool picture = resource.mediaType == 3;
    // A picture is fetched from url, audio and video from m3u8Url. The resource's id serves as the
    // task name, by which the finish slot finds this tile.
    CTNHttpGetEffectManager::getInstance()->downResourceFile(
        resource.id, picture ? resource.url : resource.m3u8Url, localFileOf(resource));
}

void CTNResourceListWidget::slotLoadResourceFileFinish(QString task, QString strPath, bool bsuccess, QString msg)
{
    // Downloads started elsewhere have ids that are not in this map and are ignored, including
    // their error messages.
    CTNIconItem* tile = m_tilesById.value(task);
    if (!tile)
        return;
    // Only a list's own downloads speak here.
    if (!bsuccess)
        showReminder(msg, this);
    tile->setDownloading(false);
    const SResourceInfo& resource = tile->resourceInfo();
    // Cover and media share one task id, so the path decides. The test for an empty path keeps a
    // failed download from matching a resource that has no cover path.
    if (!strPath.isEmpty() && strPath == resource.coverPath) {
        tile->setCoverFile(strPath);
        return;
    }
    // Neither the cover nor this tile's media file arrived, so the tile shows the failure and
    // stays unusable; a later click starts the download again.
    if (strPath.isEmpty() || strPath != localFileOf(resource)) {
        tile->showDownloadFailed();
        return;
    }
    // The path is the expected one, but the tile becomes usable only if a regular file is really
    // there.
    if (!QFileInfo(strPath).isFile()) {
        tile->showDownloadFailed();
        showReminder(tr("file isExists!"), this);
        return;
    }
    // The path is set in a copy and stored back before the signal goes out, so the preview
    // receives a record that already names the local file.
    STNAssetItemInfo record = tile->assetInfo();
    record.filePath = strPath;
    tile->setAssetInfo(record);
    tile->setUsable(true);
    emit CTNBrowserSignalStation::getInstance()->assetPreview(&tile->assetInfo());
}
