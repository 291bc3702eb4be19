#pragma once

#include "IVxVideoFrame.h"

#include <QImage>

#include <cstdint>
#include <memory>

class QPainter;

struct SVxFillColor {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 0;
};

// A premultiplied RGBA image on which text and masks are painted with QPainter, and handed on as a
// frame. Copies share the image (Qt's implicit sharing) but not the painter. A canvas and its
// painter belong to one thread at a time.
class CVxImageCanvas {
public:
    CVxImageCanvas();
    // Sides below 1 give an empty canvas; the pixels are not cleared.
    CVxImageCanvas(int width, int height);
    CVxImageCanvas(const CVxImageCanvas& other);
    CVxImageCanvas& operator=(const CVxImageCanvas& other);
    ~CVxImageCanvas();

    bool isNull() const { return m_formatTag == -1; }
    const QImage& image() const { return m_image; }
    // The image's rows for writing, no longer shared with copies of the canvas; null when empty.
    std::uint8_t* bits();
    // The painter of beginPaint, or null before it.
    QPainter* painter() const { return m_painter.get(); }

    // *out is null first; a non-empty canvas gives a frame over its image.
    void toVideoFrame(IVxVideoFrame** out) const;
    // Makes the painter on the first call; false for an empty canvas.
    bool beginPaint();
    void fill(const SVxFillColor& color);
    // A one-pixel frame of the colour around the edge of RGBA8888 images.
    void FillBorder(const SVxFillColor& color);
    // Maps the rectangle (x, y, w, h) onto the whole image for what is painted next.
    bool setSourceRect(const QRectF& rect);

private:
    int m_formatTag = -1;
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
};
