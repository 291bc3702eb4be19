#pragma once

#include "CVxLiveWindowOverlayWidgetEventFilter.h"
#include "CVxQtLiveWindowImpl.h"
#include "CVxQtOglHDRLiveWindow.h"
#include "CVxQtQglLiveWindow.h"
#include "CVxQtQglLiveWindowWidget.h"

#include <QPointer>

// The live window's surface over OpenGL, covering the whole live widget. Qt before 6.2.2 gets a
// QOpenGLWidget child; later Qt, a renderer whose GL calls the process serialises (a software one,
// CVxOpenGLDriverLock), and a display mode that asks for HDR where no HDR window can be made, get a
// QOpenGLWindow in a window container; display mode 1 on an HDR display gets the HDR window. The surfaces are children
// of the live widget and go with deleteLater when they are replaced or the implementation goes.
//
// Threads: GUI thread only.
class CVxQtLiveWindowImplOpenGL : public CVxQtLiveWindowImpl {
public:
    explicit CVxQtLiveWindowImplOpenGL(IVxLiveWindowWidget* liveWidget);
    ~CVxQtLiveWindowImplOpenGL() override;

    void resizeSurface(const QSize& size) override;
    void endFrameUse() override;
    void updateSurface() override;
    QWidget* setOverlayWidget(QWidget* widget) override;
    void onDisplayModeChanged() override;

    // Which surface is up: for tests and the widget's own checks.
    bool onWidgetPath() const { return m_widgetPath; }
    bool hasOpenGLWindow() const { return m_glWindow != nullptr; }
    bool hasHdrWindow() const { return m_hdrWindow != nullptr; }
    // The surface's own native window or widget, whose pixels are the preview.
    QWidget* surfaceWidget() const;

private:
    void rebuildSurface();
    void tearDownSurface();
    void buildOpenGLWindow();
    bool isWindowPath() const { return !m_widgetPath; }

    bool m_widgetPath = false;
    // Owned through the window container, which owns the window it embeds.
    QPointer<CVxQtQglLiveWindow> m_glWindow;
    QPointer<QWidget> m_windowContainer;
    QPointer<CVxQtOglHDRLiveWindow> m_hdrWindow;
    QPointer<CVxQtQglLiveWindowWidget> m_glWidget;
    QPointer<QWidget> m_overlay;
    // A child of the overlay widget while it is shown on a window path.
    QPointer<CVxLiveWindowOverlayWidgetEventFilter> m_overlayFilter;
};
