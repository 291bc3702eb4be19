/*
 * Turns template records into tiles and takes a clicked template through download and unpacking to
 * installation. Records wait in m_pendingInfos until the timer makes their tile; from then on
 * m_tiles and knownMaterials find tile and record by id, which is how the download slots reach
 * them. A click either passes on a template file already there or requests the package, and
 * slotLoadEffectBagFinish completes the second case. In both cases the install signal goes out
 * before the click signal.
 */
#include "CTNTemplateListWidget.h"

#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNJsonUtils.h"
#include "CTNListWdigetItemTemplate.h"
#include "CTNListWidget.h"
#include "CTNTemplateWidgetManager.h"
#include "CVxMessageLogger.h"
#include "STNTemplateInfo.h"
#include "TNNetUtils.h"
#include "TNOnlineTemplateInfo.h"
#include "TNPackageFile.h"
#include "TNTemplateRatioFlag.h"
#include "TNUnpackArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTimer>

namespace {

constexpr int kRaisedPreviewPriority = 6;

} // namespace

CTNTemplateListWidget::CTNTemplateListWidget(QWidget* parent)
    : CTNMaterialListWidgetBase(STNMaterialType { 19, -1, -1 }, parent)
{
    connect(tileTimer(), &QTimer::timeout, this, &CTNTemplateListWidget::slotTimerAddTemplateItem);
    // Without the service the list still makes tiles, but fetches nothing for them.
    if (service()) {
        connect(service(), &CTNHttpGetEffectManager::signalLoadPreviewVideoFinish, this,
            &CTNTemplateListWidget::slotDownLoadPreViewFinish);
        connect(service(), &CTNHttpGetEffectManager::signalLoadCreatorIconFinish, this,
            &CTNTemplateListWidget::slotDownLoadCreatorIconFinish);
    }
}

void CTNTemplateListWidget::appendMaterials(const QList<STNEffectInfo>& effectInfos)
{
    for (const STNEffectInfo& info : effectInfos) {
        // An id is marked as seen when it is queued, so a record that comes again refreshes its
        // queue entry or tile instead of adding a second tile.
        if (seenUuids().contains(info.id)) {
            updateEffectInfo(info);
            continue;
        }
        if (service())
            service()->rememberEffectInfo(info.id, info);
        m_pendingInfos.append(info);
        seenUuids().insert(info.id);
    }
    // Started even if nothing was queued: the first tick with an empty queue stops it again.
    tileTimer()->start();
}

QString CTNTemplateListWidget::pageFailureText(const QString& message, int replyTotal) const
{
    Q_UNUSED(message)
    Q_UNUSED(replyTotal)
    return networkExceptionText();
}

void CTNTemplateListWidget::slotTimerAddTemplateItem()
{
    if (m_pendingInfos.isEmpty()) {
        tileTimer()->stop();
        return;
    }
    // Taken from the front, so the tiles keep the order in which the records came.
    addTemplateTile(m_pendingInfos.takeFirst());
}

void CTNTemplateListWidget::addTemplateTile(const STNEffectInfo& info)
{
    CTNListWdigetItemTemplate* tile = grid()->addTemplateItem(kTileSize, false);
    // slotItemClicked reads the id from this copy to look up the current record.
    tile->effectInfo = info;
    tile->setTemplateInfo(onlineTemplateInfo(info, chineseNames()));
    connect(tile, &CTNBaseItem::itemClicked, this, &CTNTemplateListWidget::slotItemClicked);
    if (!QFileInfo::exists(info.coverPath) && service())
        service()->downloadCover(info);
    if (QFileInfo::exists(info.iconPath)) {
        tile->setCreatorAvatar(info.iconPath);
    } else {
        tile->setCreatorAvatar(QStringLiteral(":/res/images/common/defaultCreator.jpg"));
        if (!info.iconUrl.isEmpty() && service())
            service()->downloadCreatorIcon(info);
    }
    tile->setDownloaded(QFileInfo::exists(info.packagePath));
    // From here on updateEffectInfo and the download slots can find this tile; before, its id
    // leads to null.
    m_tiles.insert(info.id, tile);
    knownMaterials().insert(info.id, info);
    if (!QFileInfo::exists(info.previewVideoPath) && service())
        service()->downloadPreviewVideo(info);
    applyViewFilter(itemOf(tile), info);
}

QListWidgetItem* CTNTemplateListWidget::itemOf(const CTNListWdigetItemTemplate* tile) const
{
    // The grid links items to tiles but not the reverse, so the rows are searched; a tile not in
    // the grid gives null.
    for (int row = 0; row < grid()->count(); ++row)
        if (grid()->itemWidget(grid()->item(row)) == tile)
            return grid()->item(row);
    return nullptr;
}

void CTNTemplateListWidget::setTemplateFile(CTNListWdigetItemTemplate* tile, const QString& path)
{
    // Works on a copy of the tile's JSON and replaces one key, so the remaining description
    // survives.
    QJsonObject json = tile->templateJson();
    json.insert(QStringLiteral("srcPath"), path);
    // Keeps the count the installation gave.
    tile->setTemplateInfo(json);
}

void CTNTemplateListWidget::updateEffectInfo(STNEffectInfo info)
{
    // In the other views a repeated record is dropped and the first one stays.
    if (view() != 1 && view() != 2)
        return;
    CTNListWdigetItemTemplate* tile = m_tiles.value(info.id);
    // No tile yet means the record is still queued. It is replaced there, so the tile will be made
    // from the newer data.
    if (!tile) {
        for (STNEffectInfo& queued : m_pendingInfos) {
            if (queued.id != info.id)
                continue;
            if (view() == 1)
                info.publicListed = queued.publicListed;
            queued = info;
            break;
        }
        return;
    }
    if (view() == 1) {
        // The listing state already known wins over the one in the new record; the tile's own copy
        // serves if the map has no entry.
        info.publicListed = knownMaterials().value(info.id, tile->effectInfo).publicListed;
        info.authed = true;
    } else {
        info.privateState = true;
    }
    tile->effectInfo = info;
    knownMaterials().insert(info.id, info);
    if (service())
        service()->rememberEffectInfo(info.id, info);
    // The template file, not the package: the page installs whatever the tile names.
    const QString file = QFileInfo::exists(info.packagePath) ? onlineTemplateFile(info) : QString();
    if (!file.isEmpty() && QFileInfo::exists(file))
        setTemplateFile(tile, file);
    // This also takes the mark back when the package or its template file has gone from the disk.
    tile->setDownloaded(!file.isEmpty() && QFileInfo::exists(file));
    if (view() == 1)
        applyViewFilter(itemOf(tile), info);
}

void CTNTemplateListWidget::slotItemClicked()
{
    // sender() is null outside a signal, so a direct call of this slot does nothing.
    auto* tile = qobject_cast<CTNListWdigetItemTemplate*>(sender());
    if (!tile || !service())
        return;
    const STNEffectInfo info = knownMaterials().value(tile->effectInfo.id, tile->effectInfo);
    const QString source = tile->templateJson().value(QStringLiteral("srcPath")).toString();
    // The preview is not on disk yet, so its task is moved forward. The task is addressed by the
    // record's id plus this exact suffix.
    if (!QFileInfo::exists(info.previewVideoPath))
        CTNHttpThreadManager::getInstance()->raiseTaskPriority(
            info.id + QStringLiteral("perViewid"), kRaisedPreviewPriority);
    const bool ready = !source.isEmpty() && QFileInfo::exists(source);
    if (ready) {
        // The order matters: the page installs on the first signal and opens the template on the
        // second.
        emit signaleInstallTemplate(source);
        emit itemClicked(itemOf(tile));
    } else {
        // A package that never became a template file is fetched again.
        if (QFileInfo::exists(info.packagePath) && isInsideMaterialFolder(info.packagePath))
            QFile::remove(info.packagePath);
        // The loading state lasts until slotLoadEffectBagFinish, or until the request is refused
        // below.
        tile->setLoading(true);
    }
    // The package is requested for a ready template too, but a refusal is then ignored, as the
    // user already has a working file.
    if (!service()->loadAssetBag(info) && !ready) {
        tile->setLoading(false);
        tile->setDownloadResult(false);
        showMessage(networkExceptionText());
    }
}

void CTNTemplateListWidget::slotLoadEffectBagFinish(QString strUuid, bool bSuccess, QString msg)
{
    CTNListWdigetItemTemplate* tile = m_tiles.value(strUuid);
    if (!tile)
        return;
    // Cleared before the outcome is examined, so none of the early returns below leaves the tile
    // loading.
    tile->setLoading(false);
    if (!bSuccess) {
        CVxMessageLogger().error("template download failed %s", qPrintable(strUuid));
        tile->setDownloadResult(false);
        showMessage(msg);
        return;
    }
    const STNEffectInfo info = knownMaterials().value(strUuid, tile->effectInfo);
    // The tile counts as not downloaded until a template file is found; the failing branches below
    // rely on this.
    tile->setDownloaded(false);
    // A success report is not enough: the package must exist and lie in the material folder before
    // it is unpacked there.
    if (!QFileInfo::exists(info.packagePath) || !isInsideMaterialFolder(info.packagePath)) {
        showMessage(tr("bagPath empty!"));
        tile->setDownloadResult(false);
        return;
    }
    // Packages other than ".zip" skip the unpacking, because onlineTemplateFile takes them as the
    // template file itself.
    if (isZipPackage(info.packagePath) && !unpackArchive(info.packagePath, unpackFolderFor(info.packagePath))) {
        CVxMessageLogger().error("unpack failed %s", qPrintable(strUuid));
        showMessage(tr("The template could not be unpacked"));
        tile->setDownloadResult(false);
        return;
    }
    const QString source = onlineTemplateFile(info);
    if (source.isEmpty()) {
        // Nothing to install and nothing to describe.
        showMessage(tr("The package holds no template"));
        tile->setDownloadResult(false);
        return;
    }
    tile->setDownloaded(true);
    // Must precede the signals: the page sends the tile's JSON on with the click, and its
    // "srcPath" has to name the new file.
    setTemplateFile(tile, source);
    emit signaleInstallTemplate(source);
    emit itemClicked(itemOf(tile));

    STNTemplateInfo description;
    description.cover = info.coverPath;
    description.name = info.displayNameZhCn;
    description.description = info.description;
    description.footageCount = info.shotNumber;
    description.creator = info.nickname;
    description.duration = info.duration;
    description.defaultAspectRatio = aspectRatioName(info.defaultAspectRatio);
    description.supportedAspectRatio = aspectRatioNames(info.supportedAspectRatio);
    // Written beside the template file, where CTNPageTemplate::readTemplateInfo looks when the
    // same file is added to the local list.
    CTNJsonUtils::makeInfoJson(QFileInfo(source).absolutePath() + QStringLiteral("/info.json"), description);
    // The disk is asked again, since the slots of both signals have run in between.
    tile->setDownloaded(QFileInfo::exists(source));
    tile->setDownloadResult(true);
}

void CTNTemplateListWidget::slotDownLoadAssetFinish(QString struuid, bool flag, QString msg)
{
    Q_UNUSED(msg)
    CTNListWdigetItemTemplate* tile = m_tiles.value(struuid);
    // A failed download leaves the cover as it is.
    if (flag && tile && knownMaterials().contains(struuid))
        tile->setCoverFile(knownMaterials().value(struuid).coverPath);
}

void CTNTemplateListWidget::slotDownLoadCreatorIconFinish(QString struuid, bool flag, QString msg)
{
    Q_UNUSED(msg)
    CTNListWdigetItemTemplate* tile = m_tiles.value(struuid);
    if (flag && tile && knownMaterials().contains(struuid))
        tile->setCreatorAvatar(knownMaterials().value(struuid).iconPath);
}

void CTNTemplateListWidget::slotDownLoadPreViewFinish(QString struuid, bool flag, QString msg)
{
    // Announced through the shared manager rather than set on the tile, and only for an id that
    // has one.
    Q_UNUSED(msg)
    if (flag && m_tiles.contains(struuid) && knownMaterials().contains(struuid))
        emit CTNTemplateWidgetManager::instance()->signal_downLoadPreViewVideoedeoFinish(struuid);
}
