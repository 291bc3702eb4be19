/*
 * Paints the live widget's frame and overlay with OpenGL into a texture shared with a swap chain,
 * which then presents it. Expose and update events lead to renderFrame, which sets up the renderer
 * at its first run and makes the shared texture whenever there is none. A resize waits for the
 * queue, resizes the swap chain and drops the texture, so the next paint makes one of the new
 * size. A single growing fence counter orders the work of the queue and OpenGL, so each signal
 * must use a value higher than the last.
 */
#include "CVxQtHDRLiveWindowImplD3D.h"

#include "CVxMessageLogger.h"
#include "IVxLiveWindowWidget.h"
#include "SVxLiveWindowState.h"
#include "VxHdrLiveWindowPlatform_p.h"
#include "VxWidgetsOverLiveWidget.h"

#include <QEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QResizeEvent>

CVxQtHDRLiveWindowImplD3D::CVxQtHDRLiveWindowImplD3D(IVxLiveWindowWidget* liveWidget)
    : m_liveWidget(liveWidget)
{
    setFlags(flags() | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    m_size = size();
}

// Released by hand because members are destroyed in reverse order, which would destroy the GL
// context before the swap chain that still needs it.
CVxQtHDRLiveWindowImplD3D::~CVxQtHDRLiveWindowImplD3D()
{
    releaseGl();
}

void CVxQtHDRLiveWindowImplD3D::makeContextCurrent()
{
    if (m_glContext && m_offscreenSurface)
        m_glContext->makeCurrent(m_offscreenSurface.get());
}

// Each event also goes on to QWindow, which passes resizes to resizeEvent.
bool CVxQtHDRLiveWindowImplD3D::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::UpdateRequest:
        renderFrame();
        break;
    case QEvent::Show:
        m_visible = true;
        break;
    case QEvent::Hide:
        m_visible = false;
        break;
    default:
        break;
    }
    return QWindow::event(event);
}

void CVxQtHDRLiveWindowImplD3D::resizeEvent(QResizeEvent* event)
{
    QWindow::resizeEvent(event);
    if (!m_visible)
        return;
    // If the set-up fails here, the two calls below return at once, as no swap chain is left.
    if (m_initState != InitReady)
        initializeRenderer();
    resizeSwapChain(event->size());
    dropSharedTexture();
}

void CVxQtHDRLiveWindowImplD3D::initializeRenderer()
{
    // Marked as failed first, so every early return leaves that state and later paints do not
    // repeat the attempt.
    m_initState = InitFailed;
    if (!initializeOpenGL()) {
        CVxMessageLogger().error("Init OpenGL failed!");
        releaseGl();
        return;
    }
    m_size = size();
    m_swapChain = VxHdrLiveWindowPlatform().createSwapChain();
    if (!m_swapChain || !m_swapChain->initialize(winId(), m_size.width(), m_size.height(), m_fenceValue)) {
        CVxMessageLogger().error("Init D3D12 failed!");
        releaseGl();
        return;
    }
    // The fence starts at the value it was made with; the set-up's own work is waited for.
    ++m_fenceValue;
    // With the counter starting at 0, the swap chain is initialised with 0, the set-up signals and
    // waits for 1, and the first paint begins at 2. A failed attempt returns before the counter
    // moves.
    m_swapChain->signalFromQueue(m_fenceValue);
    m_swapChain->waitForValue(m_fenceValue, IVxHdrSwapChain::kWaitForever);
    ++m_fenceValue;
    m_initState = InitReady;
}

bool CVxQtHDRLiveWindowImplD3D::initializeOpenGL()
{
    // Qt has a global share context only when the application asked for one with
    // Qt::AA_ShareOpenGLContexts. Sharing is what lets this context use textures made in another
    // one.
    QOpenGLContext* share = QOpenGLContext::globalShareContext();
    if (!share)
        return false;
    m_glContext = std::make_unique<QOpenGLContext>();
    m_glContext->setShareContext(share);
    if (!m_glContext->create()) {
        CVxMessageLogger().error("Create opengl context error!");
        return false;
    }
    if (!m_offscreenSurface) {
        m_offscreenSurface = std::make_unique<QOffscreenSurface>();
        m_offscreenSurface->setFormat(m_glContext->format());
        m_offscreenSurface->create();
    }
    if (!m_glContext->makeCurrent(m_offscreenSurface.get())) {
        CVxMessageLogger().error("Make context current failed!");
        return false;
    }
    return true;
}

void CVxQtHDRLiveWindowImplD3D::renderFrame()
{
    if (!m_visible)
        return;
    if (m_initState == InitNotTried)
        initializeRenderer();
    if (m_initState != InitReady)
        return;
    makeContextCurrent();
    if (!m_sharedTexture) {
        m_sharedTexture = m_swapChain->createSharedTexture(m_size.width(), m_size.height());
        if (!m_sharedTexture) {
            CVxMessageLogger().error("Create Interop texture failed!");
            return;
        }
    }
    // Each paint uses three values. Starting at 2, the queue signals 2, OpenGL signals 3 when the
    // drawing is done, and waitForFrame signals 4 after the present, so the next paint starts at
    // 5.
    m_swapChain->signalFromQueue(m_fenceValue);
    ++m_fenceValue;
    m_swapChain->waitInOpenGL();
    drawIntoSharedTexture();
    m_swapChain->signalFromOpenGL(m_fenceValue);
    // The drawing has to be finished before present uses the texture, so the CPU waits here for
    // OpenGL's signal.
    waitForFence(m_fenceValue, kFenceWaitMs);
    ++m_fenceValue;
    m_swapChain->present();
    waitForFrame();
}

void CVxQtHDRLiveWindowImplD3D::drawIntoSharedTexture()
{
    QOpenGLFunctions* gl = m_glContext->functions();
    if (!m_drawer)
        m_drawer = std::make_unique<CVxLiveWindowFrameDrawer>(CVxLiveWindowFrameDrawer::ModeLinearizing);
    if (!m_framebuffer)
        gl->glGenFramebuffers(1, &m_framebuffer);
    gl->glViewport(0, 0, m_size.width(), m_size.height());
    gl->glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    gl->glBindTexture(GL_TEXTURE_2D, m_sharedTexture);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_sharedTexture, 0);
    // The frame is painted first and the overlay over it, both through the same drawer.
    VxPaintLiveWindowFrame(m_drawer, m_liveWidget->liveWindowState(), m_size);
    QWidget* live = m_liveWidget->liveWidget();
    m_overlayTexture.render(live, m_overlay, VxWidgetsOverLiveWidget(live), m_size, devicePixelRatio());
    m_overlayTexture.draw(m_size, *m_drawer);
    // The framebuffer outlives the paint, so the texture is detached to keep no hold on one that a
    // resize will drop.
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void CVxQtHDRLiveWindowImplD3D::waitForFrame()
{
    const std::uint64_t value = m_fenceValue;
    m_swapChain->signalFromQueue(value);
    waitForFence(value, kFenceWaitMs);
    m_fenceValue = value + 1;
}

void CVxQtHDRLiveWindowImplD3D::waitForFence(std::uint64_t value, int timeoutMs)
{
    // A value already reached needs no wait.
    if (m_swapChain->completedValue() >= value || m_swapChain->waitForValue(value, timeoutMs))
        return;
    // The picture may tear or lag, but the window keeps painting.
    CVxMessageLogger().warning("HDR live window: fence value %llu not reached within %d ms!",
        static_cast<unsigned long long>(value), timeoutMs);
}

void CVxQtHDRLiveWindowImplD3D::resizeSwapChain(const QSize& size)
{
    if (!m_swapChain || m_initState != InitReady)
        return;
    // Bounded like every paint's wait: a fence that is never reached must not hang the window.
    m_swapChain->signalFromQueue(m_fenceValue);
    waitForFence(m_fenceValue, kFenceWaitMs);
    ++m_fenceValue;
    // The size changes only when the resize succeeds, which keeps the viewport and the next shared
    // texture equal to the swap chain's buffers.
    if (m_swapChain->resize(size.width(), size.height()))
        m_size = size;
}

void CVxQtHDRLiveWindowImplD3D::dropSharedTexture()
{
    if (!m_sharedTexture || !m_swapChain)
        return;
    // The shared texture has a GL side, so its release needs this window's context to be current.
    makeContextCurrent();
    m_swapChain->releaseSharedTexture();
    m_sharedTexture = 0;
}

// Also cleans up after a partial set-up, so each member may be null; everything is left empty for
// a new attempt.
void CVxQtHDRLiveWindowImplD3D::releaseGl()
{
    if (m_glContext && m_offscreenSurface)
        m_glContext->makeCurrent(m_offscreenSurface.get());
    // Framebuffer names are not shared between contexts, so deleting this one under another
    // context could hit a foreign framebuffer.
    if (m_framebuffer && QOpenGLContext::currentContext() == m_glContext.get())
        m_glContext->functions()->glDeleteFramebuffers(1, &m_framebuffer);
    m_framebuffer = 0;
    // The swap chain's GL side (semaphore, shared texture) goes with the context current.
    m_swapChain.reset();
    m_sharedTexture = 0;
    // The drawer and overlay texture let go of their GL objects before doneCurrent, and the
    // surface and context go last.
    m_drawer.reset();
    m_overlayTexture.release();
    if (m_glContext)
        m_glContext->doneCurrent();
    m_offscreenSurface.reset();
    m_glContext.reset();
}
