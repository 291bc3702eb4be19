#include "CTNMainEditWindow.h"

#include "CTNTimelineWidgetManager.h"
#include "TNWindowFrameGeometry.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

QRect availableGeometryAt(const QPoint& globalPos)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(globalPos))
            return screen->availableGeometry();
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

} // namespace

bool CTNMainEditWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_titleWidget && m_resizeRegion == kResizeNone)
        filterTitleEvent(event);
    // The bar's layout has placed its other widgets by now.
    if (watched == m_titleWidget && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeProjectName();
    if (event->type() == QEvent::Resize) {
        CTNTimelineWidgetManager::createInstance();
        if (QScreen* primary = QGuiApplication::primaryScreen())
            CTNTimelineWidgetManager::getInstance()->setDisplayScale(float(primary->logicalDotsPerInch() / 96.0));
    }
    if (watched == this)
        filterFrameEvent(event);
    return QMainWindow::eventFilter(watched, event);
}

void CTNMainEditWindow::filterTitleEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        m_currentScreenRect = availableGeometryAt(press->globalPos());
        if (press->button() == Qt::LeftButton) {
            m_titleDragging = true;
            m_titlePressX = press->pos().x();
            m_titlePressY = press->pos().y();
            event->accept();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        m_titleDragging = false;
        if (property("autoRect").toBool())
            break;
        auto* release = static_cast<QMouseEvent*>(event);
        const TNTitleRelease action = titleReleaseAt(release->globalPos(), m_currentScreenRect.width());
        if (action == TNTitleRelease::Stay)
            break;
        setProperty("autoRect", true);
        setProperty("oldRect", rememberedGeometry(geometry()));
        if (action == TNTitleRelease::Maximise)
            showMaximizedWindow();
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (m_btnMax)
            m_btnMax->click();
        break;
    case QEvent::MouseMove:
        if (!m_titleDragging)
            break;
        showNormalWindow();
        if (property("autoRect").toBool()) {
            setGeometry(property("oldRect").toRect());
            setProperty("autoRect", false);
        } else {
            move(static_cast<QMouseEvent*>(event)->globalPos() - QPoint(m_titlePressX, m_titlePressY));
        }
        event->accept();
        break;
    default:
        break;
    }
}

void CTNMainEditWindow::filterFrameEvent(QEvent* event)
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
        const QPoint offset = press->globalPos() - frameGeometry().topLeft();
        m_frameOffsetX = offset.x();
        m_frameOffsetY = offset.y();
        break;
    }
    case QEvent::MouseMove: {
        if (!m_frameDragging)
            break;
        const QPoint cursor = static_cast<QMouseEvent*>(event)->globalPos();
        const bool inTitle = m_titleWidget && m_titleWidget->geometry().contains(m_framePressPos);
        if (m_resizeRegion != kResizeNone)
            setGeometry(resizedFrame(frameGeometry(), m_resizeRegion, cursor, minimumSize(), maximumSize()));
        else if (inTitle)
            move(cursor - QPoint(m_frameOffsetX, m_frameOffsetY));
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
