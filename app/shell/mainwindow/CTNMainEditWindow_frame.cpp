/*
 * Reacts to resize and layout events of the objects it filters, then leaves the verdict on each
 * event to QMainWindow.
 */
#include "CTNMainEditWindow.h"

#include "CTNTimelineWidgetManager.h"

#include <QGuiApplication>
#include <QScreen>

bool CTNMainEditWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The bar's layout has placed its other widgets by now.
    if (watched == m_titleWidget && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeProjectName();
    if (event->type() == QEvent::Resize) {
        CTNTimelineWidgetManager::createInstance();
        // 144 logical dots per inch give a scale of 1.5; with no primary screen the last scale
        // stays.
        if (QScreen* primary = QGuiApplication::primaryScreen())
            CTNTimelineWidgetManager::getInstance()->setDisplayScale(float(primary->logicalDotsPerInch() / 96.0));
    }
    return QMainWindow::eventFilter(watched, event);
}
