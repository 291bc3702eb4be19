#pragma once

#include "CVxLiveWindowFrameDrawer.h"
#include "CVxLiveWindowOverlayTexture.h"

#include <QOpenGLWindow>
#include <QPointer>
#include <QWidget>

#include <memory>

class IVxLiveWindowWidget;

// The live window's surface as a QOpenGLWindow inside a window container. Being a native window
// it covers its siblings, so it draws the overlay widget's picture above the frame itself.
//
// Threads: GUI thread only.
class CVxQtQglLiveWindow : public QOpenGLWindow {
public:
    explicit CVxQtQglLiveWindow(IVxLiveWindowWidget* liveWidget);
    ~CVxQtQglLiveWindow() override;

    // Not owned; null draws none.
    void setOverlayWidget(QWidget* overlay) { m_overlay = overlay; }
    void keepDrawerOnlyInMode(int mode);

protected:
    void paintGL() override;

private:
    IVxLiveWindowWidget* const m_liveWidget;
    std::unique_ptr<CVxLiveWindowFrameDrawer> m_drawer;
    QPointer<QWidget> m_overlay;
    CVxLiveWindowOverlayTexture m_overlayTexture;
};
