/*
 * Runs a filter on RGBA masks that keeps connected groups of bright pixels whose size lies within
 * two bounds, writing 0xFF into all bytes of a kept pixel and 0 into the others. Masks are drawn
 * as text: maskFrom turns the text into pixels, filtered runs the filter into a second image, and
 * artOf turns the result back into text, so a failed comparison prints as a picture. floodFilled
 * finds the same answer by a plainer method and is the reference for random masks.
 */
#include "VxFilterMaskComponents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRgba = 11;

// An RGBA image in a buffer of exactly height rows of stride bytes.
struct SMask {
    int width;
    int height;
    // Must stay declared before pixels, whose size is computed from it.
    int stride;
    std::vector<std::uint8_t> pixels;
    SVxImagePlanes planes;

    // Pixels start as 0x55, which artOf shows as '?', so a pixel the filter never wrote is not
    // mistaken for a cleared one.
    SMask(int w, int h, int extraBytesPerRow = 0)
        : width(w)
        , height(h)
        , stride(4 * w + extraBytesPerRow)
        , pixels(std::size_t(h) * std::size_t(stride), 0x55)
    {
        // This points into the object's own pixels. Moving a mask takes the heap block along and
        // keeps the pointer valid; a copy would still point at the pixels of its source.
        planes.data[0] = pixels.data();
        planes.lineSize[0] = stride;
    }

    std::uint8_t* pixel(int x, int y) { return pixels.data() + y * stride + 4 * x; }
};

// '#' is a pixel with red 255, '.' one with red 0; the other channels vary so that only red counts.
SMask maskFrom(const std::vector<std::string>& art)
{
    // The first row sets the width, so art must not be empty and its rows must be equally long.
    // The 12 extra bytes make the stride differ from 4 * width, which exposes code that ignores
    // lineSize.
    SMask mask(int(art[0].size()), int(art.size()), 12);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const std::uint8_t red = art[y][x] == '#' ? 255 : 0;
            // Alpha runs against red: '#' has alpha 0 and '.' has 255, so reading alpha by mistake
            // would select the opposite pixels. The green value wraps from x = 7 on, where 280 is
            // stored as 24.
            const std::uint8_t pixel[4] = { red, std::uint8_t(x * 40), 200, std::uint8_t(255 - red) };
            std::memcpy(mask.pixel(x, y), pixel, 4);
        }
    }
    return mask;
}

// '#' where all four bytes are 0xFF, '.' where all are 0, '?' for anything else.
std::vector<std::string> artOf(SMask& mask)
{
    std::vector<std::string> art;
    for (int y = 0; y < mask.height; ++y) {
        std::string row;
        for (int x = 0; x < mask.width; ++x) {
            std::uint32_t value;
            // Values with four equal bytes read the same in either byte order, so the comparison
            // below holds on any machine.
            std::memcpy(&value, mask.pixel(x, y), 4);
            row += value == 0xFFFFFFFFu ? '#' : value == 0 ? '.' : '?';
        }
        art.push_back(row);
    }
    return art;
}

std::vector<std::string> filtered(const std::vector<std::string>& art, int minSize, int maxSize)
{
    const SMask source = maskFrom(art);
    SMask target(source.width, source.height, 12);
    VxFilterMaskComponents(
        &source.planes, &target.planes, kRgba, source.width, source.height, 128, 255, minSize, maxSize);
    return artOf(target);
}

TEST(VxFilterMaskComponentsTest, KeepsComponentsWithinTheSizeBounds)
{
    struct SCase {
        const char* what;
        std::vector<std::string> source;
        // Bounds count pixels and include their ends. The prongs have 3 * 2 + 5 = 11 pixels, too
        // many for 9 but within 12. In the diagonal cases the lower bound of 2 decides: joined
        // pixels count 2 and stay, separate ones count 1 each and go. The full 5 x 4 mask stays
        // within 9 because just its 3 * 2 inner pixels count.
        int minSize, maxSize;
        std::vector<std::string> expected;
    } cases[] = {
        { "a spot of 4 stays, a bar of 12 goes",
            {
                "...............",
                ".##..#######...",
                ".##..#####.....",
                "...............",
            },
            1, 9,
            {
                "...............",
                ".##............",
                ".##............",
                "...............",
            } },
        { "prongs joined at the bottom count as one component of 11",
            {
                ".......",
                ".#.#.#.",
                ".#.#.#.",
                ".#####.",
                ".......",
            },
            1, 9,
            {
                ".......",
                ".......",
                ".......",
                ".......",
                ".......",
            } },
        { "the same component within 12",
            {
                ".......",
                ".#.#.#.",
                ".#.#.#.",
                ".#####.",
                ".......",
            },
            1, 12,
            {
                ".......",
                ".#.#.#.",
                ".#.#.#.",
                ".#####.",
                ".......",
            } },
        { "an upper-left neighbour joins two pixels",
            {
                ".....",
                ".#...",
                "..#..",
                ".....",
            },
            2, 9,
            {
                ".....",
                ".#...",
                "..#..",
                ".....",
            } },
        { "an upper-right neighbour does not",
            {
                ".....",
                "..#..",
                ".#...",
                ".....",
            },
            2, 9,
            {
                ".....",
                ".....",
                ".....",
                ".....",
            } },
        { "the border rows and columns never count and end up cleared",
            {
                "#####",
                "#####",
                "#####",
                "#####",
            },
            1, 9,
            {
                ".....",
                ".###.",
                ".###.",
                ".....",
            } },
        { "a component too small for the lower bound goes",
            {
                "......",
                ".#..#.",
                ".#....",
                "......",
            },
            2, 9,
            {
                "......",
                ".#....",
                ".#....",
                "......",
            } },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(filtered(c.source, c.minSize, c.maxSize), c.expected) << c.what;
}

TEST(VxFilterMaskComponentsTest, BrightnessIsTheRedByteWithinTheBounds)
{
    SMask source(5, 3);
    std::memset(source.pixels.data(), 0, source.pixels.size());
    // With bounds 128 to 199, 127 is one too low and 200 one too high, so the middle pixel alone
    // remains. They sit at x 1 to 3 of row 1, the whole interior of a 5 x 3 image, because border
    // pixels would be dropped whatever their red.
    const std::uint8_t reds[3] = { 127, 128, 200 };
    for (int x = 1; x <= 3; ++x)
        *source.pixel(x, 1) = reds[x - 1];
    SMask target(5, 3);
    VxFilterMaskComponents(&source.planes, &target.planes, kRgba, 5, 3, 128, 199, 1, 9);
    EXPECT_EQ(artOf(target), (std::vector<std::string> { ".....", "..#..", "....." }));
}

// Components by flood fill over the same neighbours (left, upper, upper-left and their mirrors).
std::vector<std::string> floodFilled(const std::vector<std::string>& art, int minSize, int maxSize)
{
    const int height = int(art.size());
    const int width = int(art[0].size());
    // The position is tested before art is read, so neighbours outside the image may be asked
    // about. The same test keeps border pixels out of every component.
    auto bright = [&](int x, int y) { return x > 0 && y > 0 && x < width - 1 && y < height - 1 && art[y][x] == '#'; };
    std::vector<int> component(std::size_t(width * height), -1);
    std::vector<int> sizes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!bright(x, y) || component[y * width + x] >= 0)
                continue;
            const int id = int(sizes.size());
            sizes.push_back(0);
            std::vector<std::pair<int, int>> stack = { { x, y } };
            // Marked when pushed rather than when popped, so a pixel reached from two neighbours
            // is stacked and counted once.
            component[y * width + x] = id;
            while (!stack.empty()) {
                // A copy, not a reference, because pop_back destroys the element.
                const auto [px, py] = stack.back();
                stack.pop_back();
                ++sizes[id];
                // The steps (1, -1) and (-1, 1) are left out, as an upper-right neighbour does not
                // connect. Each step is listed with its mirror, so a component comes out the same
                // from whichever of its pixels the fill starts.
                const int steps[6][2] = { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 }, { -1, -1 }, { 1, 1 } };
                for (const auto& step : steps) {
                    const int nx = px + step[0];
                    const int ny = py + step[1];
                    if (bright(nx, ny) && component[ny * width + nx] < 0) {
                        component[ny * width + nx] = id;
                        stack.push_back({ nx, ny });
                    }
                }
            }
        }
    }
    std::vector<std::string> result(height, std::string(width, '.'));
    // A second pass is needed because a component's size is known only once its fill has ended.
    for (int y = 0; y < height - 1; ++y) {
        for (int x = 0; x < width - 1; ++x) {
            const int id = component[y * width + x];
            if (id >= 0 && sizes[id] >= minSize && sizes[id] <= maxSize)
                result[y][x] = '#';
        }
    }
    return result;
}

TEST(VxFilterMaskComponentsTest, AgreesWithAFloodFillOnRandomMasks)
{
    // The seed is fixed and the standard defines the numbers mt19937 yields, so a failing mask
    // comes up again on the next run.
    std::mt19937 random(7);
    // 3 x 3 has a single inner pixel and 2 x 40 has none, so the latter must come out fully
    // cleared.
    const int sizes[][2] = { { 9, 7 }, { 31, 17 }, { 64, 64 }, { 3, 3 }, { 2, 40 } };
    for (const auto& size : sizes) {
        // Percentage of bright pixels, from scattered spots to large joined areas.
        for (int density : { 25, 45, 60 }) {
            std::vector<std::string> art(size[1], std::string(size[0], '.'));
            for (std::string& row : art) {
                for (char& c : row)
                    c = int(random() % 100) < density ? '#' : '.';
            }
            for (const auto& bounds : { std::pair { 1, 9 }, std::pair { 1, 12 }, std::pair { 4, 30 } }) {
                ASSERT_EQ(filtered(art, bounds.first, bounds.second), floodFilled(art, bounds.first, bounds.second))
                    << size[0] << "x" << size[1] << " density " << density << " bounds " << bounds.first << "-"
                    << bounds.second;
            }
        }
    }
}

TEST(VxFilterMaskComponentsTest, UnusableInputLeavesTheTargetAlone)
{
    // Each call below spoils one argument and keeps the others usable, so no other argument can be
    // the reason for a refusal.
    const SMask source = maskFrom({ ".....", ".##..", "....." });
    SMask target(5, 3);
    const std::vector<std::uint8_t> before = target.pixels;
    // Format 12 also has four bytes per pixel, but in BGRA order its first byte is not red.
    VxFilterMaskComponents(&source.planes, &target.planes, 12, 5, 3, 128, 255, 1, 9);
    VxFilterMaskComponents(&source.planes, &target.planes, 0, 5, 3, 128, 255, 1, 9);
    VxFilterMaskComponents(nullptr, &target.planes, kRgba, 5, 3, 128, 255, 1, 9);
    VxFilterMaskComponents(&source.planes, nullptr, kRgba, 5, 3, 128, 255, 1, 9);
    VxFilterMaskComponents(&source.planes, &target.planes, kRgba, 0, 3, 128, 255, 1, 9);
    VxFilterMaskComponents(&source.planes, &target.planes, kRgba, 5, -3, 128, 255, 1, 9);
    SVxImagePlanes narrow = source.planes;
    narrow.lineSize[0] = 4 * 5 - 1; // shorter than a row of pixels
    VxFilterMaskComponents(&narrow, &target.planes, kRgba, 5, 3, 128, 255, 1, 9);
    // Changes a copy of the record, so target.planes keeps its pointer.
    SVxImagePlanes missing = target.planes;
    missing.data[0] = nullptr;
    VxFilterMaskComponents(&source.planes, &missing, kRgba, 5, 3, 128, 255, 1, 9);
    // The target must still hold its initial 0x55 throughout; even a cleared border would show
    // here.
    EXPECT_EQ(target.pixels, before);
}

} // namespace
