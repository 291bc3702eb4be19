/*
 * Checks the table of pixel format conversion paths purely by lookup; no pixel is converted. Known
 * pairs must give exact intermediates, a sweep over ordered pairs pins which ones exist, and a
 * last pass looks each hop of a path up again in the same table. VxcFindConversionPath supplies
 * the path or null, and VxcIntermediateCount tells how much of its via member is in use.
 */
#include "VxcConversionPathTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Copies just the used part of via, so a direct path gives an empty vector and compares equal to
// {}.
std::vector<int> intermediatesOf(const SVxcConversionPath& path)
{
    return { path.via, path.via + VxcIntermediateCount(path) };
}

TEST(VxcConversionPathTableTest, WorkedPaths)
{
    struct SCase {
        int source, target;
        std::vector<int> via;
    } cases[] = {
        { VxPixelFormatYUYV422, VxPixelFormatARGB, { VxPixelFormatYUV420P, VxPixelFormatRGBA } },
        { VxPixelFormatYUV420P, VxPixelFormatBGRA, { VxPixelFormatRGBA } },
        { VxPixelFormatBGRA, VxPixelFormatYUV420P, { VxPixelFormatRGBA } },
        { VxPixelFormatGRAY8, VxPixelFormatNV21, { VxPixelFormatYUV420P } },
        { VxPixelFormatNV21, VxPixelFormatNV12, {} },
        { VxPixelFormatYUVA420P, VxPixelFormatRGBA, {} },
        { VxPixelFormatBGRA, VxPixelFormatBGR24, {} },
    };
    for (const SCase& c : cases) {
        const SVxcConversionPath* path = VxcFindConversionPath(c.source, c.target);
        // The path is dereferenced next, so a missing one has to end the test here.
        ASSERT_NE(path, nullptr) << c.source << " to " << c.target;
        EXPECT_EQ(path->source, c.source);
        EXPECT_EQ(path->target, c.target);
        EXPECT_EQ(intermediatesOf(*path), c.via) << c.source << " to " << c.target;
        EXPECT_TRUE(VxcHasConversionPath(c.source, c.target));
    }
}

TEST(VxcConversionPathTableTest, OnlyTheListedPairsConvert)
{
    // Five formats, the two textures and the three 10-bit ones, are in both lists and so have no
    // path at all.
    const std::vector<int> neverTargets = { VxPixelFormatYUYV422, VxPixelFormatYUV422P, VxPixelFormatUYVY422,
        VxPixelFormatYUVA420P, VxPixelFormatGRAY8, VxPixelFormatTextureRGBA8, VxPixelFormatTextureRGBA16F,
        VxPixelFormatYUV420P10LE, VxPixelFormatYUV422P10LE, VxPixelFormatP010LE };
    const std::vector<int> neverSources = { VxPixelFormatRGB24, VxPixelFormatBGR24, VxPixelFormatTextureRGBA8,
        VxPixelFormatTextureRGBA16F, VxPixelFormatYUV420P10LE, VxPixelFormatYUV422P10LE, VxPixelFormatP010LE };
    int pairs = 0;
    // Both loops run one step past either end of the valid range, 0 to VxPixelFormatCount - 1. A
    // path found for such a value would raise the count below.
    for (int source = -1; source <= VxPixelFormatCount; ++source) {
        for (int target = -1; target <= VxPixelFormatCount; ++target) {
            const SVxcConversionPath* path = VxcFindConversionPath(source, target);
            EXPECT_EQ(VxcHasConversionPath(source, target), path != nullptr);
            if (!path)
                continue;
            ++pairs;
            EXPECT_NE(source, target) << "a format is copied, not converted";
            EXPECT_EQ(std::count(neverTargets.begin(), neverTargets.end(), target), 0) << source << " to " << target;
            EXPECT_EQ(std::count(neverSources.begin(), neverSources.end(), source), 0) << source << " to " << target;
        }
    }
    // Catches an added or dropped pair that the two lists don't rule out. A change to the table's
    // pairs has to change this number too.
    EXPECT_EQ(pairs, 58) << "the table's pairs";
}

// A path runs one kernel per hop, and only direct pairs have kernels: a hop that is not itself a
// direct pair would fail every conversion along that path.
TEST(VxcConversionPathTableTest, EveryHopIsADirectPair)
{
    for (int source = 0; source < VxPixelFormatCount; ++source) {
        for (int target = 0; target < VxPixelFormatCount; ++target) {
            const SVxcConversionPath* path = VxcFindConversionPath(source, target);
            if (!path)
                continue;
            // Builds the whole chain, for example YUYV422, YUV420P, RGBA, ARGB, which makes three
            // hops. A direct path gives two formats and one hop, which finds itself.
            std::vector<int> formats = { source };
            for (int via : intermediatesOf(*path))
                formats.push_back(via);
            formats.push_back(target);
            for (std::size_t i = 1; i < formats.size(); ++i) {
                const SVxcConversionPath* hop = VxcFindConversionPath(formats[i - 1], formats[i]);
                ASSERT_NE(hop, nullptr) << source << " to " << target << ", hop " << i;
                EXPECT_EQ(VxcIntermediateCount(*hop), 0) << source << " to " << target << ", hop " << i;
            }
        }
    }
}

} // namespace
