/*
 * Keeps a QImage together with a QPainter that is made only when painting begins. beginPaint has
 * to succeed before painter() gives anything; setSourceRect calls it itself. The painter works on
 * the canvas's own m_image, so it is ended before that image is replaced or destroyed. An empty
 * canvas is known by its format tag, which the methods test through isNull.
 */
#include "CVxImageCanvas.h"

#include "CVxMessageLogger.h"
#include "CVxQImageVideoFrame.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kCanvasFormatTag = 2;

// Rounds a channel in the range 0 to 1 to the nearest byte: 0.5 gives 128 and 1 gives 255.
std::uint8_t channelByte(float value)
{
    return static_cast<std::uint8_t>(static_cast<int>(std::floor(value * 255.0f + 0.5f)));
}

} // namespace

CVxImageCanvas::CVxImageCanvas() = default;

CVxImageCanvas::CVxImageCanvas(int width, int height)
{
    // Leaving early keeps the tag at -1, which is what isNull looks at.
    if (width < 1 || height < 1)
        return;
    m_image = QImage(width, height, QImage::Format_RGBA8888_Premultiplied);
    m_formatTag = kCanvasFormatTag;
}

// m_painter is left out and starts null: a painter is bound to the image member of its own canvas,
// so the copy has to call beginPaint for itself.
CVxImageCanvas::CVxImageCanvas(const CVxImageCanvas& other)
    : m_formatTag(other.m_formatTag)
    , m_image(other.m_image)
{
}

CVxImageCanvas& CVxImageCanvas::operator=(const CVxImageCanvas& other)
{
    // Without this test, assigning a canvas to itself would end its painter.
    if (this == &other)
        return *this;
    // The painter has to end while its image is still in place; the next beginPaint makes one for
    // the new image.
    m_painter.reset();
    m_formatTag = other.m_formatTag;
    m_image = other.m_image;
    return *this;
}

// The painter ends on the image before the image goes.
CVxImageCanvas::~CVxImageCanvas()
{
    m_painter.reset();
}

void CVxImageCanvas::toVideoFrame(IVxVideoFrame** out) const
{
    if (!out)
        return;
    *out = nullptr;
    if (!isNull())
        VxCreateQImageVideoFrame(m_image, 0, out);
}

bool CVxImageCanvas::beginPaint()
{
    if (isNull())
        return false;
    // A painter that exists is kept with its state, so a second call does not reset a transform
    // set by setSourceRect.
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_image);
    return true;
}

std::uint8_t* CVxImageCanvas::bits()
{
    return isNull() ? nullptr : m_image.bits();
}

void CVxImageCanvas::fill(const SVxFillColor& color)
{
    // The colour is given with straight alpha; QImage::fill converts it to the image's
    // premultiplied format.
    if (!isNull())
        m_image.fill(QColor::fromRgbF(color.red, color.green, color.blue, color.alpha));
}

void CVxImageCanvas::FillBorder(const SVxFillColor& color)
{
    const int width = m_image.width();
    const int height = m_image.height();
    if (isNull() || width <= 0 || height <= 0)
        return;
    const QImage::Format format = m_image.format();
    const bool premultiplied = format == QImage::Format_RGBA8888_Premultiplied;
    // The three formats let through share the byte order R, G, B, A, so the same four bytes serve
    // them all; only the premultiplying differs.
    if (!premultiplied && format != QImage::Format_RGBX8888 && format != QImage::Format_RGBA8888) {
        CVxMessageLogger().info() << "FillBorder: Unsupported image format!";
        return;
    }
    // Premultiplied pixels hold colour times alpha: red 1 at alpha 0.5 gives the bytes 128, 0, 0,
    // 128.
    const float scale = premultiplied ? color.alpha : 1.0f;
    const std::uint8_t bytes[4] = { channelByte(color.red * scale), channelByte(color.green * scale),
        channelByte(color.blue * scale), channelByte(color.alpha) };
    std::uint32_t pixel = 0;
    // Copying the bytes keeps their order in memory on any host, whereas shifting them into an
    // integer would depend on its byte order.
    std::memcpy(&pixel, bytes, sizeof pixel);
    // One detach for the whole frame: scanLine would check for sharing at every pixel.
    std::uint8_t* const bits = m_image.bits();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    const auto row = [&](int y) { return reinterpret_cast<std::uint32_t*>(bits + y * bytesPerLine); };
    // The corners are written again by the loop below with the same value, and in an image one
    // pixel high both fills hit the same row, so small sizes need no case of their own.
    std::fill(row(0), row(0) + width, pixel);
    std::fill(row(height - 1), row(height - 1) + width, pixel);
    for (int y = 0; y < height; ++y) {
        row(y)[0] = pixel;
        row(y)[width - 1] = pixel;
    }
}

bool CVxImageCanvas::setSourceRect(const QRectF& rect)
{
    if (!beginPaint())
        return false;
    // QTransform applies the later call to a point first: the rectangle's corner moves to 0, then
    // the scale follows. With an image 200 wide and a rectangle at x 10 with width 50, x 10 lands
    // on 0 and x 60 on 200. The rectangle's sides are divisors and must not be 0.
    QTransform transform;
    transform.scale(m_image.width() / rect.width(), m_image.height() / rect.height());
    transform.translate(-rect.x(), -rect.y());
    // false replaces the painter's transform instead of combining with it, so repeated calls do
    // not add up.
    m_painter->setWorldTransform(transform, false);
    return true;
}
