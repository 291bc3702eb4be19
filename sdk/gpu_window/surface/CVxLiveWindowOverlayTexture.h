#pragma once

#include <QImage>
#include <QList>
#include <QSize>

class CVxLiveWindowFrameDrawer;
class QWidget;

// The picture of the overlay widget, and of the widgets over the live widget, as a GL texture, for
// the surfaces that draw it themselves (the OpenGL window and the HDR window). Image and texture grow in steps of 256
// pixels, so that they are made anew only when the rounded size changes. The picture is rendered apart from the GL
// work, which a surface may have to do under the driver lock.
//
// Threads: GUI thread; draw and release with the surface's context current.
class CVxLiveWindowOverlayTexture {
public:
    CVxLiveWindowOverlayTexture() = default;
    CVxLiveWindowOverlayTexture(const CVxLiveWindowOverlayTexture&) = delete;
    CVxLiveWindowOverlayTexture& operator=(const CVxLiveWindowOverlayTexture&) = delete;

    // Renders the picture at the surface's pixel size: the overlay's, unless it is null or hidden,
    // then those of the widgets over the live widget (VxWidgetsOverLiveWidget) at their places.
    void render(const QWidget* liveWidget, QWidget* overlay, const QList<QWidget*>& over, const QSize& pixelSize,
        double devicePixelRatio);
    // The picture rendered last; null when there was nothing to draw.
    const QImage& picture() const { return m_image; }
    // Blends the picture rendered last over what the drawer drew.
    void draw(const QSize& pixelSize, CVxLiveWindowFrameDrawer& drawer);
    // Deletes the texture.
    void release();

private:
    void ensureTexture();

    QImage m_image;
    unsigned m_texture = 0;
    QSize m_textureSize;
};
