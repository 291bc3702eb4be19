#pragma once

#include "IVxStreamingContextCallback.h"

#include <QMainWindow>
#include <QPointer>
#include <QScreen>

class CTNTemplatePreviewPanel;
class CTNTitlePushBtn;
class QPushButton;
class QStackedWidget;

// The window of template mode: frameless, with a title bar of its own carrying the tabs
// "TemplatePreview" and "TemplateEidt" over their pages, and shown maximised on the screen it was
// given. The preview page browses, previews and applies templates; the edit page is still empty,
// so "Template ReEdit" never appears; closing it sends the user home. While it lives it keeps the
// engine bridge, which goes with it, and is the engine's callback: playback notices go to the
// player the template relay names.
//
// Threads: GUI thread only; the engine calls back on it.
class CTNTemplateEditWindow : public QMainWindow, public CVxDummyStreamingContextCallback {
    Q_OBJECT

public:
    explicit CTNTemplateEditWindow(QWidget* parent = nullptr);
    ~CTNTemplateEditWindow() override;

    void setTargetScreen(QScreen* screen) { m_targetScreen = screen; }
    CTNTitlePushBtn* previewTab() const { return m_previewTab; }
    CTNTitlePushBtn* editTab() const { return m_editTab; }
    QStackedWidget* pages() const { return m_pages; }
    CTNTemplatePreviewPanel* previewPanel() const { return m_previewPanel; }

    void onPlaybackTimelinePosition(CVxProjTimeline* timeline, std::int64_t position) override;
    void onPlaybackStopped(CVxProjTimeline* timeline) override;
    void onPlaybackEOF(CVxProjTimeline* timeline) override;

signals:
    void backHomeWindow();
    // A filled template made into the draft of this id, to go on in the main edit window.
    void openReeditWindow(const QString& draftId);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* makeTitleBar();
    void showTab(int index);
    void showMaximisedOnTarget();

    QStackedWidget* m_pages = nullptr;
    CTNTemplatePreviewPanel* m_previewPanel = nullptr;
    CTNTitlePushBtn* m_previewTab = nullptr;
    CTNTitlePushBtn* m_editTab = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPointer<QScreen> m_targetScreen;
};
