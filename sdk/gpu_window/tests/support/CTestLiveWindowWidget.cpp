/*
 * Keeps the newest frame and its view state in m_state, which the OpenGL surface draws from. A
 * frame arrives through setVideoFrame, which makes the surface if needed, ends the surface's use
 * of the old frame, swaps the frames and asks for an update. Property setters store their value,
 * pass it to the geometry or the surface where that matters, and end in the same update.
 */
#include "CTestLiveWindowWidget.h"

#include "CQelContext.h"
#include "CQelTexture.h"
#include "CVxStreamingContext.h"
#include "VxLiveWindowWidgetRegistry.h"

#include <QResizeEvent>

CTestLiveWindowWidget::CTestLiveWindowWidget(QWidget* parent)
    : QWidget(parent)
{
    registerLiveWindowWidget(this);
}

CTestLiveWindowWidget::~CTestLiveWindowWidget()
{
    // The widget leaves the registry and the context first, so neither can reach it while its
    // members go. The surface ends its frame use while the frame is still held.
    unregisterLiveWindowWidget(this);
    if (m_context)
        m_context->disconnectLiveWindow(this);
    if (m_surface)
        m_surface->endFrameUse();
    m_state.frame.reset();
    m_surface.reset();
}

void CTestLiveWindowWidget::setVideoFrame(IVxVideoFrame* frame, std::int64_t streamTime)
{
    ensureSurface(frame);
    if (m_surface)
        m_surface->endFrameUse();
    // frame must not be null; clearVideoFrame is the way to empty the window. The reference is
    // added before the reset, so showing the frame already held cannot drop its last reference in
    // between.
    frame->AddRef();
    m_state.frame.reset(frame);
    m_streamTime = streamTime;
    // LiveWindowPlaybackTest::present waits for this flag to turn true again, so it must be
    // cleared for each new frame.
    m_state.painted = false;
    ++m_framesShown;
    repaint();
    m_state.geometry.setImageRectFromFrame(frame);
}

void CTestLiveWindowWidget::clearVideoFrame()
{
    if (!m_state.frame)
        return;
    if (m_surface)
        m_surface->endFrameUse();
    m_state.frame.reset();
    m_streamTime = 0;
    repaint();
    m_state.geometry.setImageRectFromFrame(nullptr);
}

void CTestLiveWindowWidget::releaseFrameOf(CVxStreamingContext* context)
{
    // Only a frame whose "lw-owner" property names this context is dropped; a frame of another
    // context stays.
    if (m_state.frame && m_state.frame->GetProperty("lw-owner").toPointer() == context)
        m_state.frame.reset();
}

void CTestLiveWindowWidget::setFillMode(int mode)
{
    m_state.fillMode = mode;
    m_state.geometry.setFillMode(mode);
    repaint();
}

void CTestLiveWindowWidget::setImageScale(float scale)
{
    m_state.imageScale = scale;
    m_state.geometry.setImageScale(scale);
    repaint();
}

void CTestLiveWindowWidget::setImageTranslation(const CVxPointF& translation)
{
    m_state.imageTranslation = translation;
    m_state.geometry.setImageTranslation(translation);
    repaint();
}

void CTestLiveWindowWidget::setBackgroundColor(const QColor& color)
{
    m_state.backgroundColor = color;
    repaint();
}

void CTestLiveWindowWidget::setDisplayMode(int mode)
{
    m_state.displayMode = mode;
    if (m_surface)
        m_surface->onDisplayModeChanged();
    repaint();
}

void CTestLiveWindowWidget::resizeEvent(QResizeEvent* event)
{
    m_state.geometry.setViewSize(float(event->size().width()), float(event->size().height()));
    if (m_surface)
        m_surface->resizeSurface(event->size());
    QWidget::resizeEvent(event);
}

void CTestLiveWindowWidget::ensureSurface(IVxVideoFrame* frame)
{
    CQelTexture* texture = frame ? frame->GetTexture() : nullptr;
    CQelContext* owner = texture ? texture->GetContext() : nullptr;
    // The surface is made once and then kept. A null frame, a frame without a texture or one from
    // another device type makes none.
    if (m_surface || !owner || owner->GetDeviceType() != QelDeviceOpenGL)
        return;
    m_surface = std::make_unique<CVxQtLiveWindowImplOpenGL>(this);
}

void CTestLiveWindowWidget::repaint()
{
    // Before the first OpenGL frame there is no surface, so property changes are only stored until
    // then.
    if (m_surface)
        m_surface->updateSurface();
}
