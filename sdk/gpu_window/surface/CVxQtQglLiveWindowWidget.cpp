/*
 * Paints the live window state's current frame whenever Qt repaints the widget, through a drawer
 * kept from paint to paint.
 */
#include "CVxQtQglLiveWindowWidget.h"

#include "IVxLiveWindowWidget.h"
#include "SVxLiveWindowState.h"

CVxQtQglLiveWindowWidget::CVxQtQglLiveWindowWidget(IVxLiveWindowWidget* liveWidget, QWidget* parent)
    : QOpenGLWidget(parent)
    , m_liveWidget(liveWidget)
{
}

CVxQtQglLiveWindowWidget::~CVxQtQglLiveWindowWidget()
{
    if (!m_drawer)
        return;
    // Resetting here, not in the member's own destructor, lets the drawer go while the context
    // that holds its GL objects is current.
    makeCurrent();
    m_drawer.reset();
    doneCurrent();
}

void CVxQtQglLiveWindowWidget::keepDrawerOnlyInMode(int mode)
{
    if (!m_drawer || m_drawer->mode() == mode)
        return;
    makeCurrent();
    m_drawer.reset();
    doneCurrent();
}

void CVxQtQglLiveWindowWidget::initializeGL()
{
    initializeOpenGLFunctions();
}

void CVxQtQglLiveWindowWidget::paintGL()
{
    VxPaintLiveWindowFrame(m_drawer, m_liveWidget->liveWindowState(), size());
}
