#pragma once

#include "CVxLiveWindowFrameDrawer.h"
#include "CVxLiveWindowOverlayTexture.h"
#include "CVxQtOglHDRLiveWindow.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <cstdint>
#include <memory>

class IVxHdrSwapChain;
class IVxLiveWindowWidget;
class QOffscreenSurface;
class QOpenGLContext;

// The HDR live window: each paint renders the live widget's frame (in linear light, SDR white at
// 1.25) and the overlay with a GL context of its own into the texture it shares with the platform's
// swap chain, hands the texture over through the shared fence, and lets the swap chain present it.
// Nothing is made until the first paint after the window was shown; a set-up that fails is tried
// again at the next resize.
//
// Fence values only grow: the set-up ends at 2, and every paint signals from the queue before
// OpenGL draws, from OpenGL after it, and from the queue after the present. The CPU waits between
// the two sides are bounded.
//
// Threads: GUI thread only.
class CVxQtHDRLiveWindowImplD3D : public CVxQtOglHDRLiveWindow {
public:
    // How long a paint waits for each side of the fence before it goes on.
    static constexpr int kFenceWaitMs = 5000;
    enum EInitState : int { InitNotTried = -1, InitFailed = 0, InitReady = 1 };

    explicit CVxQtHDRLiveWindowImplD3D(IVxLiveWindowWidget* liveWidget);
    ~CVxQtHDRLiveWindowImplD3D() override;

    void makeContextCurrent() override;
    void setOverlayWidget(QWidget* overlay) override { m_overlay = overlay; }

    int initState() const { return m_initState; }
    std::uint64_t fenceValue() const { return m_fenceValue; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initializeRenderer();
    bool initializeOpenGL();
    void renderFrame();
    void drawIntoSharedTexture();
    void waitForFrame();
    void waitForFence(std::uint64_t value, int timeoutMs);
    void resizeSwapChain(const QSize& size);
    void dropSharedTexture();
    void releaseGl();

    IVxLiveWindowWidget* const m_liveWidget;
    QPointer<QWidget> m_overlay;
    bool m_visible = false;
    std::unique_ptr<IVxHdrSwapChain> m_swapChain;
    std::uint64_t m_fenceValue = 0;
    int m_initState = InitNotTried;
    QSize m_size;
    std::unique_ptr<QOpenGLContext> m_glContext;
    std::unique_ptr<QOffscreenSurface> m_offscreenSurface;
    std::unique_ptr<CVxLiveWindowFrameDrawer> m_drawer;
    std::uint32_t m_sharedTexture = 0;
    std::uint32_t m_framebuffer = 0;
    CVxLiveWindowOverlayTexture m_overlayTexture;
};
