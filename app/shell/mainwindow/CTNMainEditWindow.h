#pragma once

#include "CTNHttpJobOutputs.h"
#include "ETNUPLOADTYPE.h"
#include "IVxStreamingContextCallback.h"
#include "SExportInfo.h"
#include "SResourceInfo.h"
#include "STNAssetItemInfo.h"
#include "STNUploadCertificate.h"
#include "TNCompileRetry.h"

#include <QJsonObject>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <optional>

class CTNBrowserPanel;
class CTNExportCompileFollower;
class CTNFramelessWindowChrome;
class CTNOpeningSign;
class CTNExportDialog;
class CTNTemplateExportDialog;
class CTNEditPanel;
class CTNEngineManager;
class CTNPlayerPanel;
class CTNSaveDraftThread;
class CTNTimeLineWidget;
class CTNTimeline;
class CTNTitlePushBtn;
class CTNUploadProgressWidget;
class QAction;
class QEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QToolButton;
struct CTNMainEditWindowForm;
struct STNDraftSaveRequest;
struct STNWriteFailure;
enum class TNEditKeyCommand;

// The editor's main window: a frameless top-level window with its own title bar, the material
// browser on the left, the monitor in the middle, the property panels on the right and the timeline
// below. At most one exists at a time; the start window makes it without a parent, and it deletes
// itself when closed, taking the editing singletons with it so that the next window starts afresh.
//
// Topics: construction, panels and wiring (CTNMainEditWindow.cpp); the engine's notices, the
// software retry of a failed hardware export, first show, auto-save, closing, destruction and the
// offline notice (_lifecycle.cpp); moving, snapping and resizing the frameless frame (_frame.cpp,
// its geometry rules in TNWindowFrameGeometry.h); item previews, seeks, full screen and mouse
// presses (_preview.cpp); opening drafts (_project.cpp); draft settings, ratios and save notices
// (_settings.cpp); the title bar and window states (_titlebar.cpp); menus and shortcuts
// (_menus.cpp).
//
// Threads: GUI thread only. The engine calls the notices on its own threads; each is posted here.
class CTNMainEditWindow : public QMainWindow, public CVxDummyStreamingContextCallback {
    Q_OBJECT

public:
    explicit CTNMainEditWindow(QWidget* parent = nullptr);
    ~CTNMainEditWindow() override;

    void setRememberedScreen(QScreen* screen);
    QScreen* rememberedScreen() const;

    // The panels, for the start window and the tests.
    CTNBrowserPanel* browserPanel() const { return m_browserPanel; }
    CTNPlayerPanel* playerPanel() const { return m_playerPanel; }
    CTNPlayerPanel* fullScreenPlayer() const { return m_fullScreenPlayer; }
    CTNEditPanel* editPanel() const { return m_editPanel; }
    CTNTimeLineWidget* timelineWidget() const { return m_timelineWidget; }
    QWidget* titleWidget() const { return m_titleWidget; }
    QLabel* projectNameLabel() const { return m_projectNameLabel; }
    QLabel* saveStatusLabel() const { return m_saveStatusLabel; }
    bool userActed() const { return m_userActed; }
    const QTimer& autoSaveTimer() const { return m_autoSaveTimer; }

    // Whether the monitor plays, or else the browser's music preview (asked by the timeline before
    // it shows its hover line).
    bool isPreviewPlaying() const;

    // ---- Opening a project (CTNMainEditWindow_project.cpp) ----
    // For a window made to open a draft: from its first show until the draft is in its views it
    // shows that the draft is being opened, and the draft is read only once that is on the screen.
    void expectDraft(const QString& draftName);
    // A word about the draft (its upgrade, say), told first with the notices of its open; an empty
    // text tells nothing.
    void addOpeningNotice(const QString& text);
    // False, and nothing opened, when the draft's document is missing or does not read whole.
    bool openProject(const QString& projectName, const QString& draftId, const QString& defaultRatio,
        const QString& supportRatios, bool saveNow);
    void loadTimelineIntoViews(CTNTimeline* timeline);

    // ---- Window states (CTNMainEditWindow_titlebar.cpp) ----
    void showMaximizedWindow();
    void showNormalWindow();
    void setWindowEnabled(bool enabled);
    void setTaskButtonEnabled(bool enabled);
    // Set once the user chose Exit: closing then does not go back to the start window.
    bool isExiting() const { return m_exiting; }

    // ---- Menus (CTNMainEditWindow_menus.cpp) ----
    QAction* findAction(const QString& text) const;
    void updateEditActions();

    // The engine's notices; the engine calls them on its own threads, and each runs on the GUI
    // thread (CTNMainEditWindow_lifecycle.cpp).
    void onPlaybackTimelinePosition(CVxProjTimeline* timeline, std::int64_t position) override;
    void onPlaybackStopped(CVxProjTimeline* timeline) override;
    void onPlaybackEOF(CVxProjTimeline* timeline) override;
    // The hundredths of a percent, which move with every frame written; the whole percents that
    // come with them are left to the base.
    void onCompileFloatProgress(CVxProjTimeline* timeline, float percent) override;
    void onCompileCompleted(CVxProjTimeline* timeline, bool hardwareEncoder, std::int32_t completionCode,
        const CVxString& outputPath, std::int32_t value) override;
    void onMediaFileOpenFailed(CVxProjTimeline* timeline, std::int32_t kind, const CVxString& path) override;
    // A stopped engine lets an auto-save that waited for it run.
    void onStreamingEngineStateChanged(std::int32_t state) override;

    // The export that runs, for its software retry; cleared when it ends.
    void setRunningExport(const STNExportRequest& request);
    void clearRunningExport();

    // ---- Public export (CTNMainEditWindow_public.cpp) ----
    // Packages the draft for a server render or a draft upload through the kept public export
    // dialog; false when it cannot start (the dialog then says why).
    bool exportProjectForPublic(bool serverRender, const SExportInfo& info, std::int64_t uploadTime);

signals:
    void backHomeWindow();
    void createNewProject();
    void closeWindow();
    void signalOpenDraft();
    // The sign of the draft being opened is on the screen (expectDraft): the window that sent the
    // user here may go.
    void openingSignShown();
    // An export's progress and end (0 done, 1 cancelled, 2 the writer did not start, 3 writing
    // failed), for whoever follows it. A hardware attempt that failed is not reported: its software
    // retry is.
    void compileProgress(float percent);
    void compileFinished(int completionCode);

public slots:
    // ---- Lifecycle (CTNMainEditWindow_lifecycle.cpp) ----
    void afterWindowShown();
    void delayShowMax();
    // Saves the draft once the user acted; while the engine exports or plays an item previewed on
    // the main timeline, the save waits and runs as soon as the engine is free; while it plays the
    // timeline, the files are written on a thread of their own. The status label says whether it
    // was written.
    void autoSaveDraft();

    // ---- Title bar and menus (CTNMainEditWindow_titlebar.cpp, _menus.cpp) ----
    void on_btnMinClicked();
    void on_btnMaxClicked();
    void on_btnCloseClicked();
    void on_btnTaskClicked();
    void on_btnShortcutClicked();
    void on_btnTriggered();
    void on_ShowMainWindowCover(bool show);
    // Title bar buttons whose work belongs to export, template mode and uploads.
    void on_btnUploadClicked();
    void on_exportClicked();
    void on_btnTemplateClicked();

    // ---- Previews, seeks, full screen, mouse presses (CTNMainEditWindow_preview.cpp) ----
    void on_assetPreview(const STNAssetItemInfo* info);
    void on_assetClicked();
    void seek();
    void on_globalMousePressed(QEvent* event);
    void on_PlayerFullscreen();
    void on_PlayerNormal();
    void on_PreviewItem(STNAssetItemInfo* info);
    void on_ReloadAsset(const STNAssetItemInfo* info, QString srcPath);
    void on_BrowserTabChanged();
    void on_NoAssetSelected();
    void on_NoTimelineAssetSelected();
    void onNeedleMouseisPressedbyTimeline(bool flag, bool preview);
    void onNeedleMouseisPressedbyTimeline(bool flag);
    void on_PreviewLineAndSeekCurTime(int64_t time);
    void onNoClipClickedForSeek(int64_t time);
    void onTimelineAllTrackIsEmpty(bool isEmpty);
    void on_stopPreview();

    // ---- Draft settings and ratios (CTNMainEditWindow_settings.cpp) ----
    void onSaveDraftFinished(bool success);
    void on_DraftSettingChanged(QJsonObject json);
    void on_addFirstClipFinished();
    void on_reloadAssetFile(QString file);
    void on_updateRatioTimelineData(QString ratioStr, bool copyMainRatio);
    void on_updateRatioTimelineData(QString ratioStr);
    void saveGrabImage();

    // ---- Video export and template edit mode (CTNMainEditWindow_export.cpp) ----
    void on_btnExitPreviewReset();
    void on_exportTemplateSucessed();
    void on_exportTemplateFailed(const QString& errorInfo);

private slots:
    void onResolutionChange(QRect rect);
    // ---- Public export and the upload's overwrite question (CTNMainEditWindow_public.cpp) ----
    void on_submitServer(SExportInfo info);
    // The upload task's answer whether the draft may go up: map holds the account's cloud project
    // ids on the server.
    void on_checkUploadConditionReturn(int64_t uploadTime, bool success, QMap<QString, int64_t> map);
    // ---- The draft upload's start and end (CTNMainEditWindow_upload.cpp) ----
    // The whole upload succeeded: its task goes, the next one starts and the window is usable again.
    void on_uploadFinish(int64_t uploadTime);
    // ---- A material file uploaded as a resource of the cloud project (_materialUpload.cpp) ----
    void on_uploadAsset(QString file);
    // The transfer fills the first half of the file's row, the server's job the second.
    void on_aliUploadProgress(QString file, float value);
    void on_aliUploadResourceFinish(map_upload_task result);
    void pollResourceJobs();
    void on_uplpadJobProgress(QString taskid, HTTP::CTNHttpJobProgressOutput progress, QString msg, ETNUPLOADTYPE type);
    void on_getResourceInfoResponse(QString taskId, SResourceInfo info, QString msg, bool success);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initPanels();
    void connectPanels();
    // The draft settings the blank panel shows: the project name, keep-original and HDR text.
    QJsonObject draftSettings() const;
    void showPlaybackPosition(CVxProjTimeline* timeline, std::int64_t position);
    void showPlaybackStopped(CVxProjTimeline* timeline);
    void showPlaybackEnded(CVxProjTimeline* timeline);
    // What a save of the draft writes, with the ruler and the shown ratio's document brought up to
    // date.
    STNDraftSaveRequest draftSaveRequest(bool withCover);
    // failure, when given, says why a save that was tried failed.
    bool saveDraftNow(bool withCover, STNWriteFailure* failure = nullptr);
    // The bytes made here and written on a thread of their own, while the monitor plays; the
    // status label tells the end.
    void saveDraftAside();
    void waitForSaveAside();
    // The question after the save of a closing window failed: why, and whether to close anyway and
    // lose the unsaved edits (true) or stay. A draft never saved before is lost whole.
    bool askToCloseUnsaved(const STNWriteFailure& failure, bool draftOnDisk);
    // The window stays after all: the monitor shows the timeline again and the auto-save goes on.
    void stayInEditor();
    // Playback or an export holds the engine: an auto-save now would be refused.
    bool autoSaveWaitsForEngine() const;
    void runWaitingAutoSave();
    void showSaveResult(bool saved);
    // Destroys the native window ahead of QWidget's destructor; see there why.
    void releaseNativeWindow();
    // The built-in background pictures are fetched without the GUI thread waiting; without a
    // server, or when a download fails, the window tells the user once that it works offline.
    void startBackgroundImages();
    void tellOffline();

    // ---- Title bar and menus (CTNMainEditWindow_titlebar.cpp, _menus.cpp) ----
    void initTitleBar();
    void setProjectName(const QString& name);
    void placeProjectName();
    void initMenus();
    QAction* addMenuAction(const QString& text, QMenu* menu);
    // The key half of the application-wide input hook. The editor's keys are the window's wherever
    // the focus is, but in a text field being typed into (isTextInput); a key the window takes goes
    // to no widget after.
    void handleShortcutKey(QEvent* event);
    // A press on the edit panel takes the keyboard off the timeline and the browser, to the panel,
    // also on a field that is greyed and takes no focus; a press elsewhere takes it from the panel
    // back to the window. It notes whether the press was on a greyed field.
    void routeKeysByPress(const QPoint& globalPos);
    bool editPanelHasFocus() const;
    bool hasTimelineSelection() const;
    // Whether the key is one of the editor's; the key runs unless it would remove the selection
    // after a press on a greyed field, where the user would have typed into the field.
    bool onEditKeyPressed(QKeyEvent* event);
    void runEditKey(TNEditKeyCommand command);
    void onEditKeyReleased(QKeyEvent* event);
    // Closes the window for good (Exit, or the close button), after asking while an upload runs;
    // nothing more when the user stays after a failed save.
    void endEditing(bool exiting);

    // ---- Opening a project (CTNMainEditWindow_project.cpp) ----
    void footageJsonToPathList(QStringList& list, bool video);
    // Once per open of a draft whose media files are missing, or that its reading had to change:
    // the notices over the shown window, after the open returns.
    bool hasOpenNotices() const;
    void tellOpenNotices();
    // Before the notice of missing media: the clips whose reversed copy is gone are reversed again.
    void reverseLostClipsAgain();
    void rebuildPublicPathMap(
        const QStringList& videoPaths, const QStringList& audioPaths, const QStringList& cloudPairs);

    // ---- Previews (CTNMainEditWindow_preview.cpp) ----
    void showMainTimelineAtNeedle();
    void deselectTimelineClip();
    void endItemPreview();

    // ---- Video export and template edit mode (CTNMainEditWindow_export.cpp) ----
    // True, after the message, when the main timeline has nothing beyond its background track.
    bool refuseEmptyTimeline(const QString& text);
    // The current ratio's timeline, footage and audio lists, for exporters that read every ratio.
    void saveCurrentRatio();
    void exportVideo();
    void exportTemplate();
    void enterTemplateMode();
    void leaveTemplateMode();
    // Selection, clip panel and the player's ratio box follow the mode just set.
    void applyTemplateMode();
    // Set while their dialog runs.
    QPointer<CTNExportDialog> m_exportDialog;
    QPointer<CTNTemplateExportDialog> m_templateExportDialog;
    // Made by the first public export and kept; dropped after a failure, so that the next public
    // export makes a new one.
    QPointer<CTNTemplateExportDialog> m_publicExportDialog;

    CTNMainEditWindowForm* m_form = nullptr;
    QSplitter* m_topSplitter = nullptr;

    // The title bar's widgets (_titlebar.cpp).
    QToolButton* m_btnMenu = nullptr;
    QLabel* m_saveStatusLabel = nullptr;
    QLabel* m_projectNameLabel = nullptr;
    CTNTitlePushBtn* m_btnUpload = nullptr;
    QToolButton* m_btnTask = nullptr;
    QMenu* m_taskMenu = nullptr;
    CTNUploadProgressWidget* m_uploadProgress = nullptr;
    CTNTitlePushBtn* m_btnShortcut = nullptr;
    QMenu* m_shortcutMenu = nullptr;
    QMenu* m_titleMenu = nullptr;
    CTNTitlePushBtn* m_btnExport = nullptr;
    CTNTitlePushBtn* m_btnTemplate = nullptr;
    CTNTitlePushBtn* m_btnExitTemplate = nullptr;
    QPushButton* m_btnClose = nullptr;
    QPushButton* m_btnMax = nullptr;
    QPushButton* m_btnMin = nullptr;
    QWidget* m_titleWidget = nullptr;
    QWidget* m_windowButtons = nullptr;
    QWidget* m_busyOverlay = nullptr;

    bool m_exiting = false;
    // The last press in the window was on a greyed field of the edit panel.
    bool m_pressedGreyedField = false;
    bool m_windowShown = false;
    bool m_projectOpened = false;
    bool m_viewsLoaded = false;
    // An opened draft without a zoom waits for the views to hold it before it is fitted.
    bool m_zoomFitPending = false;
    // 1 once the overwrite question was closed by its third button ("both"): later packages get a
    // new cloud project uuid.
    int m_overwriteChoice = 0;
    CTNBrowserPanel* m_browserPanel = nullptr;
    CTNPlayerPanel* m_playerPanel = nullptr;
    CTNPlayerPanel* m_fullScreenPlayer = nullptr;
    CTNEditPanel* m_editPanel = nullptr;
    CTNTimeLineWidget* m_timelineWidget = nullptr;
    QList<QAction*> m_actions;
    QPointer<CTNEngineManager> m_engineManager;
    QTimer m_autoSaveTimer;
    QPointer<QWidget> m_cover;
    CTNFramelessWindowChrome* m_chrome = nullptr;
    bool m_userActed = false;
    bool m_autoSaveWaiting = false;
    // A material file registered as a cloud resource, its server job polled every second.
    struct SResourcePoll {
        QTimer* timer = nullptr;
        QString resourceId;
        QString jobId;
        // The local file: the row of the upload pop-up.
        QString file;
    };
    // By resource id.
    QMap<QString, SResourcePoll> m_resourcePollMap;
    CTNExportCompileFollower* m_compileFollower = nullptr;
    // The save whose files are being written on its own thread.
    QPointer<CTNSaveDraftThread> m_asideSave;
    bool m_offlinePending = false;
    QPointer<CTNOpeningSign> m_openingSign;
    // The first show waits for the opening sign to be drawn.
    bool m_openingWaitsForSign = false;
    // Opened from its folder, or saved there once: a close save that fails loses edits, not a
    // draft, even when the folder cannot be reached any more.
    bool m_draftWritten = false;
    QStringList m_openingNoticesPending;
    bool m_openedInPartPending = false;
    // The media files the opened draft misses, until the user was told.
    QStringList m_missingMediaPending;
    bool m_offlineNoticeShown = false;
    // The window made last: only its destruction takes the editing singletons along.
    static CTNMainEditWindow* s_newestWindow;
};
