/*
 * Answers an expose or update request in two stages: event() first renders the overlay and the
 * widgets over the live widget, then takes the driver lock and lets Qt call paintGL(), which draws
 * the frame and puts that picture on top. eventFilter() closes the circle by requesting an update
 * when a widget over the live widget repaints, moves or changes visibility.
 */
#include "CVxQtQglLiveWindow.h"

#include "IVxLiveWindowWidget.h"
#include "SVxLiveWindowState.h"
#include "VxWidgetsOverLiveWidget.h"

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
    // Taken ahead of the early return, so that the base destructors run under the lock without a
    // context too.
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
    if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose) {
        QWidget* live = m_liveWidget->liveWidget();
        const QList<QWidget*> over = VxWidgetsOverLiveWidget(live);
        // Rendering the widgets sends them paint events, which eventFilter() sees; unmarked, each
        // picture would request the next one without end.
        m_rendering = true;
        m_overlayTexture.render(live, m_overlay, over, pixelSize(), devicePixelRatio());
        m_rendering = false;
        for (QWidget* widget : over) {
            // Done again at each paint, as the set of widgets may change; Qt keeps one entry per
            // filter, so repeats do not add up.
            widget->installEventFilter(this);
            for (QWidget* child : widget->findChildren<QWidget*>())
                child->installEventFilter(this);
        }
    }
    const CVxOpenGLDriverLock lock;
    return QOpenGLWindow::event(event);
}

bool CVxQtQglLiveWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (!m_rendering)
            requestUpdate();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        requestUpdate();
        break;
    default:
        break;
    }
    return QOpenGLWindow::eventFilter(watched, event);
}

void CVxQtQglLiveWindow::paintGL()
{
    const QSize pixels = pixelSize();
    // The viewport is in device pixels, the frame's view size in logical ones: 640x360 at ratio 2
    // gives a viewport of 1280x720.
    context()->functions()->glViewport(0, 0, pixels.width(), pixels.height());
    VxPaintLiveWindowFrame(m_drawer, m_liveWidget->liveWindowState(), size());
    m_overlayTexture.draw(pixels, *m_drawer);
}
