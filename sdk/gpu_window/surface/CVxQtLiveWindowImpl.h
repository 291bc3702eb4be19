#pragma once

class IVxLiveWindowWidget;
class QSize;
class QWidget;

// The surface through which a live window widget shows its frames, made by the widget at its first
// frame and owned by it.
//
// Threads: GUI thread only.
class CVxQtLiveWindowImpl {
public:
    explicit CVxQtLiveWindowImpl(IVxLiveWindowWidget* liveWidget)
        : m_liveWidget(liveWidget)
    {
    }
    virtual ~CVxQtLiveWindowImpl() = default;

    CVxQtLiveWindowImpl(const CVxQtLiveWindowImpl&) = delete;
    CVxQtLiveWindowImpl& operator=(const CVxQtLiveWindowImpl&) = delete;

    // The live widget has the new size.
    virtual void resizeSurface(const QSize& size) = 0;
    // The widget is about to let go of its current frame.
    virtual void endFrameUse() = 0;
    virtual void updateSurface() = 0;
    // Shows the widget (may be null) above the frames; answers the one shown before.
    virtual QWidget* setOverlayWidget(QWidget* widget) = 0;
    // The widget's display mode changed.
    virtual void onDisplayModeChanged() { }

protected:
    IVxLiveWindowWidget* liveWidget() const { return m_liveWidget; }

private:
    IVxLiveWindowWidget* const m_liveWidget;
};
