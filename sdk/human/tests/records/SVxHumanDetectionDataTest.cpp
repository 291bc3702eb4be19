/*
 * Checks that model flags are completed with defaults, that a stored mask holds one counted
 * reference to its frame, and that copied faces own their arrays. Reference counts are compared
 * with a baseline taken before storing, because the test's own pointer counts as well.
 */
#include "SVxHumanDetectionData.h"
#include "VxFrameTesting.h"
#include "VxHumanFeatureFlags.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

namespace {

// The count a frame holds now, read through one extra reference.
std::uint32_t holdersOf(IVxVideoFrame* frame)
{
    frame->AddRef();
    return frame->Release();
}

} // namespace

TEST(VxNormalizeModelFlagsTest, AddsTheDefaultModeAndVariantOnlyWhenNoneIsGiven)
{
    // Two defaults are filled in independently, 0x8 and 0x20. Plain 0x1 gains both and becomes
    // 0x29; 0x11 gains only 0x20, since 0x10 already takes the place of 0x8; 0x8041 gains neither.
    // 43 is 0x2b, which already contains both.
    const struct {
        std::uint64_t given;
        std::uint64_t normalised;
    } cases[] = {
        { 0x1, 0x29 },
        { 43, 43 },
        { 256, 0x128 },
        { 0x1 | 0x10, 0x31 },
        { 0x1 | 0x8000 | 0x40, 0x8041 },
        { 0x200 | 0x400, 0x628 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VxNormalizeModelFlags(c.given), c.normalised) << std::hex << c.given;
}

TEST(SVxSegmentationMaskTest, HoldsOneReferenceAndScaleOneWhileStored)
{
    const CVxComPtr<IVxVideoFrameAllocator> allocator = makeHostAllocator(16);
    const CVxComPtr<IVxVideoFrame> first = allocateFrame(allocator.get(), VxPixelFormatGRAY8, 8, 8);
    const CVxComPtr<IVxVideoFrame> second = allocateFrame(allocator.get(), VxPixelFormatGRAY8, 8, 8);
    ASSERT_TRUE(first && second);
    const std::uint32_t alone = holdersOf(first.get());

    SVxHumanDetectionData data;
    EXPECT_EQ(data.masks[VxMaskSky].frame(), nullptr);
    EXPECT_EQ(data.masks[VxMaskSky].scale(), 0.0f);
    data.masks[VxMaskSky].store(first.get());
    EXPECT_EQ(holdersOf(first.get()), alone + 1);
    EXPECT_EQ(data.masks[VxMaskSky].scale(), 1.0f);
    // Storing the same frame again still holds it once.
    data.masks[VxMaskSky].store(first.get());
    EXPECT_EQ(holdersOf(first.get()), alone + 1);

    data.masks[VxMaskSky].store(second.get());
    EXPECT_EQ(holdersOf(first.get()), alone);
    EXPECT_EQ(data.masks[VxMaskSky].frame(), second.get());
    EXPECT_EQ(data.masks[VxMaskPerson].frame(), nullptr);

    SVxHumanDetectionData copy = data;
    // The record and its copy each hold the second frame once. Clearing one mask and overwriting
    // the other record must each give one reference back. The baseline was read from the first
    // frame, which was obtained the same way.
    EXPECT_EQ(holdersOf(second.get()), alone + 2);
    copy.masks[VxMaskSky].clear();
    data = SVxHumanDetectionData();
    EXPECT_EQ(holdersOf(second.get()), alone);
}

TEST(SVxFaceDetectionTest, CopiesAreDeep)
{
    SVxHumanDetectionData source;
    SVxFaceDetection face;
    face.landmarks = { 1, 2, 3, 4 };
    face.meshVertices = { 5, 6, 7 };
    source.faces.push_back(face);
    SVxHumanDetectionData copy = source;
    copy.faces[0].landmarks[0] = 100;
    copy.faces[0].meshVertices.clear();
    EXPECT_EQ(source.faces[0].landmarks[0], 1.0f);
    EXPECT_EQ(source.faces[0].meshVertices.size(), 3u);
}
