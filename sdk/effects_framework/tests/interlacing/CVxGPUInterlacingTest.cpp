// "gpu_interlacing" on llvmpipe: the woven frame against the two fields row by row, in either field
// order, into both target formats and from textures stored either way up; and its refusals.
#include "GpuEffectFrameTest.h"
#include "IVxVideoEffect.h"
#include "VxBuiltinEffects.h"
#include "VxCopyGpuVideoFrame.h"

#include <gtest/gtest.h>

namespace {

// A field whose texels differ from those of the other field and from their neighbours.
std::vector<std::uint8_t> fieldBytes(int width, int height, int seed)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red changes by 71 from row to row and blue is the seed alone, so a wrong row and a
            // wrong field both show. Texel (1, 2) has red 29 + 142 + 11 = 182 with seed 11, and
            // 371 mod 256 = 115 with seed 200.
            bytes.insert(bytes.end(),
                { std::uint8_t((x * 29 + y * 71 + seed) % 256), std::uint8_t((x * 13 + y * 5 + seed * 3) % 256),
                    std::uint8_t(seed), 255 });
        }
    }
    return bytes;
}

// Holds one interlacing effect per test and releases it before the base fixture goes.
class CVxGPUInterlacingTest : public GpuEffectFrameTest {
protected:
    void SetUp() override
    {
        GpuEffectFrameTest::SetUp();
        IVxVideoEffect* effect = nullptr;
        // The file writer makes it by its registry name.
        ASSERT_EQ(CreateBuiltinVideoEffect("gpu_interlacing", manager.get(), true, &effect), VxResultSuccess);
        interlacing.reset(effect);
    }
    void TearDown() override
    {
        interlacing.reset();
        GpuEffectFrameTest::TearDown();
    }

    // The field as a frame whose texture stores its rows bottom-up, as drawn textures do.
    CVxComPtr<IVxVideoFrame> DrawnCopy(IVxVideoFrame* field, const SGpuTestGeometry& geometry)
    {
        auto copy = TargetFrame(geometry);
        // The copy is drawn on the GPU, which is what turns the stored rows over while the picture
        // stays the same.
        CopyGpuVideoFrame(field, copy.get(), manager.get());
        // Without this check the drawn cases could quietly repeat the uploaded ones. It is an
        // EXPECT because an ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(copy->GetTexture()->IsFlipped(), 1);
        return copy;
    }

    CVxComPtr<IVxVideoEffect> interlacing;
};

} // namespace

TEST_F(CVxGPUInterlacingTest, EvenRowsComeFromTheFirstInputAndOddRowsFromTheSecond)
{
    // An odd height, so that the last row belongs to the first field.
    const SGpuTestGeometry geometry { { 5, 7, 0, 0 }, { 1, 1 }, { 1, 1 }, 0 };
    // Both fields are full 5 x 7 frames, not half-height ones. The seeds 11 and 200 keep them
    // apart.
    const std::vector<std::uint8_t> topBytes = fieldBytes(5, 7, 11);
    const std::vector<std::uint8_t> bottomBytes = fieldBytes(5, 7, 200);
    const auto topUploaded = UploadedFrame(geometry, topBytes);
    const auto bottomUploaded = UploadedFrame(geometry, bottomBytes);
    const auto topDrawn = DrawnCopy(topUploaded.get(), geometry);
    const auto bottomDrawn = DrawnCopy(bottomUploaded.get(), geometry);
    // Two storage directions, two field orders and two target formats make eight renders from the
    // same four frames.
    for (const bool drawn : { false, true }) {
        for (const bool topFirst : { true, false }) {
            for (const int format : { VxPixelFormatTextureRGBA8, VxPixelFormatTextureRGBA16F }) {
                SCOPED_TRACE(
                    testing::Message() << "drawn " << drawn << " top first " << topFirst << " format " << format);
                IVxVideoFrame* top = drawn ? topDrawn.get() : topUploaded.get();
                IVxVideoFrame* bottom = drawn ? bottomDrawn.get() : bottomUploaded.get();
                // Only the order of the inputs tells the effect which field gives the even rows,
                // so swapping them must swap the roles.
                IVxVideoFrame* const inputs[] = { topFirst ? top : bottom, topFirst ? bottom : top };
                const std::vector<std::uint8_t>& even = topFirst ? topBytes : bottomBytes;
                const std::vector<std::uint8_t>& odd = topFirst ? bottomBytes : topBytes;
                const auto output = TargetFrame(geometry, format);
                ASSERT_EQ(interlacing->Render(inputs, 2, output.get(), nullptr, nullptr, 0), VxResultSuccess);
                const std::vector<ColorF> pixels = ReadPixels(output.get());
                for (std::size_t i = 0; i < pixels.size(); ++i) {
                    // Dividing by the width of 5 gives the row: pixel 7 is in row 1 and comes from
                    // the second input, pixel 30 is in row 6 and comes from the first. The index
                    // into the field is the same as in the output, so a row keeps its height and
                    // the field's other rows are dropped.
                    const std::vector<std::uint8_t>& field = (i / 5) % 2 == 0 ? even : odd;
                    // Bytes can be compared exactly for both formats, since a half float holds n /
                    // 255 closely enough to round back to n.
                    for (std::size_t c = 0; c < 4; ++c)
                        ASSERT_EQ(ToByte(pixels[i][c]), field[i * 4 + c]) << "pixel " << i << " channel " << c;
                }
            }
        }
    }
}

TEST_F(CVxGPUInterlacingTest, RefusesWhatCannotBeWoven)
{
    const SGpuTestGeometry geometry { { 4, 4, 0, 0 }, { 1, 1 }, { 1, 1 }, 0 };
    // Differs from the plain geometry in its rotation alone, so a refusal can only be due to that.
    SGpuTestGeometry rotated = geometry;
    rotated.displayRotation = 1;
    const auto field = PictureFrame(geometry);
    const auto rotatedField = PictureFrame(rotated);
    const auto output = TargetFrame(geometry);
    const auto rotatedOutput = TargetFrame(rotated);
    // The cases borrow raw pointers from the frames above, which must stay alive until the loop
    // ends. The last case shows that rotation itself is accepted when fields and output agree on
    // it.
    struct SCase {
        const char* name;
        std::vector<IVxVideoFrame*> inputs;
        IVxVideoFrame* output;
        VxResult expected;
    } const cases[] = {
        { "three inputs", { field.get(), field.get(), field.get() }, output.get(), VxResultInvalidArgument },
        { "one input", { field.get() }, output.get(), VxResultInvalidArgument },
        { "a null second input", { field.get(), nullptr }, output.get(), VxResultInvalidArgument },
        { "a rotation added", { field.get(), field.get() }, rotatedOutput.get(), VxResultInvalidArgument },
        { "rotated fields into a rotated frame", { rotatedField.get(), rotatedField.get() }, rotatedOutput.get(),
            VxResultSuccess },
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The input count follows the list, so the one-input and three-input cases really pass
        // counts other than two.
        EXPECT_EQ(interlacing->Render(
                      test.inputs.data(), std::uint32_t(test.inputs.size()), test.output, nullptr, nullptr, 0),
            test.expected);
    }
}
