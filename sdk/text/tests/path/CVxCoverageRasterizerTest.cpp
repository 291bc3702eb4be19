#include "CVxCoverageRasterizer.h"

#include "TestPolygons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace {

std::vector<std::uint8_t> rasterize(const std::vector<Polygon>& polygons, int width, int height, bool antialias)
{
    CVxCoverageRasterizer rasterizer;
    rasterizer.Reset(width, height);
    for (const Polygon& polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const SPoint& a = polygon[i];
            const SPoint& b = polygon[(i + 1) % polygon.size()];
            rasterizer.AddEdge(a.x, a.y, b.x, b.y);
        }
    }
    // Garbage where the mask must write every byte.
    std::vector<std::uint8_t> mask(std::size_t(width * height), 0x5a);
    rasterizer.Rasterize(antialias, mask.data(), width);
    return mask;
}

// Polygons whose points reach well beyond the mask on every side.
std::vector<Polygon> randomPolygons(std::mt19937& random, int width, int height)
{
    std::uniform_real_distribution<double> x(-0.5 * width, 1.5 * width);
    std::uniform_real_distribution<double> y(-0.5 * height, 1.5 * height);
    std::uniform_int_distribution<int> count(3, 9);
    std::vector<Polygon> polygons(std::size_t(std::uniform_int_distribution<int>(1, 3)(random)));
    for (Polygon& polygon : polygons) {
        polygon.resize(std::size_t(count(random)));
        for (SPoint& p : polygon)
            p = { x(random), y(random) };
    }
    return polygons;
}

TEST(CVxCoverageRasterizerTest, AliasedPixelsAreCoveredWhereTheirCentresWindAroundNonZero)
{
    std::mt19937 random(86);
    constexpr int kWidth = 23;
    constexpr int kHeight = 17;
    for (int round = 0; round < 200; ++round) {
        const std::vector<Polygon> polygons = randomPolygons(random, kWidth, kHeight);
        const std::vector<std::uint8_t> mask = rasterize(polygons, kWidth, kHeight, false);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = windingAt(polygons, x + 0.5, y + 0.5) != 0;
                ASSERT_EQ(mask[std::size_t(y * kWidth + x)], inside ? 255 : 0)
                    << "round " << round << " at " << x << ", " << y;
            }
        }
    }
}

TEST(CVxCoverageRasterizerTest, AntialiasedCoverageIsTheShareOfEachPixelThatWindsNonZero)
{
    std::mt19937 random(24107);
    constexpr int kWidth = 13;
    constexpr int kHeight = 11;
    // CVxCoverageRasterizer::kSubRows sample rows against a 24 x 24 grid: each edge may be off by
    // half a sample row's height.
    constexpr int kGrid = 24;
    constexpr int kTolerance = 24;
    for (int round = 0; round < 15; ++round) {
        const std::vector<Polygon> polygons = randomPolygons(random, kWidth, kHeight);
        const std::vector<std::uint8_t> mask = rasterize(polygons, kWidth, kHeight, true);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                int inside = 0;
                for (int sy = 0; sy < kGrid; ++sy) {
                    for (int sx = 0; sx < kGrid; ++sx)
                        inside += windingAt(polygons, x + (sx + 0.5) / kGrid, y + (sy + 0.5) / kGrid) != 0;
                }
                const int expected = int(std::lround(255.0 * inside / (kGrid * kGrid)));
                ASSERT_NEAR(mask[std::size_t(y * kWidth + x)], expected, kTolerance)
                    << "round " << round << " at " << x << ", " << y;
            }
        }
    }
}

TEST(CVxCoverageRasterizerTest, EdgesCountByWindingAndPartlyCoveredPixelsByArea)
{
    const Polygon square { { 1.25, 1 }, { 4.75, 1 }, { 4.75, 3.5 }, { 1.25, 3.5 } };
    const Polygon reversed { { 1.25, 1 }, { 1.25, 3.5 }, { 4.75, 3.5 }, { 4.75, 1 } };
    const Polygon around { { -100, -100 }, { 100, -100 }, { 100, 100 }, { -100, 100 } };
    using Rows = std::vector<std::vector<int>>;
    const std::vector<int> empty(6, 0);
    const std::vector<int> full(6, 255);
    const std::vector<int> sides { 0, 191, 255, 255, 191, 0 };
    const std::vector<int> halfRow { 0, 96, 128, 128, 96, 0 };
    const std::vector<int> centres { 0, 255, 255, 255, 255, 0 };
    const std::vector<int> hole { 255, 0, 0, 0, 0, 255 };
    const struct Case {
        const char* name;
        std::vector<Polygon> polygons;
        bool antialias;
        Rows rows;
    } cases[] = {
        { "a quarter pixel at the sides, half a row at the bottom", { square }, true,
            { empty, sides, sides, halfRow, empty } },
        { "pixel centres decide without anti-aliasing", { square }, false, { empty, centres, centres, empty, empty } },
        { "the same way twice counts once", { square, square }, true, { empty, sides, sides, halfRow, empty } },
        { "the other way round cancels", { square, reversed }, true, { empty, empty, empty, empty, empty } },
        { "inside a polygon far beyond the mask a reversed one cuts a hole", { around, reversed }, false,
            { full, hole, hole, full, full } },
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> mask = rasterize(c.polygons, 6, 5, c.antialias);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(mask[std::size_t(y * 6 + x)], c.rows[std::size_t(y)][std::size_t(x)])
                    << c.name << " at " << x << ", " << y;
        }
    }
}

TEST(CVxCoverageRasterizerTest, AMaskWithoutPixelsTakesNoEdges)
{
    CVxCoverageRasterizer rasterizer;
    for (const auto& size : { std::pair<int, int> { 5, 0 }, std::pair<int, int> { 0, 5 } }) {
        rasterizer.Reset(size.first, size.second);
        rasterizer.AddEdge(-1, -1, 3, 4);
        rasterizer.AddEdge(3, 4, 9, -2);
        EXPECT_FALSE(rasterizer.HasEdges()) << size.first << " x " << size.second;
    }
}

} // namespace
