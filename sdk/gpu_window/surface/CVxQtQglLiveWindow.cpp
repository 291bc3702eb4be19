#include "CVxQtQglLiveWindow.h"

#include "IVxLiveWindowWidget.h"
#include "SVxLiveWindowState.h"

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
    makeCurrent();
    m_drawer.reset();
    doneCurrent();
}

void CVxQtQglLiveWindow::paintGL()
{
    const QSize pixelSize = size() * devicePixelRatio();
    context()->functions()->glViewport(0, 0, pixelSize.width(), pixelSize.height());
    VxPaintLiveWindowFrame(m_drawer, m_liveWidget->liveWindowState(), size());
    if (m_overlay)
        m_overlayTexture.draw(m_overlay, pixelSize, devicePixelRatio(), *m_drawer);
}
