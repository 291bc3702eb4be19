#pragma once

#include "CVxQtLiveWindowImplOpenGL.h"
#include "IVxLiveWindowWidget.h"
#include "SVxLiveWindowState.h"

#include <QWidget>

#include <cstdint>
#include <memory>

// Test-only: a live window widget that does what the SDK's widget does with its container and its
// surface: it joins the widget registry, makes the OpenGL surface at its first frame with an
// OpenGL texture, keeps the newest frame, and passes resizes and property changes on.
class CTestLiveWindowWidget : public QWidget, public IVxLiveWindowWidget {
public:
    explicit CTestLiveWindowWidget(QWidget* parent = nullptr);
    ~CTestLiveWindowWidget() override;

    QWidget* liveWidget() override { return this; }
    SVxLiveWindowState& liveWindowState() override { return m_state; }
    void setVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime) override;
    void clearVideoFrame() override;
    void setStreamingContext(CVxStreamingContext* context) override { m_context = context; }
    void releaseFrameOf(CVxStreamingContext* context) override;

    void setFillMode(int mode);
    void setImageScale(float scale);
    void setImageTranslation(const CVxPointF& translation);
    void setBackgroundColor(const QColor& color);
    void setDisplayMode(int mode);

    CVxStreamingContext* streamingContext() const { return m_context; }
    // Null until the first frame with an OpenGL texture.
    CVxQtLiveWindowImplOpenGL* surface() const { return m_surface.get(); }
    int framesShown() const { return m_framesShown; }
    std::int64_t streamTime() const { return m_streamTime; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ensureSurface(IVxVideoFrame* frame);
    void repaint();

    SVxLiveWindowState m_state;
    CVxStreamingContext* m_context = nullptr;
    std::unique_ptr<CVxQtLiveWindowImplOpenGL> m_surface;
    int m_framesShown = 0;
    std::int64_t m_streamTime = 0;
};
