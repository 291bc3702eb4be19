#include "CTNEffectListWidget.h"

#include "CTNBrowserSignalStation.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNMsgDialog.h"
#include "CTNTimelineWidgetManager.h"
#include "CVxMessageLogger.h"
#include "TNMaterialPreview.h"
#include "TNNetUtils.h"
#include "TNPackageFile.h"
#include "TNTileLengths_p.h"
#include "TNUnpackArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

constexpr int kTileTick = 20;

} // namespace

CTNEffectListWidget::CTNEffectListWidget(const STNMaterialType& key, QWidget* parent, bool showNames, bool applyMode)
    : CTNMaterialListWidgetBase(key, parent)
    , m_applyMode(applyMode)
    , m_showNames(showNames)
{
    if (m_applyMode)
        addNoneTile();
    tileTimer()->setInterval(kTileTick);
    connect(tileTimer(), &QTimer::timeout, this, &CTNEffectListWidget::slotTimerItem);
}

void CTNEffectListWidget::addNoneTile()
{
    STNAssetItemInfo record;
    record.type = ITEM_OPTION;
    record.fileName = QStringLiteral("none");
    if (m_showNames)
        record.displayName = QStringLiteral("none");
    record.cover = QPixmap(QStringLiteral(":/res/images/common/item_none.png"));
    record.applyMode = true;
    const QSize size = m_showNames ? QSize(90, 115) : QSize(90, 90);
    if (m_showNames)
        grid()->setGridSize(QSize(98, 130));
    CTNIconItem* tile = grid()->addIconItem(size, record, true, false);
    connect(tile, &CTNBaseItem::itemClicked, this, &CTNEffectListWidget::slotItemClicked);
    tile->setNameVisible(m_showNames);
    grid()->setTileDragEnabled(false);
}

void CTNEffectListWidget::appendMaterials(const QList<STNEffectInfo>& effectInfos)
{
    tileTimer()->start();
    for (const STNEffectInfo& info : effectInfos) {
        if (seenUuids().contains(info.id)) {
            updateKnownMaterial(info);
            continue;
        }
        if (service())
            service()->rememberEffectInfo(info.id, info);
        seenUuids().insert(info.id);
        m_queue.append(info);
    }
}

void CTNEffectListWidget::updateKnownMaterial(STNEffectInfo info)
{
    if (view() != 1 && view() != 2)
        return;
    if (CTNIconItem* tile = m_tiles.value(info.id)) {
        STNAssetItemInfo record = tile->assetInfo();
        if (view() == 1) {
            info.publicListed = tile->effectInfo().publicListed;
            info.authed = true;
            record.authed = true;
        } else {
            info.privateState = true;
            record.privateState = true;
        }
        const bool present = QFileInfo::exists(info.packagePath);
        if (present)
            record.filePath = info.packagePath;
        tile->setAssetInfo(record);
        tile->setEffectInfo(info);
        tile->setUsable(present);
        knownMaterials().insert(info.id, info);
        if (view() == 1)
            applyViewFilter(itemAt(rowOf(tile)), info);
    } else {
        for (STNEffectInfo& queued : m_queue) {
            if (queued.id == info.id) {
                if (view() == 1)
                    info.publicListed = queued.publicListed;
                queued = info;
                break;
            }
        }
    }
    if (service())
        service()->rememberEffectInfo(info.id, info);
}

void CTNEffectListWidget::slotTimerItem()
{
    if (m_queue.isEmpty()) {
        refreshViewFilter();
        tileTimer()->stop();
        if (m_applyMode)
            emit signalGetAssetsFinish();
        return;
    }
    makeTile(m_queue.takeFirst());
}

void CTNEffectListWidget::makeTile(const STNEffectInfo& info)
{
    STNAssetItemInfo record;
    record.type = tileItemType();
    record.fileName = chineseNames() ? info.displayNameZhCn : info.displayName;
    record.displayName = record.fileName;
    record.applyMode = m_applyMode;
    record.duration = record.type == ITEM_TRANSITION ? kTransitionTileLength : kMaterialTileLength;
    // The tile shows its display name; a caption added from it starts with this text.
    if (record.type == ITEM_CAPTION_RENDERER)
        record.fileName = tr("Text");
    record.cover = QPixmap(info.coverPath);
    record.isPostPackage = info.isPostPackage;
    record.privateState = info.privateState;
    record.authed = info.authed;
    m_tileSize = tileSizeForType(record.type);
    CTNIconItem* tile = grid()->addIconItem(m_tileSize, record, true, false);
    tile->setEffectInfo(info);
    connect(tile, &CTNBaseItem::itemClicked, this, &CTNEffectListWidget::slotItemClicked);
    connect(tile, &CTNIconItem::signalbtnDownLoadClicked, this, &CTNEffectListWidget::slotbtnLoadClicked);
    if (service())
        service()->downloadCover(info);
    tile->setUsable(false);
    if (QFileInfo::exists(info.packagePath))
        takePackageFile(tile,
            QFileInfo(info.packagePath).suffix() == QLatin1String("zip") ? findPackageFile(info) : info.packagePath);
    if (m_applyMode)
        tile->setAddEnabled(false);
    tile->setNameVisible(m_showNames);
    m_tiles.insert(info.id, tile);
    knownMaterials().insert(info.id, info);
    applyViewFilter(itemAt(rowOf(tile)), info);
}

void CTNEffectListWidget::takePackageFile(CTNIconItem* tile, const QString& file)
{
    STNAssetItemInfo record = tile->assetInfo();
    record.filePath = file;
    tile->setAssetInfo(record);
    tile->setUsable(!file.isEmpty());
}

int CTNEffectListWidget::rowOf(const CTNIconItem* tile) const
{
    for (int row = 0; row < grid()->count(); ++row)
        if (grid()->iconItemAt(row) == tile)
            return row;
    return -1;
}

void CTNEffectListWidget::slotDownLoadAssetFinish(QString struuid, bool flag, QString msg)
{
    Q_UNUSED(msg)
    CTNIconItem* tile = m_tiles.value(struuid);
    if (!flag || !tile || !knownMaterials().contains(struuid))
        return;
    tile->setCoverFile(knownMaterials().value(struuid).coverPath);
}

void CTNEffectListWidget::slotbtnLoadClicked()
{
    downloadMaterial(qobject_cast<CTNIconItem*>(sender()));
}

void CTNEffectListWidget::slotItemClicked()
{
    auto* tile = qobject_cast<CTNIconItem*>(sender());
    if (!tile)
        return;
    switch (tile->itemType()) {
    case ITEM_OPTION:
        activateTile(tile);
        break;
    case ITEM_DEFAULT_CAPTION:
        for (int row = 0; row < grid()->count(); ++row)
            if (CTNIconItem* other = grid()->iconItemAt(row))
                other->setSelected(false, false);
        grid()->clearSelection();
        activateTile(tile);
        break;
    default:
        if (tile->isUsable())
            activateTile(tile);
        else
            downloadMaterial(tile);
        break;
    }
}

bool CTNEffectListWidget::downloadMaterial(CTNIconItem* tile)
{
    if (!tile || !service())
        return false;
    m_activateAfterDownload = true;
    const STNEffectInfo& info = tile->effectInfo();
    // An earlier download that never became the tile's file is dropped, inside the material
    // folder only.
    if (QFileInfo::exists(info.packagePath) && tile->assetInfo().filePath.isEmpty()
        && isInsideMaterialFolder(info.packagePath))
        QFile::remove(info.packagePath);
    if (QFileInfo::exists(info.packagePath))
        return true;
    tile->setDownloading(true);
    if (!service()->loadAssetBag(info)) {
        tile->setDownloading(false);
        tile->showDownloadFailed();
        showMessage(networkExceptionText());
    }
    return true;
}

void CTNEffectListWidget::slotLoadEffectBagFinish(QString strUuid, bool bSuccess, QString msg)
{
    CTNIconItem* tile = m_tiles.value(strUuid);
    if (!tile)
        return;
    tile->setDownloading(false);
    if (!bSuccess) {
        CVxMessageLogger().error("%s %s %s", qPrintable(tr("load failed!")), qPrintable(strUuid), qPrintable(msg));
        showMessage(msg);
        tile->showDownloadFailed();
        return;
    }
    tile->setUsable(false);
    const STNEffectInfo info = tile->effectInfo();
    if (!QFileInfo::exists(info.packagePath) || !isInsideMaterialFolder(info.packagePath)) {
        showMessage(msg);
        tile->showDownloadFailed();
        return;
    }
    if (QFileInfo(info.packagePath).suffix() == QLatin1String("zip")) {
        // A package that does not unpack whole is a failed download; the next click fetches it
        // again.
        if (!unpackArchive(info.packagePath, unpackFolderFor(info.packagePath))) {
            CVxMessageLogger().error("unpack failed %s", qPrintable(strUuid));
            showMessage(tr("The material could not be unpacked"));
            tile->showDownloadFailed();
            return;
        }
        takePackageFile(tile, findPackageFile(info));
        tile->setUsable(true);
    } else {
        takePackageFile(tile, info.packagePath);
    }
    tile->setCoverFile(info.coverPath);
    if (m_activateAfterDownload) {
        if (grid()->currentItem() && grid()->itemWidget(grid()->currentItem()) == tile)
            activateTile(tile);
        m_activateAfterDownload = false;
    }
}

void CTNEffectListWidget::activateTile(CTNIconItem* tile)
{
    if (!tile)
        return;
    if (CTNTimelineWidgetManager::getInstance()->m_templateEditMode) {
        CTNMsgDialog dialog(QString(), tr("preview after exitting template state"), this, false, false);
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.setFixedSize(310, 140);
        dialog.exec();
        return;
    }
    const STNAssetItemInfo record = tile->assetInfo();
    // Reports the use of a present package to the server when the record names no address.
    if (record.type > ITEM_OPTION && service())
        service()->loadAssetBag(tile->effectInfo());
    if (m_applyMode)
        emit signalApplyEffect(record);
    else
        previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), tile, grid());
}
