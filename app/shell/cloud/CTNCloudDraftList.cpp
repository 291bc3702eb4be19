/*
 * Asks the network service for pages of cloud projects and turns its answers into tiles. refresh,
 * refreshIfEmpty and the scroll bar lead to requestNextPage; the answer reaches
 * onGet3TProjectsFinish, which polls projects that have a job and queues the others, and
 * slotTimerItem moves the queue one by one into addCloudTile or updateCloudTile. m_loading holds
 * back a second request until the first is answered, and m_resetPending puts off removing the old
 * tiles until a good answer is there. Covers are downloaded with their address as the task id, by
 * which on_loadFileFinishFinish finds the tile again.
 */
#include "CTNCloudDraftList.h"

#include "CTNHttpGetEffectManager.h"
#include "CTNListWidgetHoverScrollbar.h"
#include "CTNListWidgetItemDraft.h"
#include "CTNLoadWaitingWidget.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "STNCloudProjectQuery.h"
#include "TNCloudDownloadPlan.h"
#include "TNDraftRoles_p.h"

#include <QFileInfo>
#include <QListWidgetItem>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kCloudTileTickMs = 5;
constexpr int kCloudJobPollMs = 1000;
constexpr int kCloudPageSize = 15;
const QSize kCloudTileSize(104, 131);

} // namespace

QString CTNCloudDraftList::coverPathOf(const SProjectInfo& info)
{
    if (!isCloudProjectId(info.uuid) || info.coverUrl.isEmpty())
        return QString();
    return CTNSDKCommonInterface::getCloudProjectFilePath(info.uuid, info.uuid, info.coverUrl, true);
}

CTNCloudDraftList::CTNCloudDraftList(QWidget* parent)
    : QWidget(parent)
{
    // The download task's reports are queued with an SProjectInfo inside, and Qt needs the type
    // registered to copy it into an event.
    qRegisterMetaType<SProjectInfo>("SProjectInfo");
    m_tileList = new CTNListWidgetHoverScrollbar(this);
    m_tileList->setObjectName(QStringLiteral("listCloudDraft"));
    m_tileList->setViewMode(QListView::IconMode);
    m_tileList->setFlow(QListView::LeftToRight);
    m_tileList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tileList->setResizeMode(QListView::Adjust);
    m_tileList->setGridSize(QSize(118, 145));
    m_tileList->setMovement(QListView::Static);
    m_tileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tileList->verticalScrollBar()->setSingleStep(30);
    connect(m_tileList->verticalScrollBar(), &QScrollBar::valueChanged, this, &CTNCloudDraftList::slotBarValueChange);

    m_waiting = new CTNLoadWaitingWidget(this);
    m_waiting->setFixedHeight(50);
    m_waiting->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 0, 0);
    column->addWidget(m_tileList);
    column->addWidget(m_waiting);

    CTNHttpGetEffectManager* network = CTNHttpGetEffectManager::getInstance();
    connect(network, &CTNHttpGetEffectManager::signalget3TProjectsFinish, this, &CTNCloudDraftList::onGet3TProjectsFinish);
    connect(network, &CTNHttpGetEffectManager::signalloadFileFinish, this, &CTNCloudDraftList::on_loadFileFinishFinish);
    connect(network, &CTNHttpGetEffectManager::signalJobProgress, this, &CTNCloudDraftList::on_UplpadJobProgress);

    m_tileTimer = new QTimer(this);
    m_tileTimer->setInterval(kCloudTileTickMs);
    connect(m_tileTimer, &QTimer::timeout, this, &CTNCloudDraftList::slotTimerItem);
}

CTNCloudDraftList::~CTNCloudDraftList() = default;

QListWidget* CTNCloudDraftList::tileList() const
{
    return m_tileList;
}

void CTNCloudDraftList::refresh()
{
    // The old tiles go when the next successful answer arrives; a failed one leaves both them and
    // this flag as they are.
    m_resetPending = true;
    m_page = 0;
    requestNextPage();
}

void CTNCloudDraftList::refreshIfEmpty()
{
    if (!m_receivedIds.isEmpty())
        return;
    m_page = 0;
    requestNextPage();
}

void CTNCloudDraftList::setLoading(bool loading)
{
    m_loading = loading;
    m_waiting->setVisible(loading);
    m_waiting->setLoading(loading);
}

void CTNCloudDraftList::requestNextPage()
{
    if (m_loading)
        return;
    setLoading(true);
    STNCloudProjectQuery query;
    query.sort = 2;
    query.page = m_page;
    query.pageSize = kCloudPageSize;
    query.types = 7;
    // Without this reset, a request that could not be started would leave m_loading on and block
    // later pages.
    if (!CTNHttpGetEffectManager::getInstance()->getCloudProjects(query))
        setLoading(false);
}

void CTNCloudDraftList::slotBarValueChange(int value)
{
    auto* bar = qobject_cast<QScrollBar*>(sender());
    if (!bar || m_loading)
        return;
    // One request is made per scroll range: with 15 of 40 projects received, reaching a bottom at
    // 600 asks for a page and remembers 600, and scrolling away and back asks nothing until new
    // tiles have changed the maximum. With 40 ids received the size equals m_total and the asking
    // ends.
    if (bar->maximum() != m_lastScrollMaximum && value == bar->maximum() && m_receivedIds.size() != m_total) {
        m_lastScrollMaximum = bar->maximum();
        requestNextPage();
    }
}

void CTNCloudDraftList::onGet3TProjectsFinish(HTTP::CTNHttpGetCloudTProjectOutput CloudTProject, bool bsuccess)
{
    if (!bsuccess) {
        setLoading(false);
        return;
    }
    if (m_resetPending) {
        // Still loading here, so a scroll bar change during the removal requests no page.
        removeTiles();
        m_resetPending = false;
    }
    m_total = CloudTProject.projectCount;
    m_tileTimer->start();
    for (const SProjectInfo& project : qAsConst(CloudTProject.projectList)) {
        // A set, so a project that turns up in two pages counts once against m_total.
        m_receivedIds.insert(project.projectId);
        if (project.jobId != 0)
            startJob(project);
        else
            m_queue.append(project);
    }
    // Pages count from 0: with 40 projects, the first answer leaves 15 received and moves on to
    // page 1, while the third brings the count to 40 and the page number stays.
    if (m_total > m_receivedIds.size())
        ++m_page;
    emit signalupdatelistItemCount(m_tileList, m_total);
    setLoading(false);
}

void CTNCloudDraftList::startJob(const SProjectInfo& info)
{
    // A project already polled keeps its timer; a second one would double the requests, and
    // inserting it would lose the pointer to the first.
    if (m_jobTimers.contains(info.projectId))
        return;
    const QString cover = coverPathOf(info);
    if (!cover.isEmpty() && !QFileInfo::exists(cover))
        CTNHttpGetEffectManager::getInstance()->downLoadFile(info.coverUrl, cover, info.coverUrl, false);
    m_jobs.insert(info.projectId, info);
    auto* timer = new QTimer(this);
    const QString projectId = info.projectId;
    const QString jobId = QString::number(info.jobId);
    connect(timer, &QTimer::timeout, this, [projectId, jobId] {
        CTNHttpGetEffectManager::getInstance()->getJobinfo(projectId, jobId, UPLOADTYPE_CLOUD_PROJECT);
    });
    timer->start(kCloudJobPollMs);
    m_jobTimers.insert(info.projectId, timer);
}

void CTNCloudDraftList::slotTimerItem()
{
    if (m_queue.isEmpty()) {
        m_tileTimer->stop();
        emit signalupdatelistItemCount(m_tileList, m_total);
        return;
    }
    const SProjectInfo info = m_queue.takeFirst();
    // A project can come twice, for example when a newer one pushes it onto the next page; its
    // tile is then updated and no second one made.
    if (!m_tileIds.contains(info.projectId)) {
        addCloudTile(info);
        return;
    }
    if (CTNListWidgetItemDraft* tile = findCloudTile(info.projectId))
        updateCloudTile(info, tile);
}

void CTNCloudDraftList::addCloudTile(const SProjectInfo& info)
{
    auto* item = new QListWidgetItem;
    item->setData(Qt::UserRole, info.projectId);
    item->setSizeHint(kCloudTileSize);
    int row = m_tileList->count();
    for (int i = 0; i < m_tileList->count(); ++i) {
        auto* other = qobject_cast<CTNListWidgetItemDraft*>(m_tileList->itemWidget(m_tileList->item(i)));
        // Newest first, and a tie goes ahead of the tile already there: among 300, 200 and 100, a
        // new 200 takes row 1, while a 50 finds no match and goes to the end.
        if (other && other->projectInfo().modifyAt <= info.modifyAt) {
            row = i;
            break;
        }
    }
    // The item has to be in the list before setItemWidget, which addresses it through its index.
    m_tileList->insertItem(row, item);
    auto* tile = new CTNListWidgetItemDraft(item, m_tileList, true);
    tile->setSizeIncrement(kCloudTileSize);
    tile->setShowFileInfo(false);
    const SLocalDraft local = findLocalDraft(info.uuid);
    // Times are compared in units of 1000, so 5400 and 5999 both give 5 and count as the same
    // state, while 6000 gives 6.
    if (local.tile && local.modifyTime / 1000 == info.modifyAt / 1000)
        tile->setDownloadStateVisible(true);
    m_tileList->setItemWidget(item, tile);
    connect(tile, &CTNListWidgetItemDraft::itemClicked, this, &CTNCloudDraftList::on_listWidgetItemClicked);
    connect(tile, &CTNListWidgetItemDraft::itemDownClicked, this, &CTNCloudDraftList::on_itemDownload);
    connect(tile, &CTNListWidgetItemDraft::itemDeleteClicked, this, &CTNCloudDraftList::on_cloudlistWidgetItemDeleted);

    tile->setProjectInfo(info);
    const QString cover = coverPathOf(info);
    if (info.coverUrl.isEmpty())
        CVxMessageLogger().info("project id %s coverUrl is empty", qPrintable(info.uuid));
    else if (QFileInfo::exists(cover))
        tile->setCoverPath(cover);
    else
        fetchCover(info);
    tile->setProjectCoverPath(cover);
    m_tileIds.append(info.projectId);
    if (m_manageMode == 1)
        tile->setSelected(true, false);
}

void CTNCloudDraftList::fetchCover(const SProjectInfo& info)
{
    const QString cover = coverPathOf(info);
    // addCloudTile also comes here with a uuid that is not UUID-shaped, since its empty path does
    // not exist; the download is refused, as there is no path to write to.
    if (cover.isEmpty()) {
        CVxMessageLogger().error("cover of project %s refused: %s", qPrintable(info.projectId), qPrintable(info.uuid));
        return;
    }
    CTNHttpGetEffectManager::getInstance()->downLoadFile(info.coverUrl, cover, info.coverUrl, false);
}

void CTNCloudDraftList::updateCloudTile(const SProjectInfo& info, CTNListWidgetItemDraft* tile)
{
    // Compared before updateProjectInfo hands the tile the new record; afterwards the old address
    // could no longer show that the cover has changed.
    if (info.coverUrl != tile->projectInfo().coverUrl && !info.coverUrl.isEmpty())
        fetchCover(info);
    const SLocalDraft local = findLocalDraft(info.uuid);
    if (local.tile && local.modifyTime / 1000 != info.modifyAt / 1000)
        tile->setDownloadStateVisible(false);
    tile->updateProjectInfo(info);
}

CTNCloudDraftList::SLocalDraft CTNCloudDraftList::findLocalDraft(const QString& uuid) const
{
    // An empty uuid would match the first local tile whose cloudProuuid is empty too. Callers tell
    // a miss by the null tile.
    if (!m_localList || uuid.isEmpty())
        return SLocalDraft();
    for (int i = 0; i < m_localList->count(); ++i) {
        QListWidgetItem* item = m_localList->item(i);
        auto* tile = qobject_cast<CTNListWidgetItemDraft*>(m_localList->itemWidget(item));
        if (!tile || tile->cloudProuuid != uuid)
            continue;
        // The tile and item stay the host's, so the pointers hold while the local list is
        // unchanged.
        return { tile, item, item->data(kIdRole).toString(), qint64(item->data(kModifyTimeRole).toDouble()) };
    }
    return SLocalDraft();
}

CTNListWidgetItemDraft* CTNCloudDraftList::findCloudTile(const QString& projectId) const
{
    for (int i = 0; i < m_tileList->count(); ++i) {
        auto* tile = qobject_cast<CTNListWidgetItemDraft*>(m_tileList->itemWidget(m_tileList->item(i)));
        if (tile && tile->projectInfo().projectId == projectId)
            return tile;
    }
    return nullptr;
}

void CTNCloudDraftList::on_loadFileFinishFinish(QString taskID, bool bsuccess, QString msg)
{
    CTNListWidgetItemDraft* tile = nullptr;
    for (int i = 0; i < m_tileList->count() && !tile; ++i) {
        auto* candidate = qobject_cast<CTNListWidgetItemDraft*>(m_tileList->itemWidget(m_tileList->item(i)));
        if (candidate && candidate->projectInfo().coverUrl == taskID)
            tile = candidate;
    }
    // The cover of a project whose job still runs has no tile yet; its file waits in the cache
    // until addCloudTile finds it there.
    if (!tile)
        return;
    if (!bsuccess) {
        CVxMessageLogger().error(
            "CTNCloudDraftList::onloadFileFinishFinish: %s %s", qPrintable(taskID), qPrintable(msg));
        return;
    }
    const QString cover = coverPathOf(tile->projectInfo());
    tile->setCoverPath(cover);
    tile->setProjectCoverPath(cover);
}
