#include "CTNMainEditWindow.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

CTNMainEditWindow::CTNMainEditWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("CTNMainEditWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    QTimer::singleShot(50, this, &CTNMainEditWindow::delayShowMax);
}

void CTNMainEditWindow::delayShowMax()
{
    if (m_screen) {
        setGeometry(m_screen->availableGeometry());
        winId();
        windowHandle()->setScreen(m_screen);
    }
    showMaximized();
}

void CTNMainEditWindow::closeEvent(QCloseEvent* event)
{
    emit backHomeWindow();
    QMainWindow::closeEvent(event);
}
