/*
 * Paints the overlay and the other widgets into an image on the CPU, then uploads it and has the
 * drawer blend it. render decides whether there is a picture, and a null image makes draw do
 * nothing. draw has to get the same pixel size as the last render, because the image is rounded up
 * and only its top-left part is shown.
 */
#include "CVxLiveWindowOverlayTexture.h"

#include "CVxLiveWindowFrameDrawer.h"

#include <QGraphicsView>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRegion>

namespace {

constexpr int kSizeStep = 256;

// 1000 becomes 1024, 1024 stays, and 1025 becomes 1280.
int roundUpToStep(int side)
{
    return (side + kSizeStep - 1) / kSizeStep * kSizeStep;
}

QOpenGLFunctions* functions()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? context->functions() : nullptr;
}

} // namespace

void CVxLiveWindowOverlayTexture::render(const QWidget* liveWidget, QWidget* overlay, const QList<QWidget*>& over,
    const QSize& pixelSize, double devicePixelRatio)
{
    const bool withOverlay = overlay && !overlay->isHidden();
    if ((!withOverlay && over.isEmpty()) || pixelSize.isEmpty()) {
        m_image = QImage();
        return;
    }
    const QSize rounded(roundUpToStep(pixelSize.width()), roundUpToStep(pixelSize.height()));
    if (m_image.size() != rounded)
        m_image = QImage(rounded, QImage::Format_RGBA8888_Premultiplied);
    m_image.setDevicePixelRatio(devicePixelRatio);
    // The image is reused and would let the last picture show through; an overlay that promises to
    // paint all its pixels saves the clearing.
    if (!withOverlay || !overlay->testAttribute(Qt::WA_OpaquePaintEvent))
        m_image.fill(Qt::transparent);
    if (withOverlay) {
        auto* view = qobject_cast<QGraphicsView*>(overlay);
        // Rendering the viewport leaves out the view's frame and scroll bars.
        QWidget* source = view ? view->viewport() : overlay;
        source->render(&m_image, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    // A widget over the picture fills its background only where Qt's composing would: one that
    // does not fill it (the full-screen control bar) lets the picture show through.
    const QPoint live = liveWidget->mapTo(liveWidget->window(), QPoint(0, 0));
    // With the live widget at (100, 50) and this one at (120, 350) in the same window, it is
    // rendered at (20, 300).
    for (QWidget* widget : over)
        widget->render(
            &m_image, widget->mapTo(widget->window(), QPoint(0, 0)) - live, QRegion(), QWidget::DrawChildren);
}

void CVxLiveWindowOverlayTexture::draw(const QSize& pixelSize, CVxLiveWindowFrameDrawer& drawer)
{
    QOpenGLFunctions* gl = functions();
    if (m_image.isNull() || !gl)
        return;
    ensureTexture();
    gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    // The image's format has the byte order that GL reads here, so no conversion is needed; the
    // whole image goes up on each draw, changed or not.
    gl->glTexSubImage2D(
        GL_TEXTURE_2D, 0, 0, 0, m_image.width(), m_image.height(), GL_RGBA, GL_UNSIGNED_BYTE, m_image.constBits());
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    drawer.drawOverlay(m_texture, m_image.size(), pixelSize);
}

void CVxLiveWindowOverlayTexture::ensureTexture()
{
    if (m_texture && m_textureSize == m_image.size())
        return;
    release();
    m_textureSize = m_image.size();
    QOpenGLFunctions* gl = functions();
    gl->glGenTextures(1, &m_texture);
    gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    // Only allocates the storage; draw fills it right after.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_textureSize.width(), m_textureSize.height(), 0, GL_RGBA,
        GL_UNSIGNED_BYTE, nullptr);
    // The default filter would want mipmaps, which this texture does not have.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
}

void CVxLiveWindowOverlayTexture::release()
{
    if (!m_texture)
        return;
    if (QOpenGLFunctions* gl = functions())
        gl->glDeleteTextures(1, &m_texture);
    m_texture = 0;
}
