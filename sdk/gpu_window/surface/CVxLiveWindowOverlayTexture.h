#pragma once

#include <QImage>
#include <QSize>

class CVxLiveWindowFrameDrawer;
class QWidget;

// The overlay widget's picture as a GL texture, for the surfaces that draw it themselves (the
// OpenGL window and the HDR window). Image and texture grow in steps of 256 pixels, so that they
// are made anew only when the rounded size changes.
//
// Threads: GUI thread, with the surface's context current.
class CVxLiveWindowOverlayTexture {
public:
    CVxLiveWindowOverlayTexture() = default;
    CVxLiveWindowOverlayTexture(const CVxLiveWindowOverlayTexture&) = delete;
    CVxLiveWindowOverlayTexture& operator=(const CVxLiveWindowOverlayTexture&) = delete;

    // Renders the overlay at the surface's pixel size and blends it over what the drawer drew.
    void draw(QWidget* overlay, const QSize& pixelSize, double devicePixelRatio, CVxLiveWindowFrameDrawer& drawer);
    // Deletes the texture.
    void release();

private:
    void ensureSize(const QSize& pixelSize);

    QImage m_image;
    unsigned m_texture = 0;
};
