// "shape mask" on llvmpipe against masks worked out on the CPU, on devices that blend with the
// maximum equation and on those that do not: the maximum over overlapping regions, the inverse,
// the picture kept under the mask, half-float output and a value without regions.
#include "CQelFeatureMask.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "GpuEffectTest.h"
#include "IVxEffectDescriptor.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinEffects.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

namespace {

// The feature number of blending with the minimum and maximum equations.
constexpr std::int32_t kMinMaxBlending = 28;

// The picture's formula relies on this size too: red ends at 15 * 15 = 225 and green at 20 * 11 =
// 220, both below 255.
constexpr int kMaskWidth = 16;
constexpr int kMaskHeight = 12;

// An axis-aligned rectangle in NDC whose edges lie on pixel boundaries of the 16 x 12 frame.
struct SMaskRect {
    int left, top, right, bottom; // pixel columns and rows, right and bottom exclusive

    // Gives the outline as a flat list of x, y pairs, from the bottom left corner round by the
    // bottom right and the top right to the top left. Rows count downwards while NDC y points up,
    // so y is flipped. For the rectangle 2, 2, 9, 8 the x values are -0.75 and 0.125, and the y
    // values -0.333 at the bottom and 0.667 at the top.
    SVxMaskRegion Region() const
    {
        const auto x = [](int column) { return float(column) / kMaskWidth * 2 - 1; };
        const auto y = [](int row) { return 1 - float(row) / kMaskHeight * 2; };
        SVxMaskRegion region;
        region.points = { x(left), y(bottom), x(right), y(bottom), x(right), y(top), x(left), y(top) };
        return region;
    }
    // The CPU side of Region(). Since the edges lie between pixels, no pixel is partly covered,
    // and a plain yes or no is enough for the expected mask.
    bool Holds(int column, int row) const { return column >= left && column < right && row >= top && row < bottom; }
};

SCpuImage MaskPicture()
{
    return SCpuImage::Generate(kMaskWidth, kMaskHeight, [](int x, int y) {
        return RgbaF { float(x * 15) / 255.0f, float(y * 20) / 255.0f, 0.5f, 1.0f };
    });
}

// With keepRgb the picture is multiplied by the mask; without it the mask value itself fills all
// four channels.
struct SShapeMaskCase {
    const char* name;
    std::vector<SMaskRect> rects;
    float innerIntensity;
    bool inverse;
    bool keepRgb;
};

// With the parameter false, on a device without minimum and maximum blending.
class CVxShapeMaskTest : public GpuEffectTest, public ::testing::WithParamInterface<bool> {
protected:
    CVxComPtr<IVxVideoEffect> CreateMask() { return CreateEffect("shape mask"); }

    // Lists the features to take away, so the empty list leaves the device as it is. As a member
    // it is in place before the test body creates the effect.
    const CQelFeatureMask featureMask { GetParam() ? std::vector<std::int32_t> {}
                                                   : std::vector<std::int32_t> { kMinMaxBlending } };
};

} // namespace

// The same expected pictures hold with and without the maximum equation, so both ways of drawing
// must agree on overlaps, inversion and the kept picture.
TEST_P(CVxShapeMaskTest, DrawsTheLargestValueOfTheRegionsAtEachPixel)
{
    const CVxComPtr<IVxVideoEffect> mask = CreateMask();
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(mask.get());
    settings->SetBooleanParam(600, false);
    // The first two rectangles share columns 6 to 8 and rows 4 to 7; the corner shares only the
    // pixel 2, 2 with the first. At half strength the maximum in an overlap is 0.5, where adding
    // the regions would give 1.
    const SMaskRect left { 2, 2, 9, 8 };
    const SMaskRect right { 6, 4, 14, 11 };
    const SMaskRect corner { 0, 0, 3, 3 };
    const SShapeMaskCase cases[] = {
        { "one region", { left }, 1.0f, false, false },
        { "two overlapping at half strength", { left, right }, 0.5f, false, false },
        { "three", { left, right, corner }, 1.0f, false, false },
        { "inverted", { left, right }, 1.0f, true, false },
        { "picture kept", { left, corner }, 0.5f, false, true },
        { "picture kept outside", { right }, 1.0f, true, true },
        { "no regions", {}, 1.0f, true, true },
    };
    const SCpuImage picture = MaskPicture();
    for (const bool halfFloat : { false, true }) {
        for (const SShapeMaskCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (halfFloat ? ", half-float" : ""));
            // A new list for each case. The settings object is shared by all cases, so every value
            // that varies is set again on each pass and nothing is left over from the case before.
            CVxRefPtr<CVxMaskGeneratorRegionInfo> info(new CVxMaskGeneratorRegionInfo);
            for (const SMaskRect& rect : c.rects)
                info->regions().push_back(rect.Region());
            settings->SetObjectParam(200, info.get());
            settings->SetFloatParam(150, c.innerIntensity);
            settings->SetBooleanParam(400, c.inverse);
            settings->SetBooleanParam(300, c.keepRgb);
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, ETestRows::Rendered, halfFloat);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(mask.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            // The output takes the input's format, so a half-float picture is not cut down to 8
            // bits.
            EXPECT_EQ(output->GetPixelFormat(), halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8);
            // smoothstep(0, 1, s) of the inner intensity inside a region.
            const float s = c.innerIntensity;
            // An intensity of 0.5 gives 0.25 * 2 = 0.5 and 1 gives 1.
            const float inside = s * s * (3 - 2 * s);
            // Without regions the result is transparent even though that case asks for the inverse
            // and the picture: the empty list is settled before the inversion, which would
            // otherwise turn 0 into 1 and show the whole picture.
            const SCpuImage expected = SCpuImage::Generate(kMaskWidth, kMaskHeight, [&](int x, int y) {
                if (c.rects.empty())
                    return RgbaF { 0, 0, 0, 0 };
                float m = 0;
                for (const SMaskRect& rect : c.rects)
                    m = std::max(m, rect.Holds(x, y) ? inside : 0.0f);
                // Inverted after the maximum, not region by region. At 3, 3, inside the left
                // rectangle only, this gives 1 - 1 = 0; the maximum of the single inverses would
                // be 1.
                if (c.inverse)
                    m = 1 - m;
                if (!c.keepRgb)
                    return RgbaF { m, m, m, m };
                // Alpha is scaled with the colours. At 2, 2 with a mask of 0.5, red goes from 30
                // to 15 and alpha from 1 to 0.5.
                const RgbaF& p = picture.at(x, y);
                return RgbaF { p[0] * m, p[1] * m, p[2] * m, p[3] * m };
            });
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 2.5f / 255));
        }
    }
}

// Tells a missing region value from an empty one. With parameter 200 unset the first input is
// passed on; the index starts at 5, so the 0 has to be written by the call.
TEST_P(CVxShapeMaskTest, WithoutARegionValueTheInputPassesThrough)
{
    const CVxComPtr<IVxVideoEffect> mask = CreateMask();
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(mask.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(MaskPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t index = 5;
    EXPECT_TRUE(mask->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
    EXPECT_EQ(index, 0u);
    // An object with no regions is still a value, so the effect must draw, giving the transparent
    // frame of the "no regions" case above.
    CVxRefPtr<CVxMaskGeneratorRegionInfo> empty(new CVxMaskGeneratorRegionInfo);
    settings->SetObjectParam(200, empty.get());
    EXPECT_FALSE(mask->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
}

// Runs each parameterised test once per kind of device. The returned words end the test's name,
// and GoogleTest accepts only letters, digits and underscores there, each name used once.
INSTANTIATE_TEST_SUITE_P(Devices, CVxShapeMaskTest, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "MinMaxBlending" : "WithoutMinMaxBlending"; });

// Needs no device, as it asks only the descriptors. Both effects must offer the same kind of
// object for parameter 200.
TEST(CVxShapeMaskDescriptorTest, RegionInfoStartsAsAnEmptyRegionList)
{
    for (const char* name : { "shape mask", "mask generator" }) {
        SCOPED_TRACE(name);
        IVxEffectDescriptor* made = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffectDescriptor(name, &made), VxResultSuccess);
        const CVxComPtr<IVxEffectDescriptor> descriptor(made);
        CVxRefCountedObjBase* object = nullptr;
        descriptor->CreateParamObject(200, &object);
        const CVxRefPtr<CVxRefCountedObjBase> value(object);
        // The cast gives null for an object of another type and also for no object at all, so the
        // assertion below covers both.
        const auto* regions = dynamic_cast<CVxMaskGeneratorRegionInfo*>(value.get());
        ASSERT_NE(regions, nullptr);
        EXPECT_TRUE(regions->isEmpty());
        CVxRefCountedObjBase* other = nullptr;
        // For parameter 100 no object is made, and the pointer must still be null afterwards.
        descriptor->CreateParamObject(100, &other);
        EXPECT_EQ(other, nullptr);
    }
}
