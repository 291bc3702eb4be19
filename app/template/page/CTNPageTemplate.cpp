/*
 * Shows online and local templates in two stacked lists and leads both through the same
 * installation. installTemplate gets the template's id either at once or later through the
 * engine's callback, and both ways end in on_installTemplateFinished, which sets the clip count
 * and unlocks local tiles. A click that passes the checks sends the tile's JSON to the shared
 * manager. m_templatePaths mirrors the local tiles, so that an import skips files already listed.
 */
#include "CTNPageTemplate.h"

#include "CTNEngineManager.h"
#include "CTNListWdigetItemTemplate.h"
#include "CTNListWidget.h"
#include "CTNReminderWidget.h"
#include "CTNTemplateListWidget.h"
#include "CTNTemplatePackage.h"
#include "CTNTemplateWidgetManager.h"
#include "CVxMessageLogger.h"
#include "TNAppSettings.h"
#include "TNFileDialogs.h"
#include "TNImportStartFolder.h"
#include "TNLocalTemplateInfo.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageType.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

namespace {

// Null for a missing item and for a row whose widget is no template tile, so callers can loop over
// rows and skip those.
CTNListWdigetItemTemplate* templateTileOf(const QListWidget* list, QListWidgetItem* item)
{
    return list && item ? qobject_cast<CTNListWdigetItemTemplate*>(list->itemWidget(item)) : nullptr;
}

} // namespace

CTNPageTemplate::CTNPageTemplate(QWidget* parent)
    : CTNBasePagePanel(parent, 0)
{
    auto* group = new QButtonGroup(this);
    // The order of the labels fixes the indexes used below: 0 is the online list, 1 the local one.
    const QList<QPushButton*> buttons
        = addStripButtons({ tr("Common"), tr("Local") }, QStringLiteral("btn_checkable"), group);
    m_commonButton = buttons.at(0);
    m_localButton = buttons.at(1);
    m_commonButton->setChecked(true);

    m_listStack = addSubContainerStack();
    m_onlineList = new CTNTemplateListWidget(m_listStack);
    m_onlineList->setObjectName(QStringLiteral("listWidget_templateAsset"));
    m_listStack->addWidget(m_onlineList);
    connect(m_onlineList, &CTNTemplateListWidget::signaleInstallTemplate, this, &CTNPageTemplate::installTemplate);
    connect(m_onlineList, &CTNTemplateListWidget::itemClicked, this, &CTNPageTemplate::on_itemClicked);

    m_localList = new CTNListWidget(m_listStack);
    m_localList->setObjectName(QStringLiteral("listWidget_templateAsset"));
    initListView(m_localList, QListView::IconMode);
    m_listStack->addWidget(m_localList);
    connect(
        group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this, &CTNPageTemplate::on_btnClicked);

    m_engineManager = CTNEngineManager::instance();
    if (m_engineManager) {
        // The engine now holds pointers to this page, which the destructor has to withdraw.
        m_engineManager->setAssetPackageManagerCallback(this);
        m_engineManager->setTemplatePackageCallback(this);
    }
    // Loading starts from the event loop, after the constructor has returned.
    QTimer::singleShot(100, this, &CTNPageTemplate::on_initTemplates);
}

CTNPageTemplate::~CTNPageTemplate()
{
    // Without this the engine could call back into a destroyed page.
    if (m_engineManager)
        m_engineManager->withdrawAssetPackageCallbacks(this, this);
}

CTNListWdigetItemTemplate* CTNPageTemplate::localTile(int row) const
{
    return templateTileOf(m_localList, m_localList->item(row));
}

void CTNPageTemplate::on_btnClicked(QAbstractButton* button)
{
    if (button == m_commonButton) {
        m_listStack->setCurrentWidget(m_onlineList);
        m_onlineList->ensureLoaded();
    } else if (button == m_localButton) {
        m_listStack->setCurrentWidget(m_localList);
    }
}

void CTNPageTemplate::on_initTemplates()
{
    // Comes before the folder check, so the online list loads even if there is no export folder.
    m_onlineList->ensureLoaded();
    const QDir root(CTNEngineManager::getTemplateExportDir());
    if (!root.exists())
        return;
    QFileInfoList folders = root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Newest first by creation time. Where the disk records none, both times are invalid and
    // compare equal, so the modification time decides; full ties keep the listing's order.
    std::stable_sort(folders.begin(), folders.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.birthTime() > b.birthTime() || (a.birthTime() == b.birthTime() && a.lastModified() > b.lastModified());
    });
    for (const QFileInfo& folder : folders) {
        if (folder.baseName().isEmpty())
            continue;
        const QFileInfoList files = QDir(folder.absoluteFilePath()).entryInfoList(QDir::Files, QDir::Name);
        // A folder contributes one template, the first ".template" file by name.
        for (const QFileInfo& file : files) {
            if (file.suffix() == QLatin1String("template")) {
                addLocalTemplate(file.absoluteFilePath());
                break;
            }
        }
    }
}

void CTNPageTemplate::on_assetImport()
{
    const QString start = importStartFolder(QStringLiteral("MediaLastPath"), QStandardPaths::MoviesLocation);
    QString lastAdded;
    for (const QString& path : selectFiles(tr("Template Files (*.template)"), start)) {
        // Compares the path as text, also against the templates found at start-up.
        if (m_templatePaths.contains(path))
            continue;
        addLocalTemplate(path);
        lastAdded = path;
    }
    // The remembered folder changes only if something new was added, so a cancelled dialog keeps
    // the old one.
    if (!lastAdded.isEmpty())
        setSettingValue(QStringLiteral("MediaLastPath"), QFileInfo(lastAdded).absolutePath());
}

void CTNPageTemplate::addLocalTemplate(const QString& path)
{
    const QJsonObject json = readTemplateInfo(path);
    CTNListWdigetItemTemplate* tile = m_localList->addTemplateItem(CTNTemplateListWidget::kTileSize, false);
    tile->setDownloaded(true);
    tile->setMoreAllowed(true);
    // Clickable once the SDK has it.
    tile->setInstalled(false);
    tile->setTemplateInfo(json);
    tile->setCreatorAvatar(QStringLiteral(":/res/images/common/defaultCreator.jpg"));
    m_templatePaths.append(path);
    connect(tile, &CTNListWdigetItemTemplate::removeItem, this, &CTNPageTemplate::on_removeItem);
    connect(
        tile, &CTNListWdigetItemTemplate::itemShowPopupMenu, this, &CTNPageTemplate::on_listWidgetItemShowPopupMenu);
    // The tile just added sits in the last row. Its click signal carries no item, so the lambda
    // supplies it.
    QListWidgetItem* item = m_localList->item(m_localList->count() - 1);
    connect(tile, &CTNBaseItem::itemClicked, this, [this, item] { on_itemClicked(item); });
    // Has to come last: the engine may return the id at once, and on_installTemplateFinished then
    // searches the list for this tile by its "uuid".
    installTemplate(path);
}

QJsonObject CTNPageTemplate::readTemplateInfo(const QString& path) const
{
    const QFileInfo file(path);
    QFile info(file.absolutePath() + QStringLiteral("/info.json"));
    if (!info.exists()) {
        QJsonObject fallback { { QStringLiteral("srcPath"), path },
            { QStringLiteral("cover"), CTNEngineManager::getDefaultMissingImagePath() } };
        // The file's base name serves as the id, which is what the installed package's id is later
        // compared with.
        const QString uuid = templateBaseName(path);
        if (file.exists() && !uuid.isEmpty()) {
            fallback.insert(QStringLiteral("uuid"), uuid);
            CTNTemplatePackage* templates = m_engineManager ? m_engineManager->getTemplatePackage() : nullptr;
            if (templates)
                fallback.insert(QStringLiteral("footageCount"), int(templates->getTemplateFootageCount(uuid)));
        }
        return fallback;
    }
    // The user's file is only read.
    if (!info.open(QIODevice::ReadOnly))
        return QJsonObject();
    return localTemplateInfo(info.readAll(), path);
}

void CTNPageTemplate::installTemplate(QString path)
{
    if (path.isEmpty() || !m_engineManager)
        return;
    // Three outcomes: no value is a failure, a non-empty id means the package can be used now, and
    // an empty id means the callback will report.
    const std::optional<QString> id = m_engineManager->installTemplatePackage(path, false);
    if (!id) {
        CVxMessageLogger().error("installTemplate failed: %s", qPrintable(path));
        return;
    }
    if (!id->isEmpty())
        on_installTemplateFinished(*id);
    else
        qDebug() << "This template is installed firtly, waitting for callback result!";
}

void CTNPageTemplate::onAssetPackageInstallationFinished(
    const CVxString& packageId, const CVxString& packageFilePath, int assetType, int error)
{
    // "Already installed" counts as success, otherwise a local tile added again would stay locked.
    // Packages of other types are not this page's concern.
    if ((error != VxAssetPackageOk && error != VxAssetPackageAlreadyInstalled) || assetType != VxAssetTypeTemplate)
        return;
    if (packageId.isEmpty() || packageFilePath.isEmpty()) {
        qDebug() << "package id or file path is empty!";
        return;
    }
    on_installTemplateFinished(packageId.toQString());
}

void CTNPageTemplate::on_installTemplateFinished(QString templateID)
{
    CTNTemplatePackage* templates = m_engineManager ? m_engineManager->getTemplatePackage() : nullptr;
    // Without an engine the count is 0, and the tiles and the manager are still told.
    const int count = templates ? int(templates->getTemplateClipCount(templateID)) : 0;
    updateTileFootageCount(templateID, count);
    // Goes through all rows without stopping, as two files with the same id may be listed from
    // different folders.
    for (int row = 0; row < m_localList->count(); ++row) {
        CTNListWdigetItemTemplate* tile = localTile(row);
        if (tile && tile->templateJson().value(QStringLiteral("uuid")).toString() == templateID)
            tile->setInstalled(true);
    }
    emit CTNTemplateWidgetManager::instance()->signal_updateClipCount(templateID, count);
}

void CTNPageTemplate::updateTileFootageCount(const QString& templateId, int count)
{
    // Both lists are handled as plain QListWidget so that one loop serves them. The online list
    // comes first, and the search ends at the first tile with the id.
    for (QListWidget* list :
        { static_cast<QListWidget*>(m_onlineList->grid()), static_cast<QListWidget*>(m_localList) }) {
        for (int row = 0; row < list->count(); ++row) {
            CTNListWdigetItemTemplate* tile = templateTileOf(list, list->item(row));
            if (tile && tile->templateJson().value(QStringLiteral("uuid")).toString() == templateId) {
                tile->setFootageCount(count);
                return;
            }
        }
    }
}

void CTNPageTemplate::on_itemClicked(QListWidgetItem* item)
{
    if (!item || item->data(Qt::UserRole).toString() == QLatin1String("importBtn"))
        return;
    const CTNListWdigetItemTemplate* tile = templateTileOf(item->listWidget(), item);
    if (!tile)
        return;
    // Tested before the installation state, so that a deleted template is reported as deleted and
    // not as a failed installation.
    if (item->listWidget() == m_localList && templatePackageIsGone(tile->templateJson())) {
        showReminder(tr("This template has been deleted"), this);
        // This deletes the item, so nothing may touch it afterwards.
        removeLocalTile(m_localList->row(item));
        return;
    }
    // Applies to local tiles; an online tile's click follows straight after its call to
    // installTemplate.
    if (item->listWidget() == m_localList && !tile->isInstalled()) {
        showReminder(tr("template install failed"), this);
        return;
    }
    emit CTNTemplateWidgetManager::instance()->signal_templateClicked(QJsonDocument(tile->templateJson()).toJson());
}

void CTNPageTemplate::on_removeItem(QString uuid)
{
    // An empty id would match a tile whose JSON has no "uuid" and remove the wrong one.
    if (uuid.isEmpty())
        return;
    for (int row = 0; row < m_localList->count(); ++row) {
        CTNListWdigetItemTemplate* tile = localTile(row);
        if (tile && tile->templateJson().value(QStringLiteral("uuid")).toString() == uuid) {
            // Removal shifts the rows below, so the loop must not go on.
            removeLocalTile(row);
            return;
        }
    }
}

void CTNPageTemplate::removeLocalTile(int row)
{
    CTNListWdigetItemTemplate* tile = localTile(row);
    if (!tile)
        return;
    // Path and id are read while the tile is still there. Forgetting the path lets the user import
    // the same file again.
    const QJsonValue source = tile->templateJson().value(QStringLiteral("srcPath"));
    if (!source.isUndefined())
        m_templatePaths.removeOne(source.toString());
    const QString templateId = tile->templateJson().value(QStringLiteral("uuid")).toString();
    // The list lets the tile go once control is back in the loop: its menu or its click is still
    // on the stack.
    m_localList->clearSelectedItemWidget();
    // takeItem passes ownership to the caller, hence the delete.
    delete m_localList->takeItem(row);
    // Sent last, with a copied id, so that receivers find the list already without the tile.
    emit templateRemoved(templateId);
}

void CTNPageTemplate::on_listWidgetItemShowPopupMenu(bool showMenu)
{
    // The flag goes to all local tiles, not just the one whose menu opened or closed.
    for (int row = 0; row < m_localList->count(); ++row)
        if (CTNListWdigetItemTemplate* tile = localTile(row))
            tile->setPopupShown(showMenu);
}
