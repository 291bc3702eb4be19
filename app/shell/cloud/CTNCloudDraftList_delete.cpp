// Deleting cloud projects, on the server and in the cache, and emptying the page on log-out.
#include "CTNCloudDraftList.h"

#include "CTNHttpGetEffectManager.h"
#include "CTNListWidgetHoverScrollbar.h"
#include "CTNListWidgetItemDraft.h"
#include "CTNMsgDialog.h"
#include "CTNProjectProgressWidget.h"
#include "CTNProjectTaskManager.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "TNCloudDownloadPlan.h"

#include <QDir>
#include <QListWidget>
#include <QListWidgetItem>
#include <QTimer>

namespace {

// Every row of the list and its widget.
void emptyCloudList(QListWidget* list)
{
    // The host's download and upload lists may not have been set.
    if (!list)
        return;
    while (list->count() > 0) {
        QListWidgetItem* item = list->item(0);
        // The widget is looked up while its item is still in the list; takeItem then hands the
        // item over, so it is deleted here.
        delete list->itemWidget(item);
        delete list->takeItem(0);
    }
}

} // namespace

void CTNCloudDraftList::on_cloudlistWidgetItemDeleted(QListWidgetItem* item, int)
{
    CTNMsgDialog box(QString(), tr("delete draft?"), this, true, false);
    // The box lives on the stack, so it must not delete itself on close.
    box.setAttribute(Qt::WA_DeleteOnClose, false);
    box.setFixedSize(310, 140);
    if (box.exec() != QDialog::Accepted)
        return;
    auto* tile = qobject_cast<CTNListWidgetItemDraft*>(m_tileList->itemWidget(item));
    if (!tile)
        return;
    // A copy, because removeRow takes away the tile that holds the record.
    const SProjectInfo record = tile->projectInfo();
    CTNListWidgetItemDraft::removeRow(m_tileList, item);
    deleteCloudDrafts({ record });
}

void CTNCloudDraftList::deleteCloudDrafts(const QList<SProjectInfo>& projects)
{
    CTNHttpGetEffectManager::getInstance()->deleteCloudProjects(projects);
    for (const SProjectInfo& project : projects) {
        bool isNumber = false;
        const qint64 id = project.projectId.toLongLong(&isNumber);
        // Download tasks are keyed by number, so a project id that is not one has no task to
        // remove.
        if (isNumber)
            CTNProjectTaskManager::getInstance()->removeDownloadTask(id);
        m_tileIds.removeOne(project.projectId);
        const SLocalDraft local = findLocalDraft(project.uuid);
        if (local.tile)
            local.tile->setCloudMarkVisible(false);
    }
    removeLocalCloudFolders(projects);
    // The caller has taken the tiles out already, so their count is the floor: 40 less 3 with 12
    // tiles left gives 37, and 2 less 3 with 1 left gives 1, not -1.
    m_total = qMax(m_total - int(projects.size()), m_tileList->count());
    emit signalupdatelistItemCount(m_tileList, m_total);
}

void CTNCloudDraftList::removeLocalCloudFolders(const QList<SProjectInfo>& projects)
{
    // Logged out, there is no account folder: nothing is removed.
    const QString cache = CTNSDKCommonInterface::getCloudProjectDir();
    for (const SProjectInfo& project : projects) {
        // An empty or foreign uuid would name the account's whole folder, or one outside it.
        if (cache.isEmpty() || !isCloudProjectId(project.uuid)) {
            CVxMessageLogger().error("cloud folder of project %s not removed: uuid \"%s\"",
                qPrintable(project.projectId), qPrintable(project.uuid));
            continue;
        }
        // The uuid is appended as it is, so the cache path has to end with a separator.
        QDir folder(cache + project.uuid);
        if (folder.exists() && !folder.removeRecursively())
            CVxMessageLogger().error("delete loacl cloudDir failed!");
    }
}

void CTNCloudDraftList::removeTiles()
{
    emptyCloudList(m_tileList);
    m_tileIds.clear();
    qDeleteAll(m_jobTimers);
    m_jobTimers.clear();
    m_queue.clear();
    m_receivedIds.clear();
    // A refilled list may scroll exactly as far as before; with the old maximum kept, reaching its
    // bottom would ask for no page.
    m_lastScrollMaximum = 0;
}

void CTNCloudDraftList::clearAll()
{
    removeTiles();
    emptyCloudList(m_downloadList);
    emptyCloudList(m_uploadList);
    // The rows' widgets went with their lists.
    m_jobs.clear();
    m_uploadRows.clear();
    m_downloadRows.clear();
}
