#pragma once

#include <QWindow>

// The live window's surface on an HDR display: a native window whose contents the platform's HDR
// swap chain presents, drawn with a GL context of its own.
//
// Threads: GUI thread only.
class CVxQtOglHDRLiveWindow : public QWindow {
public:
    using QWindow::QWindow;

    // Makes the window's own GL context current, so that frames can be fenced before they go.
    virtual void makeContextCurrent() = 0;
    // Not owned; null draws none.
    virtual void setOverlayWidget(QWidget* overlay) = 0;
};
