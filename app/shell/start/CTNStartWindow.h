#pragma once

#include "CTNDraftManager.h"
#include "CTNStartSettingWidget.h"
#include "SProjectInfo.h"
#include "SVxAssetPackageManagerCallback.h"
#include "TNDraftUpgrade.h"
#include "TNStartDraftList.h"

#include <QEventLoopLocker>
#include <QMainWindow>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>

#include <memory>

class CTNDelFile;
class CTNEngineManager;
class CTNMainEditWindow;
class CTNTemplateEditWindow;
class CTNTimeline;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QThread;
class QWidgetAction;
struct CTNStartWindowForm;

// The start window's size on a desktop of that size: 800 by 612 on a full HD desktop or larger,
// shrunk in proportion below it.
QSize startWindowSize(const QSize& desktop);

// The program's home window: frameless and translucent, dragged by any free area. It lists the
// local drafts newest first and lets the user rename, copy and delete them (one by one from a
// tile's menu, or several in manage mode), opens the settings pop-up and the global settings, and
// starts the main edit window, hiding itself until that window sends the user back home. Two
// workers on threads of their own remove old log files and old cache files; they are fed only by
// posted events.
//
// Mended against the draft index as it is found: only entries whose id is a draft id (an
// upper-case UUID) name a folder; the others get no tile and are never copied or deleted. The
// index is written whole through a save file under the draft manager's index lock. A failed copy
// leaves nothing behind and says so.
//
// A draft opens into the main edit window once its documents are brought up to date; a
// downloaded cloud project, whose folder holds only its "ProInfo.json", is first installed and
// built into a draft. Only UUID-shaped ids name a draft folder, and a cloud project's package and
// footage-info files are taken only from its draft folder or the cache. A draft that cannot be
// read opens nothing: the user is told so here, and nothing is written into its folder.
//
// Threads: GUI thread only; the asset package manager calls the installation callback there.
class CTNStartWindow : public QMainWindow, public SVxAssetPackageManagerCallback {
    Q_OBJECT

public:
    // How long after the window is made its draft list is first filled, unless a refresh came first.
    static constexpr int kFirstDraftFillMs = 800;

    explicit CTNStartWindow(QWidget* parent = nullptr);
    ~CTNStartWindow() override;

    // The first screen that holds at least half the window's width; null when none does.
    QScreen* chooseScreen() const;
    CTNMainEditWindow* mainEditWindow() const { return m_mainEditWindow; }
    CTNTemplateEditWindow* templateEditWindow() const;
    const TNDraftMap& drafts() const { return m_drafts; }

    // The draft list (each rewrites the index after a change). The index is read repaired, and the
    // user told what was repaired.
    void readDraftInfo();
    bool writeDraftInfo(const QString& projectsDir);
    void refreshDraftList();
    void addDraftItem(const STNDraftInfo& info, bool atTop);
    // The new record, or one with an empty id when the folder could not be copied; failure (when
    // given) then says why.
    STNDraftInfo copyDraft(const QString& projectsDir, const STNDraftInfo& source, STNWriteFailure* failure = nullptr);
    void deleteDrafts(const QString& projectsDir, const QList<STNDraftInfo>& drafts);

    // Opening drafts (CTNStartWindow_open.cpp). The draft whose id is given becomes the current
    // one, opened by the main edit window (made and wired when there is none) once it is shown.
    void prepareDraftWindow(const QString& draftId);
    // True when the draft folder holds documents; a folder with only "ProInfo.json" starts the
    // cloud project's installation instead.
    bool isLocalDraftReady(const QString& draftId);
    bool openDraftInMainWindow(const STNDraftInfo& draft);
    STNDraftUpgrade resetTimelineData(const STNDraftInfo& draft);
    // What the user is told of the upgrade once the draft shows; empty when there is nothing to tell.
    static QString upgradeNotice(const STNDraftUpgrade& upgrade);
    const STNDraftInfo& currentDraft() const { return m_currentDraft; }
    bool isOpeningCloudProject() const { return m_openingCloudProject; }
    // Downloaded cloud projects (CTNStartWindow_cloud.cpp).
    bool installCloudProjectPackage();
    bool loadTimelineAfterInstall(const QString& packageId);
    // Tells the user that the downloaded project cannot be opened (modal) and lets its files go.
    void showCloudProjectLoadError();
    // The template package's answer for the ratio's flag; false without a package, id or code.
    bool changeTemplateRatio(const QString& templateId, const QString& ratioCode);
    void onAssetPackageInstallationFinished(
        const CVxString& packageId, const CVxString& packageFilePath, int assetType, int error) override;
    // Removes the timelines from the SDK and empties the list; nothing without a bridge.
    void destroyTimelines(QList<QSharedPointer<CTNTimeline>>& timelines);

signals:
    void backHomeWindow();

public slots:
    void on_btnStartMinClicked();
    void on_btnStartHomeCloseClicked();
    void onSettingWidgetArrowClick(CTNStartSettingWidget::SETTINGARROW type);
    void onDelLogFiles();
    void onDelCacheFiles();
    void on_backStartWindow();
    void on_createNewProject();
    void fromNewProject();
    void onBackHome();
    void on_listWidgetItemSelectionChanged();
    void on_listWidgetItemCopy(QListWidgetItem* item, int index);
    void on_listWidgetItemDeleted(QListWidgetItem* item, int index);
    void on_listWidgetItemNameChange(QListWidgetItem* item, QString name);
    void on_btnManage_clicked();
    void on_btnCancel_clicked();
    void on_btnSelect_clicked();
    void on_btnDel_clicked();
    void on_btnVideoNew_clicked();
    void on_btnTemplateNewClicked();
    void on_openMainWindowForTemplateEdit(const QString& draftId);
    void on_listWidgetItemClicked(QListWidgetItem* item, int index);
    void on_openDraft();
    void on_openCloudProj(SProjectInfo projInfo, QString projInfoPath);
    void on_getResourceFileInfoFinish();
    // The cloud page (CTNStartWindow_cloudpage.cpp): shown while logged in, else the login page.
    void showCloudPage();
    // The count beside the list's page button; the list's page, or the empty page, when its
    // button is checked. total is the cloud project count, 0 for the progress lists.
    void uploadCloudLabelCount(QListWidget* listWidget, int total = 0);
    // A download ended: the project becomes a local draft, listed and bound to its cloud project.
    void on_CloudProDownLoadFinish(SProjectInfo& projInfo);
    // The account (CTNStartWindow_account.cpp): logged out, a click opens the login dialog;
    // logged in, the button carries the menu whose one entry logs out.
    void on_btnAccount_clicked();
    void onBtnTriggered();
    void slotLoginSuccess(bool sucess);
    void userLogOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    enum class HandOver { NewVideo, NewProjectCycle, OpenDraft };
    void setupWidgets();
    void setupTitleButtons();
    void setupSettingsMenu();
    void connectScreens();
    void fitToScreen();
    void startWorkers();
    void openMainEditWindow(HandOver kind);
    // The main edit window made for the draft, which it asks for once it is shown; this window
    // stays shown, taking no input, until the editor shows that it opens the draft.
    void openDraftWindow(const QString& draftName);
    void setStartButtonsEnabled(bool enabled);
    void setupAccount();
    void setupCloudPage();
    QListWidget* cloudListOf(QPushButton* tab) const;
    // Manage mode of the cloud tiles: their check boxes, and the delete and cancel buttons.
    void setCloudManageMode(bool manage);
    void deleteCheckedCloudDrafts();
    // The login at start with the saved account, when there is one.
    void loginWithSavedAccount();
    void showLoggedIn(bool loggedIn);
    // The bridge, made when there is none, with this window as its installation callback; null
    // when the callback cannot be registered.
    CTNEngineManager* engineManager();
    // The draft of a re-edited template opened once the template window has gone; home again when
    // it cannot be.
    void openReeditedDraft(const QString& draftId);
    // Takes the main edit window away after a draft failed to open and tells the user why.
    void abandonDraftOpening(const QString& message);
    bool confirmDelete();
    void removeRow(int row);
    // Every tile and row, as a refresh starts.
    void clearDraftList();
    void showDraftCount(int count);
    void tellRepairedIndex(const CTNDraftManager::SRepairedIndex& index);
    void setManageButtonsShown(bool manage);
    QList<class CTNListWidgetItemDraft*> tiles() const;

    std::unique_ptr<CTNStartWindowForm> m_ui;
    CTNMainEditWindow* m_mainEditWindow = nullptr;
    QPointer<CTNTemplateEditWindow> m_templateEditWindow;
    bool m_templateWindowClosing = false;
    // Held from the template window's close until the draft's window asks for the draft, or the
    // user is sent home: no window of the program shows in between, which must not end it.
    std::unique_ptr<QEventLoopLocker> m_draftHandOver;
    QPointer<CTNEngineManager> m_engineManager;
    STNDraftInfo m_currentDraft;
    bool m_openingCloudProject = false;
    // A downloaded cloud project was saved as a draft and opens once its resource list is in.
    bool m_awaitingCloudResources = false;
    // Template package, footage-info file and "ProInfo.json" of the cloud project being opened.
    QStringList m_cloudProjectFiles;
    SProjectInfo m_cloudProject;
    bool m_dragging = false;
    int m_dragX = 0;
    int m_dragY = 0;
    CTNStartSettingWidget* m_settingWidget = nullptr;
    QMenu* m_settingMenu = nullptr;
    QMenu* m_accountMenu = nullptr;
    bool m_loggedIn = false;
    QWidgetAction* m_settingAction = nullptr;
    QPushButton* m_minButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QWidget* m_titleButtons = nullptr;
    bool m_refreshEnabled = true;
    // The draft list's first fill; any refresh before it makes it needless.
    QTimer m_firstFillTimer;
    TNDraftMap m_drafts;
    QStringList m_draftNames;
    bool m_toldDamagedIndex = false;
    QStringList m_toldFoundDrafts;
    QTimer m_logTimer;
    CTNDelFile* m_logCleaner = nullptr;
    QThread* m_logThread = nullptr;
    QTimer m_cacheTimer;
    CTNDelFile* m_cacheCleaner = nullptr;
    QThread* m_cacheThread = nullptr;
};
