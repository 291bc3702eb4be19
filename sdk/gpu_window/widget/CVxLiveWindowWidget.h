#pragma once

#include "CVxPointF.h"
#include "IVxLiveWindowWidget.h"
#include "SVxLiveWindowState.h"
#include "SVxRect.h"

#include <QColor>
#include <QMetaType>
#include <QWidget>

#include <cstdint>
#include <memory>

class CVxQtLiveWindowImpl;

Q_DECLARE_METATYPE(CVxPointF)

// The SDK's preview widget. The application places it in its panels and connects it to a timeline
// through CVxStreamingContext::connectTimelineWithLiveWindow; the context's container then hands it
// the frames to show. At the first frame whose texture is OpenGL's it makes its OpenGL surface,
// which covers it from then on and draws the frame by the presentation properties; until then it
// shows its background. Its geometry maps points between the widget, the timeline's canvas
// (canonical coordinates) and the normalised picture, for handles drawn over the preview.
//
// Threads: GUI thread only.
class CVxLiveWindowWidget : public QWidget, public IVxLiveWindowWidget {
    Q_OBJECT
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    Q_PROPERTY(float imageScale READ imageScale WRITE setImageScale NOTIFY imageScaleChanged)
    Q_PROPERTY(
        CVxPointF imageTranslation READ imageTranslation WRITE setImageTranslation NOTIFY imageTranslationChanged)
    Q_PROPERTY(PreferredAspectRatio preferredAspectRatio READ preferredAspectRatio WRITE setPreferredAspectRatio NOTIFY
            preferredAspectRatioChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(DisplayMode displayMode READ displayMode WRITE setDisplayMode NOTIFY displayModeChanged)

public:
    // Fixed to int, so that a value out of range that a caller passes is one the setters can refuse.
    enum FillMode : int {
        FillModePreserveAspectCrop = 0,
        FillModePreserveAspectFit = 1,
        FillModeStretch = 2,
        FillModeFreestyle = 3,
    };
    Q_ENUM(FillMode)
    enum PreferredAspectRatio : int {
        PreferredAspectRatioNone = 0,
        PreferredAspectRatio16v9 = 1,
        PreferredAspectRatio1v1 = 2,
        PreferredAspectRatio9v16 = 3,
    };
    Q_ENUM(PreferredAspectRatio)
    enum DisplayMode : int {
        DisplayModeSDR = 0,
        DisplayModeDependDevice = 1,
        DisplayModeToneMappingSDR = 2,
    };
    Q_ENUM(DisplayMode)

    explicit CVxLiveWindowWidget(QWidget* parent = nullptr);
    // Disconnects the widget from its context's timeline first.
    ~CVxLiveWindowWidget() override;

    FillMode fillMode() const;
    // Values outside the enumeration are ignored.
    void setFillMode(FillMode mode);
    float imageScale() const { return m_state.imageScale; }
    // A change within a 100000th of the scale is none.
    void setImageScale(float scale);
    // View pixels, y down.
    CVxPointF imageTranslation() const { return m_state.imageTranslation; }
    // A change within a 100000th of either coordinate is none.
    void setImageTranslation(const CVxPointF& translation);
    PreferredAspectRatio preferredAspectRatio() const { return m_preferredAspectRatio; }
    // Values outside the enumeration are ignored; any ratio but none gives the widget a height
    // for its width.
    void setPreferredAspectRatio(PreferredAspectRatio ratio);
    QColor backgroundColor() const { return m_state.backgroundColor; }
    void setBackgroundColor(const QColor& color);
    // Where the display shows no HDR, the surface turns DisplayModeDependDevice into
    // DisplayModeToneMappingSDR without a signal.
    DisplayMode displayMode() const;
    void setDisplayMode(DisplayMode mode);

    // The widget (may be null) shown above the frames; answers the one shown before. Before the
    // first frame the widget waits hidden until the surface exists.
    QWidget* setOverlayWidget(QWidget* widget);
    // The timeline's canvas in canonical coordinates (origin at the centre, y up).
    void setCanonicalBounds(const SVxRectF& bounds);
    CVxPointF mapCanonicalToView(const CVxPointF& point);
    CVxPointF mapViewToCanonical(const CVxPointF& point);
    CVxPointF mapNormalizedToView(const CVxPointF& point);
    CVxPointF mapViewToNormalized(const CVxPointF& point);

    // The stream time of the frame shown; 0 without one.
    std::int64_t shownStreamTime() const { return m_shownStreamTime; }
    int heightForWidth(int width) const override;

    // What the container and the registry of live window widgets call.
    QWidget* liveWidget() override { return this; }
    SVxLiveWindowState& liveWindowState() override { return m_state; }
    void setVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime) override;
    void clearVideoFrame() override;
    void setStreamingContext(CVxStreamingContext* context) override { m_context = context; }
    void releaseFrameOf(CVxStreamingContext* context) override;

signals:
    void fillModeChanged(CVxLiveWindowWidget::FillMode mode);
    void imageScaleChanged(float scale);
    void imageTranslationChanged(const CVxPointF& translation);
    void preferredAspectRatioChanged(CVxLiveWindowWidget::PreferredAspectRatio ratio);
    void backgroundColorChanged(const QColor& color);
    void displayModeChanged(CVxLiveWindowWidget::DisplayMode mode);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Makes the surface for the frame's texture, and hands it the waiting overlay.
    void ensureImplementation(IVxVideoFrame* frame);
    // Lets the surface finish with the frame shown, then lets go of it.
    void releaseShownFrame();
    void repaintSurface();

    SVxLiveWindowState m_state;
    PreferredAspectRatio m_preferredAspectRatio = PreferredAspectRatioNone;
    // Set by the container that drives the widget.
    CVxStreamingContext* m_context = nullptr;
    std::int64_t m_shownStreamTime = 0;
    // Waits here, hidden, until the surface exists.
    QWidget* m_overlay = nullptr;
    std::unique_ptr<CVxQtLiveWindowImpl> m_implementation;
};
