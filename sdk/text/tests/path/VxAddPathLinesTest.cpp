#include "VxAddPathLines.h"

#include "CVxAreaCoverageRasterizer.h"
#include "CVxGraphicsPath.h"
#include "PathPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A caption's glyphs: laid out at 256 pixels, drawn 108 high, with the wider of its outlines.
constexpr float kLayoutSize = 256;
constexpr float kRasterScale = 108.0f / 256;
constexpr float kOutlineWidth = 12;
// Supersamples a side of the reference's pixels.
constexpr int kSupersampling = 16;

struct SMaskFrame {
    QRectF rect; // layout units
    int width = 0;
    int height = 0;
};

SMaskFrame frameOf(const QPainterPath& path)
{
    const QRectF bounds = path.boundingRect().adjusted(-2, -2, 2, 2);
    SMaskFrame frame;
    frame.width = int(std::ceil(bounds.width() * kRasterScale));
    frame.height = int(std::ceil(bounds.height() * kRasterScale));
    frame.rect = QRectF(bounds.topLeft(), QSizeF(frame.width / kRasterScale, frame.height / kRasterScale));
    return frame;
}

std::vector<double> ours(const CVxGraphicsPath& path, const SMaskFrame& frame, EVxFillRule rule)
{
    CVxAreaCoverageRasterizer rasterizer;
    rasterizer.Reset(frame.width, frame.height);
    VxAddPathLines(path, { float(frame.rect.x()), float(frame.rect.y()) }, kRasterScale, kRasterScale, rasterizer);
    std::vector<std::uint8_t> pixels(std::size_t(frame.width * frame.height * 4));
    rasterizer.WriteWhiteRgba(rule, true, pixels.data(), frame.width * 4);
    std::vector<double> coverage;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        coverage.push_back(pixels[i] / 255.0);
    return coverage;
}

// QPainter's fill at the mask's scale, or its aliased fill at kSupersampling times that scale
// averaged over each pixel's samples: the reference both are held against.
std::vector<double> painted(const QPainterPath& path, const SMaskFrame& frame, bool reference)
{
    const int n = reference ? kSupersampling : 1;
    QImage image(frame.width * n, frame.height * n, QImage::Format_Alpha8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, !reference);
        painter.scale(kRasterScale * n, kRasterScale * n);
        painter.translate(-frame.rect.topLeft());
        painter.fillPath(path, Qt::white);
    }
    std::vector<double> coverage(std::size_t(frame.width * frame.height));
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            coverage[std::size_t((y / n) * frame.width + x / n)] += row[x] / 255.0 / (n * n);
    }
    return coverage;
}

void savePicture(const std::vector<std::vector<double>>& masks, const SMaskFrame& frame, const std::string& name)
{
    SPathPicture picture(frame.width * int(masks.size()), frame.height);
    for (std::size_t m = 0; m < masks.size(); ++m) {
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const auto level = std::uint8_t(std::lround(masks[m][std::size_t(y * frame.width + x)] * 255));
                picture.at(int(m) * frame.width + x, y) = { level, level, level, 255 };
            }
        }
    }
    SavePathPicture(picture, name);
}

double sum(const std::vector<double>& values)
{
    double total = 0;
    for (const double value : values)
        total += value;
    return total;
}

double meanError(const std::vector<double>& values, const std::vector<double>& reference)
{
    double total = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        total += std::fabs(values[i] - reference[i]);
    return total / double(values.size());
}

TEST(VxAddPathLinesTest, GlyphsAndTheirOutlinesAreCoveredAtLeastAsTrulyAsQPainterCoversThem)
{
    const QRawFont font(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), kLayoutSize);
    ASSERT_TRUE(font.isValid());
    const QString text = QStringLiteral("g@&B8%sO");
    const char* const names[] = { "g", "at", "ampersand", "B", "8", "percent", "s", "O" };
    const QVector<quint32> glyphs = font.glyphIndexesForString(text);
    ASSERT_EQ(glyphs.size(), text.size());
    for (int i = 0; i < glyphs.size(); ++i) {
        QPainterPath fill = font.pathForGlyph(glyphs[i]);
        fill.setFillRule(Qt::WindingFill);
        const CVxRefPtr<CVxGraphicsPath> graphicsPath = CVxGraphicsPath::fromQPainterPath(fill);
        const CVxRefPtr<CVxGraphicsPath> outline = graphicsPath->stroke(kOutlineWidth, VxStrokeRoundJoin);
        QPainterPath outlinePath = outline->toQPainterPath();
        outlinePath.setFillRule(Qt::WindingFill);
        struct SShape {
            const char* kind;
            const QPainterPath& qtPath;
            const CVxGraphicsPath& path;
        };
        for (const SShape& shape : { SShape { "fill", fill, *graphicsPath }, SShape { "outline", outlinePath, *outline } }) {
            const std::string name = "area-coverage-" + std::string(shape.kind) + "-" + names[i];
            SCOPED_TRACE(name);
            const SMaskFrame frame = frameOf(shape.qtPath);
            const std::vector<double> area = ours(shape.path, frame, VxFillNonZero);
            const std::vector<double> qt = painted(shape.qtPath, frame, false);
            const std::vector<double> reference = painted(shape.qtPath, frame, true);
            savePicture({ area, qt, reference }, frame, name);
            // Nearer the true coverage than QPainter on the whole and at its worst pixel, and near
            // QPainter's everywhere. Where pieces of an outline overlap within a pixel, both count
            // the pixel's winding rather than its winding area, and share the worst pixel.
            EXPECT_LE(meanError(area, reference), meanError(qt, reference));
            double worst = 0;
            double qtWorst = 0;
            double fromQt = 0;
            for (std::size_t p = 0; p < area.size(); ++p) {
                worst = std::max(worst, std::fabs(area[p] - reference[p]));
                qtWorst = std::max(qtWorst, std::fabs(qt[p] - reference[p]));
                fromQt = std::max(fromQt, std::fabs(area[p] - qt[p]));
            }
            EXPECT_LE(worst, qtWorst);
            EXPECT_LE(fromQt, 0.2);
            EXPECT_NEAR(sum(area), sum(reference), 0.002 * sum(reference));
            EXPECT_NEAR(sum(area), sum(qt), 0.005 * sum(qt));
        }
    }
}

} // namespace
