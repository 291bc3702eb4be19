/*
 * Keeps one surface under the live widget: an OpenGL widget, an OpenGL window in a container or an
 * HDR window in a container. rebuildSurface takes the overlay off, drops the old surface, builds
 * the one that the display mode and Qt call for and puts the overlay back. m_widgetPath tells
 * whether the overlay paints itself or leaves that to the window. The display mode in the widget's
 * state must be set before a rebuild, since tearing down and building both read it.
 */
#include "CVxQtLiveWindowImplOpenGL.h"

#include "CVxLiveWindowOverlayWidgetEventFilter.h"
#include "CVxMessageLogger.h"
#include "CVxQtOglHDRLiveWindow.h"
#include "CVxQtQglLiveWindow.h"
#include "CVxQtQglLiveWindowWidget.h"
#include "IVxLiveWindowWidget.h"
#include "IVxVideoFrame.h"
#include "SVxLiveWindowState.h"
#include "VxCreateHdrLiveWindow.h"
#include "VxGpuVideoFrameFences.h"
#include "VxOpenGLDriverLock.h"
#include "VxQtContextSharesTexture.h"

#include <QLibraryInfo>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QVersionNumber>
#include <QWidget>

namespace {

// Whether Qt draws with OpenGL here (the offscreen platform does not).
bool qtDrawsWithOpenGL()
{
    if (QOpenGLContext* share = QOpenGLContext::globalShareContext())
        return share->isValid();
    // Tried once and remembered. The lock is declared first, so the probe is also destroyed while
    // it is held.
    static const bool created = [] {
        const CVxOpenGLDriverLock lock;
        QOpenGLContext probe;
        return probe.create();
    }();
    return created;
}

// Qt's QOpenGLWidget composes badly over native windows from this version on. Before it, Qt
// composes the widget's picture with the whole window on a GL context of its own, outside the
// driver lock: where the process serialises its GL calls, the surface is the window, whose GL work
// is ours.
bool qtPrefersWidgetSurface()
{
    // The version is tested first, so Qt 6.2.2 and later get the window without a probe.
    return QLibraryInfo::version() < QVersionNumber(6, 2, 2)
        && !(VxOpenGLDriverCallsSerialised() && qtDrawsWithOpenGL());
}

// Unparenting takes the widget off the live widget at once, while the deletion itself waits for
// the event loop.
void deleteLaterWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace

CVxQtLiveWindowImplOpenGL::CVxQtLiveWindowImplOpenGL(IVxLiveWindowWidget* liveWidget)
    : CVxQtLiveWindowImpl(liveWidget)
{
    rebuildSurface();
}

CVxQtLiveWindowImplOpenGL::~CVxQtLiveWindowImplOpenGL()
{
    // A container owns the window inside it, so deleting it also deletes the OpenGL or HDR window.
    delete m_windowContainer.data();
    delete m_glWidget.data();
}

QWidget* CVxQtLiveWindowImplOpenGL::surfaceWidget() const
{
    return m_widgetPath ? static_cast<QWidget*>(m_glWidget) : m_windowContainer.data();
}

void CVxQtLiveWindowImplOpenGL::rebuildSurface()
{
    // Taken off while m_widgetPath and the window pointers still describe the old surface, which
    // setOverlayWidget and tearDownSurface go by.
    QWidget* overlay = setOverlayWidget(nullptr);
    tearDownSurface();
    QWidget* live = liveWidget()->liveWidget();
    m_widgetPath = qtPrefersWidgetSurface();
    if (liveWidget()->liveWindowState().displayMode == SVxLiveWindowState::DisplayModeDependDevice) {
        m_widgetPath = false;
        if (std::unique_ptr<CVxQtOglHDRLiveWindow> hdr = VxCreateHdrLiveWindow(liveWidget())) {
            m_hdrWindow = hdr.get();
            m_windowContainer = QWidget::createWindowContainer(hdr.release(), live);
            m_hdrWindow->create();
        } else {
            // m_hdrWindow stays null, so the OpenGL window is built below instead.
            CVxMessageLogger().error("Create HDR live window failed!");
        }
    }
    if (m_widgetPath)
        m_glWidget = new CVxQtQglLiveWindowWidget(liveWidget(), live);
    else if (!m_hdrWindow)
        buildOpenGLWindow();
    QWidget* surface = surfaceWidget();
    surface->setGeometry(0, 0, live->width(), live->height());
    surface->show();
    setOverlayWidget(overlay);
}

void CVxQtLiveWindowImplOpenGL::buildOpenGLWindow()
{
    auto* window = new CVxQtQglLiveWindow(liveWidget());
    window->setFlags(window->flags() | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    m_glWindow = window;
    m_windowContainer = QWidget::createWindowContainer(window, liveWidget()->liveWidget());
    window->create();
}

void CVxQtLiveWindowImplOpenGL::tearDownSurface()
{
    // The mode is already the new one, so it tells what may be left from before: outside
    // DisplayModeDependDevice only an HDR window has to go, in it only an OpenGL widget or window.
    // The pointers are cleared by hand, because the deletion is deferred and the objects still
    // exist for a while.
    if (liveWidget()->liveWindowState().displayMode != SVxLiveWindowState::DisplayModeDependDevice) {
        if (!m_hdrWindow || !m_windowContainer)
            return;
        deleteLaterWidget(m_windowContainer);
        m_windowContainer = nullptr;
        m_hdrWindow = nullptr;
        return;
    }
    if (m_widgetPath) {
        deleteLaterWidget(m_glWidget);
        m_glWidget = nullptr;
    } else if (m_glWindow) {
        deleteLaterWidget(m_windowContainer);
        m_windowContainer = nullptr;
        m_glWindow = nullptr;
    }
}

QWidget* CVxQtLiveWindowImplOpenGL::setOverlayWidget(QWidget* widget)
{
    if (widget == m_overlay)
        return widget;
    QWidget* previous = m_overlay;
    if (previous) {
        // Undoes what attaching did for a window surface, so that the widget goes back to the
        // caller without a parent and able to paint itself.
        if (isWindowPath()) {
            delete m_overlayFilter.data();
            previous->setUpdatesEnabled(true);
        }
        previous->setParent(nullptr);
        m_overlay = nullptr;
        if (m_glWindow)
            m_glWindow->setOverlayWidget(nullptr);
        if (m_hdrWindow)
            m_hdrWindow->setOverlayWidget(nullptr);
    }
    if (!widget)
        return previous;
    QWidget* live = liveWidget()->liveWidget();
    widget->setParent(live);
    // Above the surface, so that the mouse reaches it; over a native window its pixels are drawn
    // by the window.
    widget->raise();
    if (!m_widgetPath)
        widget->setUpdatesEnabled(false);
    widget->setGeometry(0, 0, live->width(), live->height());
    // Needed even for a widget that was visible before, because setParent hides it.
    widget->show();
    m_overlay = widget;
    if (m_widgetPath)
        return previous;
    auto* filter = new CVxLiveWindowOverlayWidgetEventFilter(widget, m_glWindow);
    widget->installEventFilter(filter);
    m_overlayFilter = filter;
    if (m_glWindow) {
        m_glWindow->setOverlayWidget(widget);
        m_glWindow->update();
    }
    if (m_hdrWindow) {
        m_hdrWindow->setOverlayWidget(widget);
        m_hdrWindow->requestUpdate();
    }
    return previous;
}

void CVxQtLiveWindowImplOpenGL::resizeSurface(const QSize& size)
{
    const QRect area(QPoint(0, 0), size);
    if (m_widgetPath) {
        if (m_glWidget)
            m_glWidget->setGeometry(area);
    } else {
        if (m_windowContainer)
            m_windowContainer->setGeometry(area);
        if (m_glWindow)
            m_glWindow->update();
        if (m_hdrWindow)
            m_hdrWindow->requestUpdate();
    }
    if (m_overlay)
        m_overlay->setGeometry(area);
}

void CVxQtLiveWindowImplOpenGL::updateSurface()
{
    if (m_glWidget)
        m_glWidget->update();
    if (m_glWindow)
        m_glWindow->update();
    if (m_hdrWindow)
        m_hdrWindow->requestUpdate();
}

void CVxQtLiveWindowImplOpenGL::endFrameUse()
{
    SVxLiveWindowState& state = liveWidget()->liveWindowState();
    // Without a successful draw no GL command of this surface can still be reading the frame's
    // texture.
    if (!state.painted)
        return;
    // Held to the end, so that it covers making the context current as well as the fence or the
    // finish.
    const CVxOpenGLDriverLock lock;
    // The sharing check and the fence go by the current context, so the surface's own has to be
    // current first.
    if (m_glWidget)
        m_glWidget->makeCurrent();
    else if (m_glWindow)
        m_glWindow->makeCurrent();
    else if (m_hdrWindow)
        m_hdrWindow->makeContextCurrent();
    IVxVideoFrame* frame = state.frame.get();
    CQelTexture* texture = frame && frame->GetMemoryLocation() == VxMemoryLocationGpu ? frame->GetTexture() : nullptr;
    QOpenGLContext* surfaceContext = QOpenGLContext::currentContext();
    if (!texture || !surfaceContext)
        return;
    // A fence is a name of its share group only: the frame's owner can wait on one made here only
    // where the two groups share. Elsewhere the surface's commands complete before the frame goes.
    if (VxCurrentQtContextSharesTexture(texture))
        FenceGpuVideoFrames(frame);
    else
        surfaceContext->functions()->glFinish();
}

void CVxQtLiveWindowImplOpenGL::onDisplayModeChanged()
{
    SVxLiveWindowState& state = liveWidget()->liveWindowState();
    if (state.displayMode == SVxLiveWindowState::DisplayModeDependDevice) {
        if (VxLiveWindowDisplaySupportsHdr()) {
            // On an HDR surface already, nothing has to change.
            if (!m_hdrWindow)
                rebuildSurface();
            return;
        }
        // Shown as SDR through tone mapping; no signal tells of this change.
        state.displayMode = SVxLiveWindowState::DisplayModeToneMappingSDR;
    }
    // The state no longer says DisplayModeDependDevice here, so the rebuild drops the HDR window
    // and makes an OpenGL surface.
    if (m_hdrWindow)
        rebuildSurface();
    // A drawer's shader is fixed when it is made, so the surface is told which mode is wanted now:
    // DisplayModeToneMappingSDR gives ModeToneMapping, other display modes ModePlain.
    const int wanted = VxDrawerModeForDisplayMode(state.displayMode);
    if (m_glWidget)
        m_glWidget->keepDrawerOnlyInMode(wanted);
    if (m_glWindow)
        m_glWindow->keepDrawerOnlyInMode(wanted);
}
