#include "CVxQtQglLiveWindow.h"

#include "IVxLiveWindowWidget.h"
#include "SVxLiveWindowState.h"

#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWidget>

CVxQtQglLiveWindow::CVxQtQglLiveWindow(IVxLiveWindowWidget* liveWidget)
    : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate)
    , m_liveWidget(liveWidget)
{
}

CVxQtQglLiveWindow::~CVxQtQglLiveWindow()
{
    takeDriverLockForTeardown();
    if (!context())
        return;
    makeCurrent();
    m_drawer.reset();
    m_overlayTexture.release();
    doneCurrent();
}

void CVxQtQglLiveWindow::keepDrawerOnlyInMode(int mode)
{
    if (!m_drawer || m_drawer->mode() == mode)
        return;
    const CVxOpenGLDriverLock lock;
    makeCurrent();
    m_drawer.reset();
    doneCurrent();
}

bool CVxQtQglLiveWindow::event(QEvent* event)
{
    const bool paints = event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose;
    if (paints)
        m_overlayTexture.render(m_overlay, pixelSize(), devicePixelRatio());
    const CVxOpenGLDriverLock lock;
    return QOpenGLWindow::event(event);
}

void CVxQtQglLiveWindow::paintGL()
{
    const QSize pixels = pixelSize();
    context()->functions()->glViewport(0, 0, pixels.width(), pixels.height());
    VxPaintLiveWindowFrame(m_drawer, m_liveWidget->liveWindowState(), size());
    if (m_overlay)
        m_overlayTexture.draw(pixels, *m_drawer);
}
