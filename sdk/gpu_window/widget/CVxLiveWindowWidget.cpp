/*
 * Keeps a preview's frame, presentation properties and geometry in one record, m_state, which the
 * OpenGL surface reads when it paints. Frames arrive through setVideoFrame, which makes the
 * surface at the first OpenGL texture, swaps the held frame and asks for a repaint. The property
 * setters share a pattern: return on an unchanged value, store the new one, pass it on where it
 * matters, then signal. In releaseShownFrame and the destructor the surface is told to finish with
 * a frame before the frame is let go.
 */
#include "CVxLiveWindowWidget.h"

#include "CQelContext.h"
#include "CQelTexture.h"
#include "CVxQtLiveWindowImplOpenGL.h"
#include "CVxStreamingContext.h"
#include "VxLiveWindowWidgetRegistry.h"

#include <QPalette>
#include <QResizeEvent>
#include <QtGlobal>

namespace {

// The QELA back end of the other kind, which has no surface here.
constexpr std::int32_t kOtherQelaBackend = 1;

} // namespace

CVxLiveWindowWidget::CVxLiveWindowWidget(QWidget* parent)
    : QWidget(parent)
{
    // The brush alone paints nothing; autofill makes Qt fill the widget with it, so the area is
    // black while no surface exists.
    QPalette background = palette();
    background.setBrush(backgroundRole(), QBrush(Qt::black, Qt::SolidPattern));
    setPalette(background);
    setAutoFillBackground(true);
    registerLiveWindowWidget(this);
}

CVxLiveWindowWidget::~CVxLiveWindowWidget()
{
    // Leaving the registry first keeps detachLiveWindowWidgetsFrom from reaching the widget during
    // the steps below.
    unregisterLiveWindowWidget(this);
    if (m_context)
        m_context->disconnectLiveWindow(this);
    // endFrameUse needs both the surface and the frame alive, so the frame goes after it and the
    // surface last.
    if (m_implementation)
        m_implementation->endFrameUse();
    m_state.frame.reset();
    m_implementation.reset();
}

void CVxLiveWindowWidget::setVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime)
{
    // While there is no surface the frame is not kept, so each later frame tries again to make
    // one.
    if (!m_implementation && frame)
        ensureImplementation(frame);
    if (m_implementation) {
        releaseShownFrame();
        if (frame)
            frame->AddRef();
        // The pointer takes over one reference, hence the AddRef before it; the caller keeps its
        // own.
        m_state.frame.reset(frame);
        m_shownStreamTime = streamTime;
        m_state.painted = false;
        repaintSurface();
    }
    // Runs without a surface too, so the mapping functions know the picture's size early; a null
    // frame is passed on as well.
    m_state.geometry.setImageRectFromFrame(frame);
}

void CVxLiveWindowWidget::ensureImplementation(IVxVideoFrame* frame)
{
    CQelTexture* texture = frame->GetTexture();
    // A missing texture and a texture without a context both end as a null owner, so one test
    // covers them.
    const CQelContext* owner = texture ? texture->GetContext() : nullptr;
    if (!owner)
        return;
    const std::int32_t backend = owner->GetDeviceType();
    // Neither kind of foreign back end gets a surface; the known other one is passed over
    // silently, while an unexpected value is logged.
    if (backend != QelDeviceOpenGL) {
        if (backend != kOtherQelaBackend)
            qWarning("CVxLiveWindowWidget: Invalid QELA backend!");
        return;
    }
    m_implementation = std::make_unique<CVxQtLiveWindowImplOpenGL>(this);
    // show() undoes the hide() from setOverlayWidget. Clearing m_overlay ends the waiting: from
    // here on setOverlayWidget forwards to the surface, which also answers for the previous
    // overlay.
    if (m_overlay) {
        m_overlay->show();
        m_implementation->setOverlayWidget(m_overlay);
        m_overlay = nullptr;
    }
    setAutoFillBackground(false);
}

void CVxLiveWindowWidget::releaseShownFrame()
{
    // Both callers test m_implementation beforehand, so it is used below without a check.
    if (!m_state.frame)
        return;
    m_implementation->endFrameUse();
    m_state.frame.reset();
    m_shownStreamTime = 0;
}

void CVxLiveWindowWidget::clearVideoFrame()
{
    if (!m_state.frame || !m_implementation)
        return;
    releaseShownFrame();
    repaintSurface();
    m_state.geometry.setImageRectFromFrame(nullptr);
}

void CVxLiveWindowWidget::releaseFrameOf(CVxStreamingContext* context)
{
    // A frame from another context stays. The property is compared as an address only, so the
    // context is not used here.
    if (m_state.frame && m_state.frame->GetProperty("lw-owner").toPointer() == context)
        m_state.frame.reset();
}

QWidget* CVxLiveWindowWidget::setOverlayWidget(QWidget* widget)
{
    if (m_implementation)
        return m_implementation->setOverlayWidget(widget);
    // Setting the waiting widget again changes nothing and answers that same widget, not null.
    if (widget == m_overlay)
        return widget;
    QWidget* previous = m_overlay;
    m_overlay = widget;
    // The explicit hide() matters: Qt shows a parent's children along with it unless they were
    // hidden explicitly.
    if (widget) {
        widget->setParent(this);
        widget->hide();
    }
    // setParent(nullptr) turns the old overlay into a hidden top-level window, so show() is needed
    // to make it visible. It no longer belongs to this widget, and the caller has it back through
    // the return value.
    if (previous) {
        previous->setParent(nullptr);
        previous->show();
    }
    return previous;
}

void CVxLiveWindowWidget::repaintSurface()
{
    // Without a surface the setters still store their values, and a surface made later finds them
    // in m_state.
    if (m_implementation)
        m_implementation->updateSurface();
}

CVxLiveWindowWidget::FillMode CVxLiveWindowWidget::fillMode() const
{
    return FillMode(m_state.fillMode);
}

void CVxLiveWindowWidget::setFillMode(FillMode mode)
{
    // The range test names the first and last modes, so a mode added after FillModeFreestyle is
    // refused until this line changes.
    if (mode < FillModePreserveAspectCrop || mode > FillModeFreestyle || mode == m_state.fillMode)
        return;
    m_state.fillMode = mode;
    m_state.geometry.setFillMode(mode);
    repaintSurface();
    emit fillModeChanged(mode);
}

void CVxLiveWindowWidget::setImageScale(float scale)
{
    if (qFuzzyCompare(scale, m_state.imageScale))
        return;
    m_state.imageScale = scale;
    repaintSurface();
    m_state.geometry.setImageScale(scale);
    emit imageScaleChanged(scale);
}

void CVxLiveWindowWidget::setImageTranslation(const CVxPointF& translation)
{
    const CVxPointF& current = m_state.imageTranslation;
    if (qFuzzyCompare(translation.x, current.x) && qFuzzyCompare(translation.y, current.y))
        return;
    m_state.imageTranslation = translation;
    repaintSurface();
    m_state.geometry.setImageTranslation(translation);
    emit imageTranslationChanged(translation);
}

void CVxLiveWindowWidget::setPreferredAspectRatio(PreferredAspectRatio ratio)
{
    if (ratio < PreferredAspectRatioNone || ratio > PreferredAspectRatio9v16 || ratio == m_preferredAspectRatio)
        return;
    m_preferredAspectRatio = ratio;
    QSizePolicy policy = sizePolicy();
    // Qt layouts call heightForWidth only when the size policy carries this flag, so it has to
    // follow the ratio.
    policy.setHeightForWidth(ratio != PreferredAspectRatioNone);
    setSizePolicy(policy);
    emit preferredAspectRatioChanged(ratio);
}

void CVxLiveWindowWidget::setBackgroundColor(const QColor& color)
{
    if (color == m_state.backgroundColor)
        return;
    m_state.backgroundColor = color;
    repaintSurface();
    emit backgroundColorChanged(color);
}

CVxLiveWindowWidget::DisplayMode CVxLiveWindowWidget::displayMode() const
{
    return DisplayMode(m_state.displayMode);
}

void CVxLiveWindowWidget::setDisplayMode(DisplayMode mode)
{
    if (mode == m_state.displayMode)
        return;
    m_state.displayMode = mode;
    // The surface hears of the new mode before it is asked to repaint. As it may itself turn mode
    // 1 into 2, setting 1 again can pass the test above and reach it once more.
    if (m_implementation) {
        m_implementation->onDisplayModeChanged();
        m_implementation->updateSurface();
    }
    emit displayModeChanged(mode);
}

void CVxLiveWindowWidget::setCanonicalBounds(const SVxRectF& bounds)
{
    m_state.geometry.setCanvasRect(bounds);
}

CVxPointF CVxLiveWindowWidget::mapCanonicalToView(const CVxPointF& point)
{
    return m_state.geometry.mapCanvasToView(point);
}

CVxPointF CVxLiveWindowWidget::mapViewToCanonical(const CVxPointF& point)
{
    return m_state.geometry.mapViewToCanvas(point);
}

CVxPointF CVxLiveWindowWidget::mapNormalizedToView(const CVxPointF& point)
{
    return m_state.geometry.mapNormalizedToView(point);
}

CVxPointF CVxLiveWindowWidget::mapViewToNormalized(const CVxPointF& point)
{
    return m_state.geometry.mapViewToNormalized(point);
}

int CVxLiveWindowWidget::heightForWidth(int width) const
{
    // Integer arithmetic, multiplying first to keep precision and rounding down: at 16v9 a width
    // of 1920 gives 1080 and 100 gives 56; at 9v16 a width of 1080 gives 1920.
    switch (m_preferredAspectRatio) {
    case PreferredAspectRatio16v9:
        return width * 9 / 16;
    case PreferredAspectRatio1v1:
        return width;
    case PreferredAspectRatio9v16:
        return width * 16 / 9;
    default:
        return QWidget::heightForWidth(width);
    }
}

void CVxLiveWindowWidget::resizeEvent(QResizeEvent* event)
{
    // The geometry is updated even without a surface, so points can be mapped before the first
    // frame.
    m_state.geometry.setViewSize(float(event->size().width()), float(event->size().height()));
    if (m_implementation)
        m_implementation->resizeSurface(event->size());
    QWidget::resizeEvent(event);
}
