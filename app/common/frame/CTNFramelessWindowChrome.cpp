#include "CTNFramelessWindowChrome.h"

#include "TNWindowFrameGeometry.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace {

QRect chromeWorkAreaAt(const QPoint& globalPos)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(globalPos))
            return screen->availableGeometry();
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

} // namespace

CTNFramelessWindowChrome::CTNFramelessWindowChrome(QWidget* window, QWidget* titleBar, QAbstractButton* maxButton)
    : QObject(window)
    , m_window(window)
    , m_titleBar(titleBar)
    , m_maxButton(maxButton)
    , m_workArea(chromeWorkAreaAt(QPoint()))
{
    window->installEventFilter(this);
    titleBar->installEventFilter(this);
}

bool CTNFramelessWindowChrome::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_titleBar && m_resizeRegion == kResizeNone)
        filterTitleEvent(event);
    else if (watched == m_window)
        filterFrameEvent(event);
    return false;
}

void CTNFramelessWindowChrome::filterTitleEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        m_workArea = chromeWorkAreaAt(press->globalPos());
        if (press->button() == Qt::LeftButton) {
            m_titleDragging = true;
            m_titleDragOffset = press->pos();
            event->accept();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        m_titleDragging = false;
        if (m_window->property("autoRect").toBool())
            break;
        const TNTitleRelease action = titleReleaseAt(static_cast<QMouseEvent*>(event)->globalPos(), m_workArea.width());
        if (action == TNTitleRelease::Stay)
            break;
        m_window->setProperty("autoRect", true);
        m_window->setProperty("oldRect", rememberedGeometry(m_window->geometry()));
        if (action == TNTitleRelease::Maximise)
            showMaximised();
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (m_maxButton)
            m_maxButton->click();
        break;
    case QEvent::MouseMove:
        if (!m_titleDragging)
            break;
        showNormal();
        if (m_window->property("autoRect").toBool()) {
            m_window->setGeometry(m_window->property("oldRect").toRect());
            m_window->setProperty("autoRect", false);
        } else {
            m_window->move(static_cast<QMouseEvent*>(event)->globalPos() - m_titleDragOffset);
        }
        event->accept();
        break;
    default:
        break;
    }
}

void CTNFramelessWindowChrome::filterFrameEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverMove:
        if (!m_frameDragging)
            updateResizeRegion();
        break;
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton)
            break;
        m_frameDragging = true;
        m_framePressPos = press->pos();
        m_frameMoveOffset = press->globalPos() - m_window->frameGeometry().topLeft();
        break;
    }
    case QEvent::MouseMove: {
        if (!m_frameDragging)
            break;
        const QPoint cursor = static_cast<QMouseEvent*>(event)->globalPos();
        const bool inTitle = m_titleBar && m_titleBar->geometry().contains(m_framePressPos);
        if (m_resizeRegion != kResizeNone)
            m_window->setGeometry(resizedFrame(
                m_window->frameGeometry(), m_resizeRegion, cursor, m_window->minimumSize(), m_window->maximumSize()));
        else if (inTitle)
            m_window->move(cursor - m_frameMoveOffset);
        break;
    }
    case QEvent::MouseButtonRelease:
        m_frameDragging = false;
        if (m_resizeRegion != kResizeNone)
            updateResizeRegion();
        break;
    default:
        break;
    }
}

void CTNFramelessWindowChrome::updateResizeRegion()
{
    if (m_window->isMaximized() || m_window->isFullScreen()) {
        m_resizeRegion = kResizeNone;
        return;
    }
    m_resizeRegion = resizeRegionAt(QCursor::pos(), m_window->frameGeometry(), m_borderWidth);
    m_window->setCursor(resizeCursorFor(m_resizeRegion));
}

void CTNFramelessWindowChrome::showMaximised()
{
    if (!m_targetScreen)
        m_window->showMaximized();
    fitToScreen();
    if (m_maxButton)
        m_maxButton->setIcon(QIcon(QStringLiteral(":/res/images/common/btn_max_restore.png")));
}

void CTNFramelessWindowChrome::showNormal()
{
    m_window->showNormal();
    if (m_maxButton)
        m_maxButton->setIcon(QIcon(QStringLiteral(":/res/images/common/btn_max.png")));
}

void CTNFramelessWindowChrome::toggleMaximised()
{
    if (m_window->windowState() != Qt::WindowNoState)
        showNormal();
    else
        showMaximised();
}

// A geometry set on a maximised window makes it a normal one again: each screen change goes
// through a normal window that fills the new screen's work area, which is then maximised there (and
// fills it also where no window manager maximises).
void CTNFramelessWindowChrome::fitToScreen()
{
    if (m_targetScreen) {
        m_window->showNormal();
        m_window->setGeometry(m_targetScreen->availableGeometry());
        m_window->showMaximized();
        m_targetScreen = nullptr;
        return;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> areas;
    for (const QScreen* screen : screens)
        areas.append(screen->geometry());
    const int fill = screenToFill(m_window->geometry(), areas);
    if (fill < 0)
        return;
    m_window->setGeometry(screens[fill]->availableGeometry());
    m_window->showMaximized();
}
