#include "CVxAreaCoverageRasterizer.h"

#include "TestPolygons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The coverage the rule gives a pixel whose integrated winding is w.
double ruleCoverage(double w, EVxFillRule rule)
{
    w = std::fabs(w);
    if (rule == VxFillNonZero)
        return std::min(w, 1.0);
    w -= 2 * std::floor(w / 2);
    return w > 1 ? 2 - w : w;
}

// The part of the polygon where a x + b y + c >= 0 (Sutherland and Hodgman): inside the half
// plane it winds as the polygon does, outside not at all.
Polygon clip(const Polygon& polygon, double a, double b, double c)
{
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const SPoint& p = polygon[i];
        const SPoint& q = polygon[(i + 1) % polygon.size()];
        const double dp = a * p.x + b * p.y + c;
        const double dq = a * q.x + b * q.y + c;
        if (dp >= 0)
            kept.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            const double t = dp / (dp - dq);
            kept.push_back({ p.x + t * (q.x - p.x), p.y + t * (q.y - p.y) });
        }
    }
    return kept;
}

// The winding of each pixel integrated exactly: the signed areas of the polygons cut to it.
std::vector<double> exactCoverage(const std::vector<Polygon>& polygons, int width, int height, EVxFillRule rule)
{
    std::vector<double> coverage(std::size_t(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double winding = 0;
            for (const Polygon& polygon : polygons) {
                const Polygon cut
                    = clip(clip(clip(clip(polygon, 1, 0, -x), -1, 0, x + 1), 0, 1, -y), 0, -1, y + 1);
                for (std::size_t i = 0; i < cut.size(); ++i) {
                    const SPoint& p = cut[i];
                    const SPoint& q = cut[(i + 1) % cut.size()];
                    winding += (p.x * q.y - q.x * p.y) / 2;
                }
            }
            coverage[std::size_t(y * width + x)] = ruleCoverage(winding, rule);
        }
    }
    return coverage;
}

// The mask's coverage bytes, after checking that each pixel's four bytes are equal.
std::vector<std::uint8_t> rasterizeArea(
    const std::vector<Polygon>& polygons, int width, int height, EVxFillRule rule, bool antialias)
{
    CVxAreaCoverageRasterizer rasterizer;
    rasterizer.Reset(width, height);
    for (const Polygon& polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const SPoint& a = polygon[i];
            const SPoint& b = polygon[(i + 1) % polygon.size()];
            rasterizer.AddLine(a.x, a.y, b.x, b.y);
        }
    }
    // Garbage where the mask must write every byte, and a stride wider than the row.
    const std::ptrdiff_t stride = 4 * width + 8;
    std::vector<std::uint8_t> pixels(std::size_t(stride * height), 0x5a);
    rasterizer.WriteWhiteRgba(rule, antialias, pixels.data(), stride);
    std::vector<std::uint8_t> mask;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* pixel = pixels.data() + y * stride + 4 * x;
            EXPECT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2] && pixel[2] == pixel[3]) << x << ", " << y;
            mask.push_back(pixel[0]);
        }
        EXPECT_EQ(pixels[std::size_t(y * stride + 4 * width)], 0x5a) << "past row " << y;
    }
    return mask;
}

Polygon square(double left, double top, double right, double bottom)
{
    return { { left, top }, { right, top }, { right, bottom }, { left, bottom } };
}

Polygon reversed(Polygon polygon)
{
    return Polygon(polygon.rbegin(), polygon.rend());
}

struct SShapeCase {
    std::string name;
    std::vector<Polygon> polygons;
    EVxFillRule rule;
};

TEST(CVxAreaCoverageRasterizerTest, EachPixelTakesTheRuleOfItsIntegratedWinding)
{
    constexpr int kWidth = 20;
    constexpr int kHeight = 14;
    const Polygon star = { { 10, 0.5 }, { 15.8, 13.2 }, { 1.2, 4.9 }, { 18.7, 4.6 }, { 4.1, 13.5 } };
    const std::vector<SShapeCase> cases = {
        { "star, non-zero: its middle is covered", { star }, VxFillNonZero },
        { "star, even-odd: its middle is a hole", { star }, VxFillEvenOdd },
        { "overlapping squares turning alike, non-zero",
            { square(2.3, 1.6, 12.7, 9.2), square(7.5, 4.1, 17.8, 12.4) }, VxFillNonZero },
        { "overlapping squares turning alike, even-odd",
            { square(2.3, 1.6, 12.7, 9.2), square(7.5, 4.1, 17.8, 12.4) }, VxFillEvenOdd },
        { "overlapping squares turning apart, non-zero",
            { square(2.3, 1.6, 12.7, 9.2), reversed(square(7.5, 4.1, 17.8, 12.4)) }, VxFillNonZero },
        { "beyond every side of the mask", { { { -9.3, 6.2 }, { 8.4, -20.5 }, { 31.9, 7.7 }, { 9.1, 29.6 } } },
            VxFillNonZero },
        { "lines through both side edges", { { { -10, 2 }, { 30, 8.3 }, { 30, 12.9 }, { -10, 5.6 } } },
            VxFillNonZero },
        { "a sliver thinner than a pixel", { { { 0.2, 3.1 }, { 19.8, 9.4 }, { 19.8, 9.7 } } }, VxFillNonZero },
        { "edges on pixel boundaries", { square(3, 2, 11, 9) }, VxFillNonZero },
    };
    for (const SShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        const std::vector<std::uint8_t> mask = rasterizeArea(shape.polygons, kWidth, kHeight, shape.rule, true);
        const std::vector<double> expected = exactCoverage(shape.polygons, kWidth, kHeight, shape.rule);
        for (std::size_t i = 0; i < mask.size(); ++i) {
            // Rounded to a byte, after float sums along the row.
            ASSERT_NEAR(mask[i] / 255.0, expected[i], 0.6 / 255) << "pixel " << i % kWidth << ", " << i / kWidth;
        }
    }
}

TEST(CVxAreaCoverageRasterizerTest, PartlyCoveredPixelsTakeTheirExactShare)
{
    // 1.25 to 3.5 across, 0.5 to 2.75 down: shares of quarters that sampling would only approximate.
    const std::vector<std::uint8_t> mask = rasterizeArea({ square(1.25, 0.5, 3.5, 2.75) }, 5, 4, VxFillNonZero, true);
    const double columns[5] = { 0, 0.75, 1, 0.5, 0 };
    const double rows[4] = { 0.5, 1, 0.75, 0 };
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(mask[std::size_t(y * 5 + x)], std::lround(columns[x] * rows[y] * 255)) << x << ", " << y;
    }
    // A triangle of area 6 over its 4 x 3 box: the coverage adds up to its area.
    const std::vector<std::uint8_t> triangle
        = rasterizeArea({ { { 0, 0 }, { 4, 0 }, { 0, 3 } } }, 4, 3, VxFillNonZero, true);
    double sum = 0;
    for (const std::uint8_t value : triangle)
        sum += value / 255.0;
    EXPECT_NEAR(sum, 6.0, 12 * 0.5 / 255);
}

TEST(CVxAreaCoverageRasterizerTest, AliasedPixelsAreSetWhereTheirCentresLieInsideStraightEdges)
{
    // Each pixel crossed by at most one edge: a side of a line through a square holds its centre
    // exactly when it holds at least half of it.
    std::mt19937 random(87);
    std::uniform_real_distribution<double> angle(0, 6.283);
    for (int round = 0; round < 50; ++round) {
        const double a = angle(random);
        const double c = std::cos(a) * 9.7;
        const double s = std::sin(a) * 9.7;
        const Polygon diamond = { { 16 + c, 16 + s }, { 16 - s, 16 + c }, { 16 - c, 16 - s }, { 16 + s, 16 - c } };
        const std::vector<std::uint8_t> mask = rasterizeArea({ diamond }, 32, 32, VxFillNonZero, false);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const double dx = x + 0.5 - 16;
                const double dy = y + 0.5 - 16;
                // Pixels near a corner, where two edges may cross one pixel, are left out.
                if (std::fabs(std::hypot(dx, dy) - 9.7) < 1.5)
                    continue;
                const bool inside = windingAt({ diamond }, x + 0.5, y + 0.5) != 0;
                ASSERT_EQ(mask[std::size_t(y * 32 + x)], inside ? 255 : 0) << "round " << round << ": " << x << ", " << y;
            }
        }
    }
}

TEST(CVxAreaCoverageRasterizerTest, FarNonFiniteAndDegenerateLinesNeitherCrashNorLeak)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // A triangle far larger than the mask covers all of it; so does one reaching 1e300 along a side.
    for (const double far : { 1e20, 1e300 }) {
        const std::vector<std::uint8_t> mask
            = rasterizeArea({ { { -far, -3 }, { far, -3 }, { 0.5, 1e6 } } }, 9, 7, VxFillNonZero, true);
        for (const std::uint8_t value : mask)
            ASSERT_EQ(value, 255) << far;
    }
    // A polygon reaching far to the left winds whole rows; lines beyond the right edge add nothing.
    const std::vector<std::uint8_t> left = rasterizeArea({ square(-1e9, 1, 2.5, 3) }, 6, 4, VxFillNonZero, true);
    const std::vector<std::uint8_t> row = { 255, 255, 128, 0, 0, 0 };
    for (int y = 0; y < 4; ++y) {
        const bool covered = y == 1 || y == 2;
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(left[std::size_t(y * 6 + x)], covered ? row[std::size_t(x)] : 0) << x << ", " << y;
    }
    // Lines with infinite or NaN ends, overflowing differences or no height are dropped whole.
    CVxAreaCoverageRasterizer rasterizer;
    rasterizer.Reset(5, 5);
    rasterizer.AddLine(nan, 1, 3, 4);
    rasterizer.AddLine(1, inf, 3, 4);
    rasterizer.AddLine(-1.5e308, 1, 1.5e308, 4);
    rasterizer.AddLine(1, 2, 4, 2);
    rasterizer.AddLine(2, 1, 2, 1 + 1e-300);
    rasterizer.AddLine(0, 2, 5, 2 + 1e-12);
    std::vector<std::uint8_t> pixels(100, 0x5a);
    rasterizer.WriteWhiteRgba(VxFillNonZero, true, pixels.data(), 20);
    for (const std::uint8_t value : pixels)
        ASSERT_EQ(value, 0);
    // A mask without pixels takes lines and writes nothing, whichever side is missing.
    for (const auto& size : { std::pair(0, 3), std::pair(3, 0), std::pair(-2, -2) }) {
        CVxAreaCoverageRasterizer empty;
        empty.Reset(size.first, size.second);
        empty.AddLine(0, 0, 1, 2);
        empty.WriteWhiteRgba(VxFillEvenOdd, true, nullptr, 0);
    }
}

} // namespace
