#include "CTNPageAsset.h"

#include "CTNAudioClip.h"
#include "CTNAudioTrack.h"
#include "CTNBrowserSignalStation.h"
#include "CTNCopyFileThd.h"
#include "CTNCopyProgressDialog.h"
#include "CTNEngineManager.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CTNWorkerJob.h"
#include "CTNReminderWidget.h"
#include "TNAppSettings.h"
#include "TNDraftFiles.h"
#include "TNFileDialogs.h"
#include "TNMediaProbe.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMimeData>
#include <QUrl>

namespace {

const QSize kTileSlot(130, 100);
const QSize kFirstImportTile(210, 130);
const QSize kLaterImportTile(140, 102);

// Every media clip of the timeline: the user's video tracks (track 0 holds the background) and
// every audio track.
QStringList clipPathsOf(const CTNTimeline& timeline)
{
    QStringList paths;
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

CTNPageAsset::CTNPageAsset(int, QWidget* parent)
    : CTNBasePagePanel(parent, 0)
{
    setAcceptDrops(true);
    auto* containerLayout = new QHBoxLayout(getSubContainer());
    containerLayout->setContentsMargins(0, 0, 0, 0);
    m_list = new CTNListWidget(getSubContainer());
    m_list->setObjectName(QStringLiteral("listWidget_asset"));
    initListView(m_list, QListView::IconMode);
    containerLayout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, &CTNPageAsset::on_itemClicked);
    connect(this, &CTNPageAsset::assetPreview, CTNBrowserSignalStation::getInstance(), &CTNBrowserSignalStation::assetPreview);
    makeFloatingImportTile(kFirstImportTile);
}

CTNPageAsset::~CTNPageAsset()
{
    qDeleteAll(m_records);
}

void CTNPageAsset::makeFloatingImportTile(const QSize& size)
{
    m_importTile = new CTNIconItem(nullptr, STNAssetItemInfo {}, getSubContainer());
    m_importTile->resize(size);
    connect(m_importTile, &CTNIconItem::itemClicked, this, &CTNPageAsset::on_assetImport);
    m_importTile->show();
    m_importTile->raise();
    centreImportTile();
}

void CTNPageAsset::centreImportTile()
{
    if (m_list->count() != 0 || !m_importTile)
        return;
    const QSize room = getSubContainer()->size();
    m_importTile->move((room.width() - m_importTile->width()) / 2, (room.height() - m_importTile->height()) / 2);
}

void CTNPageAsset::resizeEvent(QResizeEvent* event)
{
    CTNBasePagePanel::resizeEvent(event);
    centreImportTile();
}

void CTNPageAsset::addAssetItem(const QString& path, bool append)
{
    if (path.isEmpty())
        return;
    SFootageInfo entry;
    entry.path = path;
    entry.displayName = QFileInfo(path).fileName();
    startProbe(entry, append, false);
}

void CTNPageAsset::addFootageItem(const SFootageInfo& entry)
{
    if (entry.path.isEmpty())
        return;
    startProbe(entry, true, true);
}

void CTNPageAsset::startProbe(const SFootageInfo& entry, bool append, bool fromFootageList)
{
    auto pending = std::make_shared<SPendingProbe>();
    pending->entry = entry;
    pending->append = append;
    pending->fromFootageList = fromFootageList;
    pending->result = std::make_shared<STNProbedMedia>();
    m_pending.append(pending);
    auto* job = new CTNWorkerJob([path = entry.path, result = pending->result] { *result = probeMediaFile(path); });
    // A page deleted meanwhile takes the connection with it; the job then ends on its own.
    connect(job, &CTNWorkerJob::loaded, this, [this, job, pending] {
        if (!job->isDone())
            return;
        pending->done = true;
        takeFinishedProbes();
    });
    job->start();
}

void CTNPageAsset::takeFinishedProbes()
{
    // Tiles come in the order they were asked for: a probe that ends early waits for those before it.
    const bool hadPending = !m_pending.isEmpty();
    while (!m_pending.isEmpty() && m_pending.first()->done) {
        const std::shared_ptr<SPendingProbe> pending = m_pending.takeFirst();
        addProbedFile(*pending, *pending->result);
    }
    if (hadPending && m_pending.isEmpty())
        emit probesFinished();
}

void CTNPageAsset::addProbedFile(const SPendingProbe& pending, const STNProbedMedia& probed)
{
    if (!probed.accepted)
        return;
    auto* record = new STNAssetItemInfo(toRecord(probed, pending.entry.path));
    if (pending.fromFootageList) {
        record->publicPath = pending.entry.publicPath;
        record->displayName = pending.entry.displayName;
    }
    m_records.append(record);
    addTile(*record, pending.append);
    if (record->type == ITEM_AUDIO && !pending.append)
        emit importAudioItem(record->filePath);
}

void CTNPageAsset::addTile(const STNAssetItemInfo& record, bool append)
{
    if (m_list->count() == 0) {
        auto* importItem = new QListWidgetItem(m_list);
        importItem->setSizeHint(kTileSlot);
        // It opens the import dialog; it is never part of a selection, not even of a select-all.
        importItem->setFlags(importItem->flags() & ~Qt::ItemIsSelectable);
        m_list->setItemWidget(importItem, m_importTile);
    }
    CTNIconItem* tile = m_list->addIconItem(record, kTileSlot, append ? -1 : 1);
    connect(tile, &CTNIconItem::itemSelected, this, &CTNPageAsset::on_itemSelected);
}

bool CTNPageAsset::containsAsset(const QString& path) const
{
    for (const STNAssetItemInfo* record : m_records)
        if (record->filePath == path)
            return true;
    for (const std::shared_ptr<SPendingProbe>& pending : m_pending)
        if (pending->entry.path == path)
            return true;
    return false;
}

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
    if (row < 0)
        return;
    const QString recordPath = m_list->iconItemAt(row)->itemInfo().filePath;
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i)->filePath == recordPath) {
            delete m_records.takeAt(i);
            break;
        }
    }
    delete m_list->takeItem(row);
    if (m_list->count() == 1) {
        // The import tile goes with the list's items and floats again.
        m_list->clear();
        m_importTile = nullptr;
        makeFloatingImportTile(kLaterImportTile);
    }
}

void CTNPageAsset::refreshAssetItem(const QString& path)
{
    if (path.isEmpty())
        return;
    removeAssetItem(path);
    addAssetItem(path, true);
}

bool CTNPageAsset::isAssetInTimeline(const QString& path) const
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QSharedPointer<CTNTimeline> timeline = bridge ? bridge->getMainTimeline() : nullptr;
    return timeline && clipPathsOf(*timeline).contains(path);
}

void CTNPageAsset::resetAssetRefCount()
{
    for (int i = 1; i < m_list->count(); ++i)
        if (CTNIconItem* tile = m_list->iconItemAt(i))
            while (tile->addedCount() > 0)
                tile->changeAddedCount(false);
}

void CTNPageAsset::updateAssetRefCount(const QStringList& paths, bool isAdd)
{
    resetAssetRefCount();
    for (const QString& path : paths) {
        for (int i = 1; i < m_list->count(); ++i) {
            CTNIconItem* tile = m_list->iconItemAt(i);
            if (tile && tile->itemInfo().filePath == path) {
                tile->changeAddedCount(isAdd);
                break;
            }
        }
    }
}

QStringList CTNPageAsset::getAssetList() const
{
    QList<SFootageInfo> footages;
    for (int i = 1; i < m_list->count(); ++i) {
        const CTNIconItem* tile = m_list->iconItemAt(i);
        if (!tile)
            continue;
        const STNAssetItemInfo info = tile->itemInfo();
        SFootageInfo footage;
        footage.path = info.filePath;
        footage.publicPath = info.publicPath;
        footage.displayName = info.displayName;
        footages.append(footage);
    }
    if (footages.isEmpty())
        return {};
    return CTNEngineManager::getJsonStrByFootageInfo(footages, false);
}

void CTNPageAsset::loadAssetList(const QStringList& list)
{
    for (const SFootageInfo& entry : CTNEngineManager::getFootageInfoByJsonStr(list, false))
        if (!containsAsset(entry.path))
            addFootageItem(entry);
}

void CTNPageAsset::showPlayPosition(qint64 position, qint64 duration)
{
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
    auto* tile = qobject_cast<CTNIconItem*>(m_list->itemWidget(item));
    if (!tile || tile == m_importTile)
        return;
    const STNAssetItemInfo info = tile->itemInfo();
    if (!info.missing)
        emit assetPreview(&info);
}

void CTNPageAsset::on_itemSelected(bool selected)
{
    m_list->setStyleSheet(QStringLiteral("QListWidget::item:selected{border:2px solid %1;}")
                              .arg(selected ? QStringLiteral("#4848D8") : QStringLiteral("transparent")));
}

void CTNPageAsset::on_assetImport()
{
    const QString lastFolder = getSettingValue(QStringLiteral("MediaLastPath"), QCoreApplication::applicationDirPath()).toString();
    const QString filter = tr("Media Files (*.jpg *.jpeg *.png *.bmp *.mov *.mp4 *.rmvb *.f4v *.mkv *.m4v *.flv *.avi *.mpg *.ts  *.gif %1)")
                               .arg(m_allowAudioImport ? QStringLiteral("*acc *.m4a *.wma *.mp3 *.wav *.ogg") : QString());
    const QStringList chosen = selectFiles(filter, lastFolder);
    if (chosen.isEmpty())
        return;
    CTNEngineManager* bridge = CTNEngineManager::instance();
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
    setSettingValue(QStringLiteral("MediaLastPath"), QFileInfo(chosen.last()).absolutePath());
}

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
    connect(copy, &CTNCopyFileThd::signalFinished, this, [this, copy](const QStringList& copies, const QStringList& failed) {
        if (copy->resultsReady())
            on_assetCopyFinished(copies, failed);
    });
    connect(copy, &QThread::finished, copy, &QObject::deleteLater);
    copy->start();
    progress->exec();
}

void CTNPageAsset::on_assetCopyFinished(const QStringList& assetList, const QStringList& failedFiles)
{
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
    if (!containsAsset(path))
        addAssetItem(path, false);
}

void CTNPageAsset::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    const QPoint inRoom = getSubContainer()->mapFrom(this, event->pos());
    if (getSubContainer()->rect().contains(inRoom))
        event->accept();
    else
        event->ignore();
}

void CTNPageAsset::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CTNPageAsset::dropEvent(QDropEvent* event)
{
    // Dropped files are used where they are; the probe decides which of them get tiles.
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && !containsAsset(path))
            addAssetItem(path, false);
    }
}
