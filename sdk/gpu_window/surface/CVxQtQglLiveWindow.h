#pragma once

#include "CVxLiveWindowFrameDrawer.h"
#include "CVxLiveWindowOverlayTexture.h"
#include "VxOpenGLDriverLock.h"

#include <QOpenGLWindow>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class IVxLiveWindowWidget;

// Holds the driver lock from the start of the window's destructor to the end of QOpenGLWindow's,
// which makes the window's context current and deletes it: a base named first goes last.
class CVxDriverLockedTeardown {
protected:
    void takeDriverLockForTeardown() { m_teardown.emplace(); }

private:
    std::optional<CVxOpenGLDriverLock> m_teardown;
};

// The live window's surface as a QOpenGLWindow inside a window container. Being a native window
// it covers its siblings, so it draws the overlay widget's picture above the frame itself, and those
// of the widgets over the live widget (a full-screen control bar), which it watches for changes. All its
// GL work, Qt's included (making the context current, painting, presenting, deleting), is done
// under the driver lock (CVxOpenGLDriverLock); the overlay's picture is rendered before it.
//
// Threads: GUI thread only.
class CVxQtQglLiveWindow : private CVxDriverLockedTeardown, public QOpenGLWindow {
public:
    explicit CVxQtQglLiveWindow(IVxLiveWindowWidget* liveWidget);
    ~CVxQtQglLiveWindow() override;

    // Not owned; null draws none.
    void setOverlayWidget(QWidget* overlay) { m_overlay = overlay; }
    void keepDrawerOnlyInMode(int mode);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintGL() override;

private:
    QSize pixelSize() const { return size() * devicePixelRatio(); }

    IVxLiveWindowWidget* const m_liveWidget;
    std::unique_ptr<CVxLiveWindowFrameDrawer> m_drawer;
    QPointer<QWidget> m_overlay;
    CVxLiveWindowOverlayTexture m_overlayTexture;
    // While the widgets' pictures are rendered, whose paints are then no changes.
    bool m_rendering = false;
};
