#include "PathPictures.h"

#include "VxReadTextureRows.h"

#include <QImage>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace {

std::uint8_t toByte(float value)
{
    return std::uint8_t(std::clamp(std::lround(value * 255.0f), 0L, 255L));
}

void replay(cairo_t* cr, const CVxGraphicsPath& path)
{
    const CVxPointF* p = path.points().data();
    CVxPointF last;
    for (const std::uint8_t element : path.elements()) {
        switch (element) {
        case VxPathMoveTo:
            cairo_close_path(cr);
            cairo_move_to(cr, p[0].x, p[0].y);
            last = p[0];
            p += 1;
            break;
        case VxPathLineTo:
            cairo_line_to(cr, p[0].x, p[0].y);
            last = p[0];
            p += 1;
            break;
        case VxPathQuadTo: {
            // The cubic with the same curve.
            const double c1x = last.x + 2.0 / 3 * (p[0].x - last.x);
            const double c1y = last.y + 2.0 / 3 * (p[0].y - last.y);
            const double c2x = p[1].x + 2.0 / 3 * (p[0].x - p[1].x);
            const double c2y = p[1].y + 2.0 / 3 * (p[0].y - p[1].y);
            cairo_curve_to(cr, c1x, c1y, c2x, c2y, p[1].x, p[1].y);
            last = p[1];
            p += 2;
            break;
        }
        default:
            cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            last = p[2];
            p += 3;
            break;
        }
    }
    cairo_close_path(cr);
}

template <typename Draw> SPathPicture cairoPicture(int width, int height, bool antialias, Draw draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    draw(cr);
    cairo_surface_flush(surface);
    SPathPicture picture(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb;
            std::memcpy(&argb, data + y * stride + 4 * x, 4);
            picture.at(x, y)
                = { std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb), std::uint8_t(argb >> 24) };
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return picture;
}

void setPaint(cairo_t* cr, const SVxPathPaint& paint)
{
    if (paint.kind == VxPathPaintSolid) {
        cairo_set_source_rgba(cr, paint.color.red, paint.color.green, paint.color.blue, paint.color.alpha);
        return;
    }
    cairo_pattern_t* gradient = cairo_pattern_create_linear(
        paint.gradientStart.x, paint.gradientStart.y, paint.gradientEnd.x, paint.gradientEnd.y);
    for (const SVxGradientStop& stop : paint.stops) {
        cairo_pattern_add_color_stop_rgba(
            gradient, stop.position, stop.color.red, stop.color.green, stop.color.blue, stop.color.alpha);
    }
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, gradient);
    cairo_pattern_destroy(gradient);
}

} // namespace

SPathPicture ReadPathPicture(CQelContext& context, CQelTexture* texture)
{
    SPathPicture picture(texture->GetSize().width, texture->GetSize().height);
    const std::vector<std::array<float, 4>> rows = VxReadTextureRows(context, texture);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t c = 0; c < 4; ++c)
            picture.pixels[i][c] = toByte(rows[i][c]);
    }
    return picture;
}

SPathPicture CairoFill(const CVxGraphicsPath& path, int width, int height, const SVxPathPaint& paint, bool antialias)
{
    return cairoPicture(width, height, antialias, [&](cairo_t* cr) {
        replay(cr, path);
        setPaint(cr, paint);
        cairo_fill(cr);
    });
}

SPathPicture CairoStroke(
    const CVxGraphicsPath& path, int width, int height, float strokeWidth, const SVxColor& color, bool antialias)
{
    return cairoPicture(width, height, antialias, [&](cairo_t* cr) {
        replay(cr, path);
        cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
        cairo_set_line_width(cr, strokeWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
}

::testing::AssertionResult PicturesMatch(
    const SPathPicture& ours, const SPathPicture& reference, const SPictureTolerance& tolerance)
{
    if (ours.width != reference.width || ours.height != reference.height)
        return ::testing::AssertionFailure() << "sizes differ";
    int worst = 0;
    int worstX = 0;
    int worstY = 0;
    std::size_t outlying = 0;
    double total = 0;
    for (int y = 0; y < ours.height; ++y) {
        for (int x = 0; x < ours.width; ++x) {
            int pixelWorst = 0;
            for (std::size_t c = 0; c < 4; ++c) {
                const int value = ours.at(x, y)[c];
                const int direct = std::abs(value - reference.at(x, y)[c]);
                total += direct;
                // The neighbourhood holds the pixel itself, so an exact match needs no search:
                // unoptimised test builds spend most of a picture comparison in it.
                int nearest = direct;
                for (int dy = -1; dy <= 1 && nearest > 0; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = std::clamp(x + dx, 0, ours.width - 1);
                        const int ny = std::clamp(y + dy, 0, ours.height - 1);
                        nearest = std::min(nearest, std::abs(value - reference.at(nx, ny)[c]));
                    }
                }
                pixelWorst = std::max(pixelWorst, nearest);
            }
            outlying += pixelWorst > tolerance.local ? 1 : 0;
            if (pixelWorst > worst) {
                worst = pixelWorst;
                worstX = x;
                worstY = y;
            }
        }
    }
    const std::size_t pixelCount = std::size_t(ours.width * ours.height);
    const double mean = total / double(pixelCount * 4);
    const bool fewOutliers = double(outlying) <= tolerance.outliers * double(pixelCount);
    if (fewOutliers && mean <= tolerance.mean)
        return ::testing::AssertionSuccess() << "local " << worst << ", " << outlying << " outliers, mean " << mean;
    const auto& a = ours.at(worstX, worstY);
    const auto& e = reference.at(worstX, worstY);
    return ::testing::AssertionFailure() << outlying << " pixels beyond " << tolerance.local << ", worst " << worst
                                         << " at (" << worstX << ", " << worstY << "): (" << int(a[0]) << ", "
                                         << int(a[1]) << ", " << int(a[2]) << ", " << int(a[3]) << "), reference ("
                                         << int(e[0]) << ", " << int(e[1]) << ", " << int(e[2]) << ", " << int(e[3])
                                         << "); mean " << mean << " (limit " << tolerance.mean << ")";
}

void SavePathPicture(const SPathPicture& picture, const std::string& name)
{
    QImage image(picture.width, picture.height, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), &picture.pixels[std::size_t(y * picture.width)], std::size_t(picture.width) * 4);
    image.save(QString::fromStdString(std::string(TARNELO_TEXT_TEST_PICTURES) + "/" + name + ".png"));
}
