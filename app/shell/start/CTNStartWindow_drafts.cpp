// The draft list of the start window: the index in memory, the tiles, and rename, copy and delete.
#include "CTNStartWindow.h"

#include "CTNCloudDraftList.h"
#include "CTNDraftManager.h"
#include "CTNGeneralLogicClass.h"
#include "CTNListWidgetHoverScrollbar.h"
#include "CTNListWidgetItemDraft.h"
#include "CTNMsgDialog.h"
#include "CTNSDKCommonInterface.h"
#include "CTNStartWindowForm.h"
#include "TNDraftFiles.h"
#include "TNDraftRoles_p.h"
#include "TNWriteFailure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

// Keeps three views of the drafts in step: the index on disk, the map and name list in memory, and
// the rows with their tiles. A refresh reads the index, repaired where needed, into memory and
// builds the rows from it. Rename, copy and delete work the other way: they change memory first
// and then write the whole index from it. Each row carries its draft's data in item roles, so the
// handlers can start from the clicked row, and the draft id links it back to the map.
void CTNStartWindow::readDraftInfo()
{
    CTNDraftManager::removeIndexSaveLeftovers();
    const CTNDraftManager::SRepairedIndex index = CTNDraftManager::readRepairedDraftIndex();
    fillDraftList(index.entries, &m_drafts, &m_draftNames);
    tellRepairedIndex(index);
}

void CTNStartWindow::tellRepairedIndex(const CTNDraftManager::SRepairedIndex& index)
{
    // Once a window for each finding: an index that cannot be written is repaired at every read.
    QString text;
    // The flag is set when the message is composed, so further reads by this window do not repeat
    // it.
    if (index.damaged && !m_toldDamagedIndex) {
        m_toldDamagedIndex = true;
        text = index.keptDamaged.isEmpty()
            ? tr("The list of your drafts could not be read. It was made again from the drafts' folders.")
            : tr("The list of your drafts could not be read. It was made again from the drafts' folders, and "
                 "the damaged list is kept as %1.")
                  .arg(QDir::toNativeSeparators(index.keptDamaged));
    }
    // Only ids not yet reported count: if two drafts are found and one was told before, the
    // message says 1.
    QStringList found;
    for (const QString& id : index.found) {
        if (!m_toldFoundDrafts.contains(id))
            found.append(id);
    }
    m_toldFoundDrafts += found;
    if (!found.isEmpty()) {
        text += (text.isEmpty() ? QString() : QStringLiteral(" "))
            + tr("Drafts on the disk that the list did not hold are listed again (%1), named by the time they "
                 "were last saved.")
                  .arg(found.size());
    }
    // The leading space parts this sentence from the ones before it and is trimmed away when it
    // stands alone.
    if (!index.written)
        text += QLatin1Char(' ') + tr("The repaired list could not be saved, so it is made again each time.");
    if (text.trimmed().isEmpty())
        return;
    // Over the list it is about, once that is filled.
    QTimer::singleShot(0, this, [this, text] { execMessage(QString(), text.trimmed(), this, false); });
}

// The folder is only checked, and only in debug builds; the manager gets nothing but the entries.
// The index is written as a whole, so the map must already hold the change.
bool CTNStartWindow::writeDraftInfo(const QString& projectsDir)
{
    Q_ASSERT(projectsDir == CTNSDKCommonInterface::getProjectsDir());
    Q_UNUSED(projectsDir);
    return CTNDraftManager::writeDraftIndex(m_drafts.values());
}

// Rows whose widget is not a draft tile are left out, so a position in the result need not be a
// row number.
QList<CTNListWidgetItemDraft*> CTNStartWindow::tiles() const
{
    QList<CTNListWidgetItemDraft*> result;
    CTNListWidgetHoverScrollbar* list = m_ui->listWidget_draft;
    for (int row = 0; row < list->count(); ++row) {
        if (auto* tile = qobject_cast<CTNListWidgetItemDraft*>(list->itemWidget(list->item(row))))
            result.append(tile);
    }
    return result;
}

// With refreshing switched off nothing is read or changed. Otherwise every row is rebuilt, so item
// and tile pointers kept from before are no longer valid.
void CTNStartWindow::refreshDraftList()
{
    if (!m_refreshEnabled)
        return;
    // Filled now: the first fill, were it still to come, would rebuild the same tiles under the
    // user's pointer, and a click would land on a tile being deleted.
    m_firstFillTimer.stop();
    // Filled out of sight: a shown list lays out every row again for each row added or taken.
    CTNListWidgetHoverScrollbar* list = m_ui->listWidget_draft;
    // isHidden tells whether the list itself was hidden, not whether a parent is out of sight, so
    // the right state comes back even while another page is showing.
    const bool hidden = list->isHidden();
    list->hide();
    clearDraftList();
    readDraftInfo();
    // The map runs from the smallest sort time to the largest, so it is walked from the end: keys
    // 100, 200, 300 give rows 300, 200, 100. The step back comes first because the end lies past
    // the last entry.
    for (auto draft = m_drafts.constEnd(); draft != m_drafts.constBegin();) {
        --draft;
        addDraftItem(draft.value(), false);
    }
    list->setHidden(hidden);
    // The tiles shown: an entry whose folder is gone has none.
    const int tiles = list->count();
    showDraftCount(tiles);
    // This shows the manage button, so the line that hides it for an empty list has to follow.
    setManageButtonsShown(false);
    m_ui->btnManage->setVisible(tiles > 0);
    m_ui->widget_btnStartContainer->setVisible(tiles > 0);
}

// A draft without a usable folder, or with an empty one, gets no row but stays in the map and so
// in the index. Hidden and system files count as content here.
void CTNStartWindow::addDraftItem(const STNDraftInfo& info, bool atTop)
{
    const QString folder = draftFolder(info.id);
    if (folder.isEmpty() || QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return;
    CTNListWidgetHoverScrollbar* list = m_ui->listWidget_draft;
    auto* item = new QListWidgetItem;
    item->setSizeHint(QSize(104, 131));
    // The roles hold what a later copy, rename or delete needs, so those handlers need not search
    // the map for it.
    item->setData(kNameRole, info.name);
    // Times and durations are stored as double and cast back when copying. Whole numbers up to
    // 2^53 survive this exactly, far beyond any present time in milliseconds.
    item->setData(kModifyTimeRole, double(info.modifyTime));
    item->setData(kDurationRole, double(info.duration));
    item->setData(kIdRole, info.id);
    item->setData(kDefaultRatioRole, info.defaultRatio);
    item->setData(kSupportRatioRole, info.supportRatio);
    item->setData(kCloudUuidRole, info.cloudProuuid);
    item->setData(kCloudIdRole, info.cloudProid);
    item->setData(kDamagedRole, !info.damagedEntry.isEmpty());
    if (atTop)
        list->insertItem(0, item);
    else
        list->addItem(item);

    auto* tile = new CTNListWidgetItemDraft(item, list, false);
    tile->setItemName(info.name);
    // A damaged entry gets neither size nor duration, only its mark.
    if (info.damagedEntry.isEmpty()) {
        tile->setFileSize(draftDocumentSize(folder));
        tile->setDuration(info.duration);
    } else {
        tile->setDamaged();
    }
    tile->cloudProuuid = info.cloudProuuid;
    tile->cloudProid = info.cloudProid;
    tile->setCoverPath(folder + QStringLiteral("/cover.jpg"));
    // From here the list owns the tile.
    list->setItemWidget(item, tile);
    connect(tile, &CTNListWidgetItemDraft::itemClicked, this, &CTNStartWindow::on_listWidgetItemClicked);
    connect(tile, &CTNListWidgetItemDraft::itemDeleteClicked, this, &CTNStartWindow::on_listWidgetItemDeleted);
    connect(tile, &CTNListWidgetItemDraft::itemCopyClicked, this, &CTNStartWindow::on_listWidgetItemCopy);
    connect(tile, &CTNListWidgetItemDraft::itemNameChanged, this, &CTNStartWindow::on_listWidgetItemNameChange);
    // Qt drops this connection when the tile is deleted, so a rebuilt list leaves no calls to old
    // tiles behind.
    connect(this, &CTNStartWindow::backHomeWindow, tile, &CTNListWidgetItemDraft::onBackHome);
}

void CTNStartWindow::removeRow(int row)
{
    CTNListWidgetHoverScrollbar* list = m_ui->listWidget_draft;
    CTNListWidgetItemDraft::removeRow(list, list->item(row));
}

void CTNStartWindow::clearDraftList()
{
    // The tiles first, then the rows at once, not row by row.
    CTNListWidgetHoverScrollbar* list = m_ui->listWidget_draft;
    // Deleting a tile leaves its row in place, so the count and the row numbers hold during the
    // loop.
    for (int row = 0; row < list->count(); ++row)
        delete list->itemWidget(list->item(row));
    list->clear();
}

void CTNStartWindow::showDraftCount(int count)
{
    m_ui->label_draftsNum->setText(QStringLiteral("(%1)").arg(count));
}

void CTNStartWindow::on_listWidgetItemNameChange(QListWidgetItem* item, QString name)
{
    const QString id = item->data(kIdRole).toString();
    item->setData(kNameRole, name);
    // The map is keyed by sort time, so an id has to be searched for. The key is not touched, and
    // the draft keeps its place.
    for (auto draft = m_drafts.begin(); draft != m_drafts.end(); ++draft) {
        if (draft->id == id) {
            draft->name = name;
            break;
        }
    }
    writeDraftInfo(CTNSDKCommonInterface::getProjectsDir());
}

// The source is put together from the row's roles without the cloud ids, so the copy is a purely
// local draft and deleting it later does not touch the cloud project's cached files.
void CTNStartWindow::on_listWidgetItemCopy(QListWidgetItem* item, int)
{
    STNDraftInfo source;
    source.id = item->data(kIdRole).toString();
    source.name = item->data(kNameRole).toString();
    source.duration = qint64(item->data(kDurationRole).toDouble());
    source.modifyTime = qint64(item->data(kModifyTimeRole).toDouble());
    source.defaultRatio = item->data(kDefaultRatioRole).toString();
    source.supportRatio = item->data(kSupportRatioRole).toString();
    STNWriteFailure failure;
    const STNDraftInfo copy = copyDraft(CTNSDKCommonInterface::getProjectsDir(), source, &failure);
    // An empty id is the sign of failure. If the source had no usable folder, no cause was
    // recorded and the message shows its title alone.
    if (copy.id.isEmpty()) {
        execMessage(tr("Copy draft failed!"),
            failure.kind == ETNWriteFailure::None ? QString() : writeFailureText(failure), this, false);
        return;
    }
    // The copy has just been given the present time, so it goes to the top without a rebuild of
    // the list.
    addDraftItem(copy, true);
    showDraftCount(m_ui->listWidget_draft->count());
}

// The folder is copied first and the draft recorded only after that succeeded, so a failed copy
// never reaches the map or the index. The copy gets a new id, a free name and the present time.
STNDraftInfo CTNStartWindow::copyDraft(const QString& projectsDir, const STNDraftInfo& source, STNWriteFailure* failure)
{
    const QString sourceFolder = draftFolder(source.id);
    if (sourceFolder.isEmpty())
        return STNDraftInfo();
    STNDraftInfo copy = source;
    copy.id = CTNGeneralLogicClass::createUuidString();
    copy.name = CTNGeneralLogicClass::getUniqueSaveAsName(1, source.name, m_draftNames);
    copy.modifyTime = QDateTime::currentMSecsSinceEpoch();
    const QString copyFolder = QDir(projectsDir).filePath(copy.id);
    QString error;
    if (!copyDirectory(sourceFolder, copyFolder, &error)) {
        // What was copied before the failure is removed, or a partial draft folder would stay on
        // the disk.
        CTNSDKCommonInterface::deleteDirectory(copyFolder, false);
        // Looked at once the part copied is gone again: the disk as the user finds it.
        if (failure)
            *failure = lookAtFailedWrite(projectsDir, folderBytes(sourceFolder), error);
        return STNDraftInfo();
    }
    // Both the map and the names are updated before the write: the index is made from the map, and
    // the next free name is sought among the names.
    m_drafts.insert(draftSortTime(copy), copy);
    m_draftNames.append(copy.name);
    writeDraftInfo(projectsDir);
    return copy;
}

// Drafts are matched by id alone, so a record needs no other field, and an id not in the map is
// skipped. The rows are left to the callers.
void CTNStartWindow::deleteDrafts(const QString& projectsDir, const QList<STNDraftInfo>& drafts)
{
    // A draft downloaded from the cloud takes its cached project files along; its cloud tile no
    // longer shows it as downloaded.
    QList<SProjectInfo> downloaded;
    for (const STNDraftInfo& record : drafts) {
        auto found = std::find_if(
            m_drafts.begin(), m_drafts.end(), [&](const STNDraftInfo& draft) { return draft.id == record.id; });
        if (found == m_drafts.end())
            continue;
        if (!found->cloudProuuid.isEmpty()) {
            SProjectInfo project;
            project.uuid = found->cloudProuuid;
            project.projectId = found->cloudProid;
            downloaded.append(project);
            if (CTNListWidgetItemDraft* cloudTile = m_ui->listCloudProjectWidget->findCloudTile(found->cloudProid))
                cloudTile->setDownloadStateVisible(false);
        }
        // Name and folder are taken before the erase, which makes the iterator invalid. Only one
        // occurrence of the name goes, so another draft of the same name still blocks it.
        m_draftNames.removeOne(found->name);
        const QString folder = draftFolder(found->id);
        m_drafts.erase(found);
        if (!folder.isEmpty() && QDir(folder).exists())
            CTNSDKCommonInterface::deleteDirectory(folder, false);
    }
    m_ui->listCloudProjectWidget->removeLocalCloudFolders(downloaded);
    // The index is written once for the whole batch, after the last entry has left the map.
    writeDraftInfo(projectsDir);
}

// Asks before local and cloud deletions alike; closing the dialog in any way but accepting it
// means no. As it lives on the stack, deletion on close is turned off.
bool CTNStartWindow::confirmDelete()
{
    CTNMsgDialog confirm(QString(), tr("delete draft?"), this, true, false);
    confirm.setAttribute(Qt::WA_DeleteOnClose, false);
    confirm.setFixedSize(310, 140);
    return confirm.exec() == QDialog::Accepted;
}

void CTNStartWindow::on_listWidgetItemDeleted(QListWidgetItem* item, int)
{
    if (!confirmDelete())
        return;
    STNDraftInfo record;
    record.id = item->data(kIdRole).toString();
    deleteDrafts(CTNSDKCommonInterface::getProjectsDir(), { record });
    // The row number is asked for only now, so it is right even if rows moved while the question
    // was open.
    removeRow(m_ui->listWidget_draft->row(item));
    const int rows = m_ui->listWidget_draft->count();
    showDraftCount(rows);
    m_ui->widget_btnStartContainer->setVisible(rows > 0);
}

void CTNStartWindow::setManageButtonsShown(bool manage)
{
    m_ui->btnManage->setVisible(!manage);
    for (QWidget* widget : std::initializer_list<QWidget*> {
             m_ui->btnDel, m_ui->lineDelCanl, m_ui->btnCancel, m_ui->btnSelect, m_ui->line })
        widget->setVisible(manage);
    // The next round of managing starts with nothing selected. setChecked does not emit clicked,
    // so on_btnSelect_clicked does not run from here.
    m_ui->btnSelect->setChecked(false);
}

void CTNStartWindow::on_btnManage_clicked()
{
    setManageButtonsShown(true);
    // The button was just unchecked, so its text must offer to select all again.
    m_ui->btnSelect->setText(tr("allSelect"));
    for (CTNListWidgetItemDraft* tile : tiles())
        tile->setSelected(true, false);
}

void CTNStartWindow::on_btnCancel_clicked()
{
    setManageButtonsShown(false);
    for (CTNListWidgetItemDraft* tile : tiles())
        tile->setSelected(false, false);
}

void CTNStartWindow::on_btnSelect_clicked()
{
    // The button has already changed its state when clicked arrives, so this is the new state, not
    // the old one.
    const bool all = m_ui->btnSelect->isChecked();
    for (CTNListWidgetItemDraft* tile : tiles())
        tile->setItemChecked(all);
    m_ui->btnSelect->setText(all ? tr("noSelect") : tr("allSelect"));
    m_ui->btnDel->setEnabled(all);
}

// One checked tile is enough to enable deletion, and unchecking the last one disables it.
void CTNStartWindow::on_listWidgetItemSelectionChanged()
{
    const QList<CTNListWidgetItemDraft*> all = tiles();
    m_ui->btnDel->setEnabled(
        std::any_of(all.begin(), all.end(), [](const CTNListWidgetItemDraft* tile) { return tile->isItemChecked(); }));
}

// The rows go first and the drafts after them in a single call, so the index is not written again
// for each draft.
void CTNStartWindow::on_btnDel_clicked()
{
    if (!confirmDelete())
        return;
    CTNListWidgetHoverScrollbar* list = m_ui->listWidget_draft;
    QList<STNDraftInfo> chosen;
    // The row advances only past tiles that stay. With A and B checked in A, B, C, removing A
    // moves B to row 0, where it is taken next, and then C is passed.
    for (int row = 0; row < list->count();) {
        QListWidgetItem* item = list->item(row);
        auto* tile = qobject_cast<CTNListWidgetItemDraft*>(list->itemWidget(item));
        if (!tile || !tile->isItemChecked()) {
            ++row;
            continue;
        }
        // The data is copied out before the row is removed, because the item cannot be read
        // afterwards.
        STNDraftInfo record;
        record.id = item->data(kIdRole).toString();
        record.name = item->data(kNameRole).toString();
        chosen.append(record);
        removeRow(row);
    }
    deleteDrafts(CTNSDKCommonInterface::getProjectsDir(), chosen);
    const int rows = list->count();
    showDraftCount(rows);
    m_ui->widget_btnStartContainer->setVisible(rows > 0);
}
