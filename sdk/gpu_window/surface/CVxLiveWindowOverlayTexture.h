#pragma once

#include <QImage>
#include <QSize>

class CVxLiveWindowFrameDrawer;
class QWidget;

// The overlay widget's picture as a GL texture, for the surfaces that draw it themselves (the
// OpenGL window and the HDR window). Image and texture grow in steps of 256 pixels, so that they
// are made anew only when the rounded size changes. The picture is rendered apart from the GL work,
// which a surface may have to do under the driver lock.
//
// Threads: GUI thread; draw and release with the surface's context current.
class CVxLiveWindowOverlayTexture {
public:
    CVxLiveWindowOverlayTexture() = default;
    CVxLiveWindowOverlayTexture(const CVxLiveWindowOverlayTexture&) = delete;
    CVxLiveWindowOverlayTexture& operator=(const CVxLiveWindowOverlayTexture&) = delete;

    // Renders the overlay's picture at the surface's pixel size; a null or hidden one renders none.
    void render(QWidget* overlay, const QSize& pixelSize, double devicePixelRatio);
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
