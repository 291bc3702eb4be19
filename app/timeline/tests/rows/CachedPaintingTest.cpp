// What the rows copy from pixels rasterised once gives the pixels drawn straight, at any origin and
// under the row's offset and clip: waveform lines (rasterised again when they change) and the
// rounded blocks of clip bodies.
#include "CTNLineCache.h"
#include "TNRoundedBlocks.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QColor kBody(13, 68, 88);
const QColor kWave(QStringLiteral("#165A72"));

// A band of waveform lines a column apart, as a row draws them: each from its column to the next,
// some going up, some down, one a single point.
QVector<QLine> band(int columns, int seed)
{
    QVector<QLine> lines;
    for (int column = 0; column < columns; ++column) {
        const int high = 10 + (column * 7 + seed) % 23;
        const int low = 12 + (column * 13 + seed * 3) % 29;
        lines.append(QLine(column, column % 5 == 0 ? low : high, column + 1, column % 5 == 0 ? high : low));
    }
    lines.append(QLine(columns, 20, columns, 20));
    return lines;
}

// The row's painter: an offset picture and a clip, as a row is rendered into a list's picture.
QImage paintWith(const std::function<void(QPainter&)>& draw)
{
    QImage picture(260, 90, QImage::Format_ARGB32_Premultiplied);
    picture.fill(kBody);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(3, 7);
    painter.setClipRect(QRect(0, 0, 240, 60));
    draw(painter);
    return picture;
}

TEST(CachedPaintingTest, CachedLinesGiveThePixelsOfTheLinesDrawnStraight)
{
    CTNLineCache cache;
    struct SCase {
        QPoint origin;
        int columns;
        int seed;
    };
    // The same lines at other places, then new lines, then lines cut by the clip at both sides.
    const SCase cases[] = { { { 10, 0 }, 80, 1 }, { { 57, 4 }, 80, 1 }, { { 10, 0 }, 80, 2 }, { { 10, 0 }, 30, 2 },
        { { -20, 30 }, 80, 3 }, { { 200, -15 }, 80, 3 } };
    for (const SCase& test : cases) {
        const QVector<QLine> lines = band(test.columns, test.seed);
        const QImage straight = paintWith([&](QPainter& painter) {
            painter.setPen(QPen(kWave, 1));
            painter.translate(test.origin);
            painter.drawLines(lines.constData(), lines.size());
        });
        // New lines are drawn straight, then copied from their pixels, then copied again.
        for (int paint = 0; paint < 3; ++paint) {
            const QImage cached
                = paintWith([&](QPainter& painter) { cache.draw(&painter, test.origin, lines, kWave); });
            EXPECT_EQ(cached, straight) << test.origin.x() << "," << test.origin.y() << " " << test.columns << " paint "
                                        << paint;
        }
        EXPECT_NE(straight, paintWith([](QPainter&) {})) << "the lines show";
    }
    // Another colour is drawn in it.
    const QVector<QLine> lines = band(80, 1);
    const QImage white = paintWith([&](QPainter& painter) { cache.draw(&painter, QPoint(), lines, Qt::white); });
    EXPECT_EQ(white.pixelColor(3, 7 + lines.first().y1()), QColor(Qt::white));
}

TEST(CachedPaintingTest, RoundedBlocksGiveThePixelsOfRoundedRectanglesDrawnStraight)
{
    struct SCase {
        QRect block;
        QColor colour;
    };
    // Narrower and lower than the corners, common body sizes, cut by the clip, longer than any row
    // and see-through (both drawn straight).
    const SCase cases[] = { { { 30, 5, 1, 50 }, kBody }, { { 30, 5, 7, 3 }, kBody }, { { 12, 0, 80, 70 }, kWave },
        { { 101, 9, 80, 70 }, kWave }, { { 13, 1, 11, 26 }, Qt::white }, { { -40, -3, 120, 50 }, kWave },
        { { 200, 20, 80, 50 }, kWave }, { { -100, 2, 5000, 40 }, kWave }, { { 20, 4, 90, 40 }, QColor(0, 0, 0, 100) } };
    for (const SCase& test : cases) {
        // Twice: the second block is copied from the first one's pixels.
        for (int round = 0; round < 2; ++round) {
            const QImage straight = paintWith([&](QPainter& painter) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(test.colour);
                painter.drawRoundedRect(test.block, 5, 5);
            });
            const QImage copied
                = paintWith([&](QPainter& painter) { drawRoundedBlock(&painter, test.block, test.colour); });
            EXPECT_EQ(copied, straight) << test.block.x() << "," << test.block.y() << " " << test.block.width() << "x"
                                        << test.block.height() << " round " << round;
        }
    }
}

} // namespace
