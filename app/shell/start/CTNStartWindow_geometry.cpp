// Where the start window is: dragging it, its size from the desktop's, and the screen it is on.
#include "CTNStartWindow.h"

#include "CTNTimelineWidgetManager.h"

#include <QDesktopWidget>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QScreen>

// Sizes the window from the desktop, centres it on the screen under the cursor and lets the user
// drag it by its surface. Screen changes and resizes both run through resizeEvent into
// fitToScreen. The desktop counts up to 1920 by 1080, which gives 800 by 612; 960 by 540 gives 400
// by 306.
QSize startWindowSize(const QSize& desktop)
{
    const int width = qMin(desktop.width(), 1920);
    const int height = qMin(desktop.height(), 1080);
    return QSize(int(float(double(width) / 1920) * 800.0f), int(float(double(height) / 1080) * 612.0f));
}

void CTNStartWindow::connectScreens()
{
    for (QScreen* screen : QGuiApplication::screens())
        connect(screen, &QScreen::geometryChanged, this, [this] { resizeEvent(nullptr); });
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { resizeEvent(nullptr); });
}

bool CTNStartWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_dragging = true;
                m_dragX = mouse->globalPos().x() - x();
                m_dragY = mouse->globalPos().y() - y();
                event->accept();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        case QEvent::HoverMove:
            if (m_dragging) {
                // The position is relative to the window: pressed at (30, 20) and now at (50, 25),
                // the window moves by (20, 5).
                const QPoint position = static_cast<QHoverEvent*>(event)->pos();
                move(x() + position.x() - m_dragX, y() + position.y() - m_dragY);
                event->accept();
            }
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Screen changes call this with a null event, which must not reach the base class.
void CTNStartWindow::resizeEvent(QResizeEvent* event)
{
    if (event)
        QMainWindow::resizeEvent(event);
    fitToScreen();
}

void CTNStartWindow::fitToScreen()
{
    if (QScreen* primary = QGuiApplication::primaryScreen())
        CTNTimelineWidgetManager::getInstance()->setDisplayScale(float(primary->logicalDotsPerInch() / 96.0));
    const QSize fitted = startWindowSize(QApplication::desktop()->geometry().size());
    // Resizing leads back here through resizeEvent; the comparison ends that circle.
    if (fitted != size())
        resize(fitted);
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        if (!area.contains(QCursor::pos()))
            continue;
        // If no screen holds the cursor, the window stays where it is.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        return;
    }
}

// The first screen showing at least half the window's width wins: 400 of 800. Height is not
// weighed, and null means none qualifies.
QScreen* CTNStartWindow::chooseScreen() const
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersected(geometry()).width() >= width() / 2)
            return screen;
    }
    return nullptr;
}
