// Opening a local draft from the start window: a tile's click, or a draft id handed over by code,
// makes the draft current; the main edit window asks for it once it is shown.
#include "CTNStartWindow.h"

#include "CTNEngineManager.h"
#include "CTNGlobalApp.h"
#include "CTNMainEditWindow.h"
#include "CTNMsgDialog.h"
#include "CTNTemplateEditPanel.h"
#include "CTNTemplateEditWindow.h"
#include "CVxMessageLogger.h"
#include "TNAppRegistries.h"
#include "TNDraftFiles.h"
#include "TNDraftRoles_p.h"
#include "TNDraftUpgrade.h"
#include "TNProInfoFile.h"
#include "TNWriteFailure.h"

#include <QDir>
#include <QListWidgetItem>
#include <QTimer>

CTNEngineManager* CTNStartWindow::engineManager()
{
    if (m_engineManager)
        return m_engineManager;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    if (bridge->setAssetPackageManagerCallback(this) != 0)
        return nullptr;
    m_engineManager = bridge;
    return bridge;
}

void CTNStartWindow::on_listWidgetItemClicked(QListWidgetItem* item, int)
{
    if (item->data(kDamagedRole).toBool()) {
        execShortMessage(tr("This draft is damaged and cannot be opened. You can delete it."), this, false);
        return;
    }
    STNDraftInfo draft;
    draft.name = item->data(kNameRole).toString();
    draft.id = item->data(kIdRole).toString();
    draft.defaultRatio = item->data(kDefaultRatioRole).toString();
    draft.supportRatio = item->data(kSupportRatioRole).toString();
    draft.cloudProuuid = item->data(kCloudUuidRole).toString();
    draft.cloudProid = item->data(kCloudIdRole).toString();
    if (!engineManager())
        return;
    if (!isLocalDraftReady(draft.id)) {
        // A downloaded cloud project is being installed instead, or says why it cannot be.
        if (!QDir(draftFolder(draft.id)).exists(QStringLiteral("ProInfo.json")))
            execMessage(QString(),
                tr("The draft cannot be opened: its project file is missing or damaged.") + QLatin1Char(' ')
                    + tr("Its folder %1 holds no \"project.xml\". You can delete the draft.")
                          .arg(QDir::toNativeSeparators(draftFolder(draft.id))),
                this, false);
        return;
    }
    m_openingCloudProject = false;
    if (!m_mainEditWindow)
        openDraftWindow(draft.name);
    m_currentDraft = draft;
}

namespace {

const STNDraftInfo* findDraft(const TNDraftMap& drafts, const QString& draftId)
{
    for (auto draft = drafts.constEnd(); draft != drafts.constBegin();) {
        --draft;
        if (draft->id == draftId)
            return &*draft;
    }
    return nullptr;
}

} // namespace

void CTNStartWindow::prepareDraftWindow(const QString& draftId)
{
    if (draftId.isEmpty() || !engineManager() || !isLocalDraftReady(draftId))
        return;
    // A draft saved since the list was read is found in the index; one that is still not listed
    // opens nothing, rather than another draft in its place.
    if (!findDraft(m_drafts, draftId))
        readDraftInfo();
    const STNDraftInfo* draft = findDraft(m_drafts, draftId);
    if (!draft) {
        CVxMessageLogger().error("draft not listed: %s", draftId.toUtf8().constData());
        return;
    }
    if (!draft->damagedEntry.isEmpty()) {
        CVxMessageLogger().error("draft listed as damaged: %s", draftId.toUtf8().constData());
        return;
    }
    m_openingCloudProject = false;
    if (!m_mainEditWindow)
        openDraftWindow(draft->name);
    m_currentDraft = *draft;
}

void CTNStartWindow::openDraftWindow(const QString& draftName)
{
    openMainEditWindow(HandOver::OpenDraft);
    // Nothing more to choose here meanwhile: a second tile's click would change the draft.
    setEnabled(false);
    setCursor(Qt::WaitCursor);
    const auto takeInputAgain = [this] {
        setEnabled(true);
        unsetCursor();
    };
    connect(m_mainEditWindow, &CTNMainEditWindow::openingSignShown, this, [this, takeInputAgain] {
        hide();
        takeInputAgain();
    });
    // An editor that goes before it showed the sign leaves this window as the one to use.
    connect(m_mainEditWindow, &QObject::destroyed, this, takeInputAgain);
    m_mainEditWindow->expectDraft(draftName);
}

bool CTNStartWindow::isLocalDraftReady(const QString& draftId)
{
    const QString folder = draftFolder(draftId);
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    if (!dir.entryList({ QStringLiteral("*.xml") }, QDir::Files).isEmpty())
        return true;
    if (!dir.exists(QStringLiteral("ProInfo.json")))
        return false;
    SProjectInfo project = readProInfo(draftId);
    if (project.isSaveAs) {
        project.projectId.clear();
        project.uuid.clear();
    }
    on_openCloudProj(project, dir.filePath(QStringLiteral("ProInfo.json")));
    m_openingCloudProject = true;
    return false;
}

void CTNStartWindow::on_openDraft()
{
    // The draft's window is shown now, or the start window again when the draft fails to open.
    const std::unique_ptr<QEventLoopLocker> handOver = std::move(m_draftHandOver);
    if (!m_openingCloudProject) {
        openDraftInMainWindow(m_currentDraft);
        return;
    }
    STNDraftInfo draft;
    draft.name = m_cloudProject.title;
    draft.id = m_cloudProject.draftUuid;
    draft.defaultRatio = m_cloudProject.defaultAspectRatio;
    draft.supportRatio = m_cloudProject.supportedAspectRatio;
    draft.cloudProuuid = m_cloudProject.uuid;
    draft.cloudProid = m_cloudProject.projectId;
    openDraftInMainWindow(draft);
}

QString CTNStartWindow::upgradeNotice(const STNDraftUpgrade& upgrade)
{
    switch (upgrade.outcome) {
    case ETNDraftUpgrade::Upgraded:
        return tr("This draft was made by an older version. Its captions, compound captions and stickers were "
                  "moved from rows of their own onto the timeline, and those rows were taken away. The draft as "
                  "it was is kept as %1.")
            .arg(QDir::toNativeSeparators(upgrade.keptDocument));
    case ETNDraftUpgrade::LeftAsItWas:
        if (upgrade.failure.kind != ETNWriteFailure::None) {
            return tr("This draft was made by an older version and could not be brought up to date: %1 It is "
                      "left as it was.")
                .arg(writeFailureText(upgrade.failure));
        }
        return tr("This draft was made by an older version, and not all of its captions, compound captions and "
                  "stickers could be moved onto the timeline: the draft is left as it was, with them on rows of "
                  "their own.");
    case ETNDraftUpgrade::UpToDate:
    case ETNDraftUpgrade::Unreadable:
        break;
    }
    return QString();
}

bool CTNStartWindow::openDraftInMainWindow(const STNDraftInfo& draft)
{
    if (!m_mainEditWindow)
        return false;
    CTNEngineManager* bridge = CTNEngineManager::instance();
    m_engineManager = bridge;
    const QString unreadable = tr("The draft cannot be opened: its project file is missing or damaged.");
    const STNDraftUpgrade upgrade = resetTimelineData(draft);
    if (upgrade.outcome == ETNDraftUpgrade::Unreadable) {
        abandonDraftOpening(unreadable);
        return false;
    }
    m_mainEditWindow->addOpeningNotice(upgradeNotice(upgrade));
    if (!draft.cloudProuuid.isEmpty())
        bridge->setCloudProjectIds(draft.cloudProuuid, draft.cloudProid);
    if (!m_mainEditWindow->openProject(
            draft.name, draft.id, draft.defaultRatio, draft.supportRatio, m_openingCloudProject)) {
        abandonDraftOpening(unreadable);
        return false;
    }
    return true;
}

STNDraftUpgrade CTNStartWindow::resetTimelineData(const STNDraftInfo& draft)
{
    return m_engineManager ? bringDraftUpToDate(*m_engineManager, draft) : STNDraftUpgrade();
}

void CTNStartWindow::abandonDraftOpening(const QString& message)
{
    // Deleted, not closed: closing would save the empty project over the draft. Later, as the
    // window asked for the draft from inside its own first show.
    m_mainEditWindow->hide();
    m_mainEditWindow->deleteLater();
    m_mainEditWindow = nullptr;
    // Fresh tiles: the one clicked waits for its opening until the user is home again.
    refreshDraftList();
    show();
    activateWindow();
    // In a box the user closes: a toast goes before a user who looked away has read it. Once the
    // window that asked for the draft is out of the way.
    QTimer::singleShot(0, this, [this, message] { execMessage(QString(), message, this, false); });
}

void CTNStartWindow::destroyTimelines(QList<QSharedPointer<CTNTimeline>>& timelines)
{
    if (timelines.isEmpty() || !m_engineManager)
        return;
    for (const QSharedPointer<CTNTimeline>& timeline : timelines) {
        if (timeline)
            m_engineManager->destroyVxsTimeline(timeline.data());
    }
    timelines.clear();
}

CTNTemplateEditWindow* CTNStartWindow::templateEditWindow() const
{
    return m_templateEditWindow;
}

void CTNStartWindow::on_btnTemplateNewClicked()
{
    openReminders().clear();
    if (m_templateEditWindow)
        return;
    setStartButtonsEnabled(false);
    m_templateEditWindow = new CTNTemplateEditWindow(nullptr);
    m_templateEditWindow->setTargetScreen(chooseScreen());
    connect(m_templateEditWindow, &CTNTemplateEditWindow::backHomeWindow, this, &CTNStartWindow::on_backStartWindow);
    connect(m_templateEditWindow, &CTNTemplateEditWindow::openReeditWindow, this,
        &CTNStartWindow::on_openMainWindowForTemplateEdit);
    // The application object, above the template window's library, tells its edit page of the keys.
    if (auto* app = qobject_cast<CTNGlobalApp*>(QCoreApplication::instance()))
        connect(app, &CTNGlobalApp::globalMousePressed, m_templateEditWindow->editPanel(),
            &CTNTemplateEditPanel::on_globalMousePressed);
    hide();
    setStartButtonsEnabled(true);
}

void CTNStartWindow::on_openMainWindowForTemplateEdit(const QString& draftId)
{
    CTNTemplateEditWindow* templates = m_templateEditWindow;
    m_templateEditWindow = nullptr;
    if (!templates) {
        QTimer::singleShot(0, this, [this, draftId] { prepareDraftWindow(draftId); });
        return;
    }
    // The template window takes the engine bridge with it: the draft's window is made once it has
    // gone, so that it starts a bridge of its own.
    connect(templates, &QObject::destroyed, this, [this, draftId] { openReeditedDraft(draftId); });
    // Closing the last visible window would end the program.
    m_draftHandOver = std::make_unique<QEventLoopLocker>();
    // Closing it would send the user home: not on the way to the draft.
    m_templateWindowClosing = true;
    templates->close();
    hide();
    m_templateWindowClosing = false;
}

void CTNStartWindow::openReeditedDraft(const QString& draftId)
{
    prepareDraftWindow(draftId);
    if (m_mainEditWindow)
        return;
    on_backStartWindow();
    m_draftHandOver.reset();
}
