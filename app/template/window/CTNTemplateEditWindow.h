#pragma once

#include "IVxStreamingContextCallback.h"

#include <QMainWindow>
#include <QPointer>
#include <QScreen>

class CTNExportCompileFollower;
class CTNExportDialog;
class CTNFramelessWindowChrome;
class CTNTemplateEditPanel;
class CTNTemplatePreviewPanel;
class CTNTitlePushBtn;
class QPushButton;
class QStackedWidget;

// The window of template mode: frameless, with a title bar of its own carrying the tabs
// "TemplatePreview" and "TemplateEidt" over their pages, and shown maximised on the screen it was
// given. The preview page browses, previews and applies templates; the edit page fills the applied
// one, which "Export" compiles into a video file and "Template ReEdit" turns into a draft for the
// main edit window. Closing it sends the user home. While it lives it keeps the engine bridge and
// the template relay, which go with it, and is the engine's callback: playback notices go to the
// player the relay names, compile notices to the running export.
//
// Topics: the frame, the pages and the notices (CTNTemplateEditWindow.cpp), export and re-edit
// (_results.cpp).
//
// Threads: GUI thread only; the compile notices may come from any thread.
class CTNTemplateEditWindow : public QMainWindow, public CVxDummyStreamingContextCallback {
    Q_OBJECT

public:
    explicit CTNTemplateEditWindow(QWidget* parent = nullptr);
    ~CTNTemplateEditWindow() override;

    // The screen the first maximisation fills, once.
    void setTargetScreen(QScreen* screen) { m_targetScreen = screen; }
    CTNTitlePushBtn* previewTab() const { return m_previewTab; }
    CTNTitlePushBtn* editTab() const { return m_editTab; }
    CTNTitlePushBtn* reEditButton() const { return m_reEditButton; }
    CTNTitlePushBtn* exportButton() const { return m_exportButton; }
    QWidget* titleBar() const { return m_titleBar; }
    QWidget* tabContainer() const { return m_tabContainer; }
    QStackedWidget* pages() const { return m_pages; }
    CTNTemplatePreviewPanel* previewPanel() const { return m_previewPanel; }
    CTNTemplateEditPanel* editPanel() const { return m_editPanel; }

    void onPlaybackTimelinePosition(CVxProjTimeline* timeline, std::int64_t position) override;
    void onPlaybackStopped(CVxProjTimeline* timeline) override;
    void onPlaybackEOF(CVxProjTimeline* timeline) override;
    // The hundredths of a percent, which move with every frame written; the whole percents that
    // come with them are left to the base.
    void onCompileFloatProgress(CVxProjTimeline* timeline, float percent) override;
    void onCompileCompleted(CVxProjTimeline* timeline, bool hardwareEncoder, std::int32_t completionCode,
        const CVxString& outputPath, std::int32_t value) override;

signals:
    void backHomeWindow();
    // A filled template made into the draft of this id, to go on in the main edit window.
    void openReeditWindow(const QString& draftId);

public slots:
    void on_btnMinClicked();
    void on_btnMaxClicked();
    void on_btnApplyTClicked(QString templateID, QString aspectRation, const QString& name, bool bRecreateTimeline);
    void on_templateReEditClicked();
    void on_exportClicked();
    void on_btnPreviewClicked();
    void on_btnEditClicked();
    void onTExportFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeTitleBar();
    // The tabs stay under the middle of the window, as far as the bar's other widgets leave room.
    void placeTabs();
    void showMaximizedOnScreen();
    // The re-edit's refusals, each said in a message of its own size; true when one was said.
    bool refuseReedit();

    QStackedWidget* m_pages = nullptr;
    CTNTitlePushBtn* m_previewTab = nullptr;
    CTNTitlePushBtn* m_editTab = nullptr;
    QWidget* m_tabContainer = nullptr;
    CTNTitlePushBtn* m_reEditButton = nullptr;
    CTNTitlePushBtn* m_exportButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_maxButton = nullptr;
    QPushButton* m_minButton = nullptr;
    QWidget* m_titleBar = nullptr;
    QWidget* m_brand = nullptr;
    QWidget* m_windowButtons = nullptr;
    CTNTemplatePreviewPanel* m_previewPanel = nullptr;
    CTNTemplateEditPanel* m_editPanel = nullptr;
    QPointer<CTNExportDialog> m_exportDialog;
    CTNExportCompileFollower* m_compileFollower = nullptr;
    CTNFramelessWindowChrome* m_chrome = nullptr;
    QPointer<QScreen> m_targetScreen;
    // The ratio the applied template was built in, and the name a re-edited draft takes.
    QString m_aspectRatio;
    QString m_templateName;
};
