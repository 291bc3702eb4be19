// Placeholders of the main edit window's members that are written elsewhere: each is the least
// that lets the window be built, shown and closed, and goes from here when its real form lands.
#include "CTNMainEditWindow.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QShowEvent>
#include <QWindow>

// ---- Title bar, menus, keys and window states (to CTNMainEditWindow_titlebar.cpp, _menus.cpp) ----

void CTNMainEditWindow::initTitleBar()
{
    m_titleWidget = new QWidget(this);
    m_titleWidget->setObjectName(QStringLiteral("mainWidgettitle"));
    m_titleWidget->setFixedHeight(40);
    auto* layout = new QHBoxLayout(m_titleWidget);
    layout->setContentsMargins(10, 0, 10, 0);
    m_saveStatusLabel = new QLabel(m_titleWidget);
    m_saveStatusLabel->setObjectName(QStringLiteral("label_10px_707070"));
    m_saveStatusLabel->setFixedWidth(100);
    m_projectNameLabel = new QLabel(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmm")), m_titleWidget);
    m_projectNameLabel->setObjectName(QStringLiteral("label_12px_707070"));
    m_btnClose = new QPushButton(m_titleWidget);
    m_btnClose->setObjectName(QStringLiteral("btn_close"));
    m_btnClose->setFixedSize(26, 26);
    connect(m_btnClose, &QPushButton::clicked, this, &CTNMainEditWindow::on_btnCloseClicked);
    layout->addWidget(m_saveStatusLabel);
    layout->addStretch(2);
    layout->addWidget(m_projectNameLabel);
    layout->addStretch(2);
    layout->addWidget(m_btnClose);
    m_titleWidget->installEventFilter(this);
}

void CTNMainEditWindow::initMenus() { }

QAction* CTNMainEditWindow::addMenuAction(const QString&, QMenu*)
{
    return nullptr;
}

QAction* CTNMainEditWindow::findAction(const QString&) const
{
    return nullptr;
}

void CTNMainEditWindow::updateEditActions() { }

void CTNMainEditWindow::handleShortcutKey(QEvent*) { }

void CTNMainEditWindow::on_btnMinClicked() { }

void CTNMainEditWindow::on_btnMaxClicked() { }

void CTNMainEditWindow::on_btnCloseClicked()
{
    close();
}

void CTNMainEditWindow::on_btnTaskClicked() { }

void CTNMainEditWindow::on_btnShortcutClicked() { }

void CTNMainEditWindow::on_btnTriggered() { }

void CTNMainEditWindow::on_ShowMainWindowCover(bool) { }

void CTNMainEditWindow::on_btnUploadClicked() { }

void CTNMainEditWindow::onResolutionChange(QRect) { }

void CTNMainEditWindow::showMaximizedWindow()
{
    if (m_screen) {
        setGeometry(m_screen->availableGeometry());
        winId();
        windowHandle()->setScreen(m_screen);
    }
    showMaximized();
}

void CTNMainEditWindow::showNormalWindow()
{
    showNormal();
}

void CTNMainEditWindow::fitToScreen() { }

void CTNMainEditWindow::updateResizeRegion() { }

void CTNMainEditWindow::setWindowEnabled(bool) { }

void CTNMainEditWindow::setTaskButtonEnabled(bool) { }
