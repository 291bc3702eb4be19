// The cloud page: the account's cloud projects, the downloads and the server's jobs, each list with
// its count; and the downloaded project recorded as a local draft.
#include "CTNStartWindow.h"

#include "CTNCloudDraftList.h"
#include "CTNDraftManager.h"
#include "CTNGeneralLogicClass.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNListWidgetHoverScrollbar.h"
#include "CTNListWidgetItemDraft.h"
#include "CTNStartWindowForm.h"
#include "CVxMessageLogger.h"
#include "TNDraftFiles.h"
#include "TNProInfoFile.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

// Connects the cloud page's buttons, tabs and lists and keeps its counts and empty notes in step
// with them. Tab clicks, the list's own signal and the opening of the page all lead to
// uploadCloudLabelCount, which rewrites the three counts and picks the page for the checked tab.
// Manage mode is a state of the tiles alone: it is switched off at the start, on a tab change and
// after a deletion. A finished download takes a separate path, which writes the project's files
// and index entry first and then has the local list read again.
void CTNStartWindow::setupCloudPage()
{
    CTNStartWindowForm& ui = *m_ui;
    CTNCloudDraftList* cloud = ui.listCloudProjectWidget;
    cloud->setDownloadList(ui.listWidget_download);
    cloud->setUploadList(ui.listWidget_upload);
    cloud->setLocalList(ui.listWidget_draft);
    connect(cloud, &CTNCloudDraftList::signalupdatelistItemCount, this, &CTNStartWindow::uploadCloudLabelCount);
    connect(cloud, &CTNCloudDraftList::signalCloudProDownLoadFinish, this, &CTNStartWindow::on_CloudProDownLoadFinish);

    auto* pages = new QButtonGroup(this);
    pages->addButton(ui.btn_local);
    pages->addButton(ui.btn_cloud);
    ui.btn_local->setChecked(true);
    connect(ui.btn_local, &QPushButton::clicked, this, [this] { m_ui->stackedWidget->setCurrentWidget(m_ui->page_local); });
    connect(ui.btn_cloud, &QPushButton::clicked, this, &CTNStartWindow::showCloudPage);
    connect(ui.btn_clickLogin, &QPushButton::clicked, this, &CTNStartWindow::on_btnAccount_clicked);
    connect(ui.btn_cloudLoad, &QPushButton::clicked, this, [this] {
        if (m_loggedIn)
            m_ui->listCloudProjectWidget->refresh();
    });

    connect(ui.btn_cloudManager, &QPushButton::clicked, this, [this] { setCloudManageMode(true); });
    connect(ui.btn_cloudCancel, &QPushButton::clicked, this, [this] { setCloudManageMode(false); });
    connect(ui.btn_cloudDel, &QPushButton::clicked, this, &CTNStartWindow::deleteCheckedCloudDrafts);
    setCloudManageMode(false);

    // The group is exclusive, so one tab at most is checked, and uploadCloudLabelCount relies on
    // that to choose the page.
    auto* tabs = new QButtonGroup(this);
    for (QPushButton* tab : { ui.btn_uploaded, ui.btn_downloading, ui.btn_uploading }) {
        tabs->addButton(tab);
        connect(tab, &QPushButton::clicked, this, [this, tab] {
            // Only the projects' tiles are managed.
            setCloudManageMode(false);
            // This must follow the call above, which shows the manage button whatever the tab.
            m_ui->btn_cloudManager->setVisible(tab == m_ui->btn_uploaded);
            // Only the projects have a total of their own; for the other two tabs 0 makes the
            // number of rows count.
            uploadCloudLabelCount(cloudListOf(tab), tab == m_ui->btn_uploaded ? m_ui->listCloudProjectWidget->total() : 0);
        });
    }
}

// Each tile is switched together with the list, and the manage button is visible exactly when
// delete and cancel are not. Rows without a draft tile are passed over.
void CTNStartWindow::setCloudManageMode(bool manage)
{
    CTNCloudDraftList* cloud = m_ui->listCloudProjectWidget;
    cloud->setManageMode(manage ? 1 : 0);
    QListWidget* tiles = cloud->tileList();
    for (int row = 0; row < tiles->count(); ++row) {
        if (auto* tile = qobject_cast<CTNListWidgetItemDraft*>(tiles->itemWidget(tiles->item(row))))
            tile->setSelected(manage, false);
    }
    m_ui->btn_cloudManager->setVisible(!manage);
    m_ui->btn_cloudDel->setVisible(manage);
    m_ui->btn_cloudCancel->setVisible(manage);
}

// The checked projects are copied before the question is asked, so the deletion does not depend on
// tiles that may change while the dialog is open.
void CTNStartWindow::deleteCheckedCloudDrafts()
{
    QListWidget* tiles = m_ui->listCloudProjectWidget->tileList();
    QList<SProjectInfo> chosen;
    for (int row = 0; row < tiles->count(); ++row) {
        auto* tile = qobject_cast<CTNListWidgetItemDraft*>(tiles->itemWidget(tiles->item(row)));
        if (tile && tile->isItemChecked())
            chosen.append(tile->projectInfo());
    }
    if (chosen.isEmpty() || !confirmDelete())
        return;
    for (const SProjectInfo& project : qAsConst(chosen)) {
        // The tile is looked up again by project id, as rows shift with each removal. If it is
        // gone, only the row removal is skipped and the project is still deleted below.
        CTNListWidgetItemDraft* tile = m_ui->listCloudProjectWidget->findCloudTile(project.projectId);
        for (int row = 0; tile && row < tiles->count(); ++row) {
            if (tiles->itemWidget(tiles->item(row)) != tile)
                continue;
            CTNListWidgetItemDraft::removeRow(tiles, tiles->item(row));
            break;
        }
    }
    m_ui->listCloudProjectWidget->deleteCloudDrafts(chosen);
    setCloudManageMode(false);
}

void CTNStartWindow::showCloudPage()
{
    if (!m_loggedIn) {
        m_ui->stackedWidget->setCurrentWidget(m_ui->page_clickLogin);
        return;
    }
    m_ui->stackedWidget->setCurrentWidget(m_ui->page_cloud);
    // The count set next uses what the list holds at this moment; a later change arrives through
    // the list's signal.
    m_ui->listCloudProjectWidget->refreshIfEmpty();
    uploadCloudLabelCount(m_ui->listCloudProjectWidget->tileList(), m_ui->listCloudProjectWidget->total());
}

// Any tab other than the two job tabs stands for the project tiles.
QListWidget* CTNStartWindow::cloudListOf(QPushButton* tab) const
{
    if (tab == m_ui->btn_downloading)
        return m_ui->listWidget_download;
    if (tab == m_ui->btn_uploading)
        return m_ui->listWidget_upload;
    return m_ui->listCloudProjectWidget->tileList();
}

// All three labels are renewed whichever list reported. The total replaces the row count only for
// the project tiles and only when it is not 0: with 20 tiles, a total of 57 shows (57) and a total
// of 0 shows (20).
void CTNStartWindow::uploadCloudLabelCount(QListWidget* listWidget, int total)
{
    if (!m_loggedIn || !listWidget)
        return;
    CTNStartWindowForm& ui = *m_ui;
    const struct {
        QPushButton* tab;
        QLabel* count;
        QWidget* page;
        const char* empty;
    } pages[] = {
        { ui.btn_uploaded, ui.label_uploadedNum, ui.listCloudProjectWidget, QT_TR_NOOP("There is no cloud draft") },
        { ui.btn_downloading, ui.label_downloadingNum, ui.listWidget_download,
            QT_TR_NOOP("There is no downloading content") },
        { ui.btn_uploading, ui.label_uploadingNum, ui.listWidget_upload, QT_TR_NOOP("There is no uploading content") },
    };
    for (const auto& page : pages) {
        QListWidget* list = cloudListOf(page.tab);
        const bool isTiles = page.page == ui.listCloudProjectWidget;
        const int count = isTiles && list == listWidget && total != 0 ? total : list->count();
        page.count->setText(QStringLiteral("(%1)").arg(count));
        // An unchecked tab gets its number but must not change the page in view.
        if (!page.tab->isChecked())
            continue;
        if (count > 0) {
            ui.stackedCloud->setCurrentWidget(page.page);
        } else {
            ui.label_cloudEmpty->setText(tr(page.empty));
            ui.stackedCloud->setCurrentWidget(ui.page_cloudEmpty);
        }
    }
}

void CTNStartWindow::on_CloudProDownLoadFinish(SProjectInfo& projInfo)
{
    // Work goes on in a copy, so the changes for "save as" do not reach the caller's project.
    SProjectInfo project = projInfo;
    const QString folder = draftFolder(project.draftUuid);
    if (folder.isEmpty()) {
        CVxMessageLogger().error("downloaded project %s names no draft: %s", qPrintable(project.projectId),
            qPrintable(project.draftUuid));
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A draft that is already listed keeps its local name instead of taking the project's title
    // again.
    QString name = project.title;
    for (const STNDraftInfo& draft : qAsConst(m_drafts)) {
        if (draft.id == project.draftUuid)
            name = draft.name;
    }
    // A "save as" becomes a draft of its own: it gets a name not yet in use and the present time,
    // and its cloud ids are emptied so that it is not bound to the cloud project.
    if (project.isSaveAs) {
        name = CTNGeneralLogicClass::getUniqueSaveAsName(1, project.title, m_draftNames);
        project.modifyAt = now;
        project.projectId.clear();
        project.uuid.clear();
    }
    // Written before the index, so a failure here leaves no entry for a project without its
    // ProInfo.json.
    if (!writeProInfo(project)) {
        CVxMessageLogger().error("ProInfo.json of %s not written", qPrintable(project.draftUuid));
        return;
    }
    CTNHttpGetEffectManager* network = CTNHttpGetEffectManager::getInstance();
    STNDraftInfo binding;
    binding.id = project.draftUuid;
    binding.name = name;
    binding.cloudProuuid = project.uuid;
    binding.cloudProid = project.projectId;
    // The binding belongs to an account. Without an account id it is left out, but the draft is
    // still listed.
    const QString accountId = network->getAccountOnlyId();
    if (accountId.isEmpty())
        CVxMessageLogger().error("TARNELLoger:accountOnlyId is empty!");
    else
        CTNDraftManager::getInstance()->setDraftInfo(accountId, binding);
    // The duration is stored a thousand times larger than the project gives it: 2500 becomes
    // 2500000.
    CTNDraftManager::saveDraftInfo(name, project.draftUuid, project.supportedAspectRatio, project.defaultAspectRatio,
        project.duration * 1000, project.modifyAt, now, project.uuid, project.projectId);
    // The documents of an overwritten draft go: the folder now holds the downloaded project.
    const QDir draft(folder);
    for (const QString& document : draft.entryList({ QStringLiteral("*.xml") }, QDir::Files))
        QFile::remove(draft.filePath(document));
    // The list is read from the index, so this has to come after the entry is saved.
    refreshDraftList();
}
