// "skin mask" on llvmpipe against the CPU twin of its key, and the key's telling colours.
#include "BeautyReferences.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

namespace {

// The key fills all four channels, alpha included, and the input's alpha plays no part.
SCpuImage SkinKeyPicture(const SCpuImage& input)
{
    return SCpuImage::Generate(input.width, input.height, [&](int x, int y) {
        const RgbaF& c = input.at(x, y);
        const float key = SkinKeyReference(c[0], c[1], c[2]);
        return RgbaF { key, key, key, key };
    });
}

// The colour whose (U, V) is the skin model's mean at luma 0.5: the luma and chroma rows solved by
// Cramer's rule.
RgbaF SkinMeanColour()
{
    // The luma row sums to 1 and both chroma rows to 0, so a grey has that grey as its luma and no
    // chroma. The rows are luma, U and V, and rhs has to keep the same order.
    const double m[3][3]
        = { { 0.2126, 0.7152, 0.0722 }, { -0.09991, -0.33609, 0.436 }, { 0.436, -0.3960227, -0.0399773 } };
    const double rhs[3] = { 0.5, -0.0555284321, 0.0715473890 };
    // Expands along the first row; the same function serves the matrix and its three altered
    // copies.
    const auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
            + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    RgbaF colour { 0, 0, 0, 1 };
    // Each pass puts rhs in place of one column, and the quotient of the determinants is that
    // channel. The colour comes out near (0.629, 0.474, 0.382).
    for (int column = 0; column < 3; ++column) {
        double replaced[3][3];
        for (int row = 0; row < 3; ++row) {
            for (int c = 0; c < 3; ++c)
                replaced[row][c] = c == column ? rhs[row] : m[row][c];
        }
        colour[std::size_t(column)] = float(det(replaced) / det(m));
    }
    return colour;
}

using CVxSkinMaskEffectTest = GpuEffectTest;

} // namespace

// Needs no GPU: it pins the CPU key to known values, so that the comparison with the shader below
// rests on a checked reference.
TEST(VxSkinKeyTest, SkinIsKeyedAndOtherColoursAreNot)
{
    const RgbaF mean = SkinMeanColour();
    // A tolerance of 0 asks for a key of exactly 0. Mid grey keys at 0.45 while black and white,
    // with the same zero chroma, key at 0, so luma takes part in the key too. The dark skin has a
    // luma of about 0.19.
    const struct {
        const char* name;
        RgbaF colour;
        float key;
        float tolerance;
    } cases[] = {
        { "skin tone", { 0.8f, 0.6f, 0.5f, 1 }, 0.58f, 0.01f },
        { "mid grey", { 0.5f, 0.5f, 0.5f, 1 }, 0.45f, 0.01f },
        { "the skin mean", mean, 0.5862f, 0.002f },
        { "saturated blue", { 0.2f, 0.4f, 0.8f, 1 }, 0.0f, 0.0f },
        { "saturated green", { 0.2f, 0.7f, 0.2f, 1 }, 0.0f, 0.0f },
        { "black", { 0, 0, 0, 1 }, 0.0f, 0.0f },
        { "white", { 1, 1, 1, 1 }, 0.0f, 0.0f },
        { "dark skin (luma below 0.2)", { 0.28f, 0.17f, 0.13f, 1 }, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SkinKeyReference(c.colour[0], c.colour[1], c.colour[2]), c.key, c.tolerance) << c.name;
}

TEST_F(CVxSkinMaskEffectTest, TheMaskIsTheSkinKeyInEveryVariantAndOrientation)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("skin mask");
    ASSERT_NE(effect.get(), nullptr);
    const SCpuImage picture = BeautyTestPicture(48, 32);
    const SCpuImage expected = SkinKeyPicture(picture);
    for (const bool halfFloat : { false, true }) {
        // The two row orders must give the same mask, so a flipped read would show in one of them.
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(
                testing::Message() << "half float " << halfFloat << ", rendered " << (rows == ETestRows::Rendered));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, nullptr, &result);
            ASSERT_EQ(result, VxResultSuccess);
            // The output's format follows the input's: 14 for half float and 13 for 8 bits.
            EXPECT_EQ(output->GetPixelFormat(), halfFloat ? 14 : 13);
            EXPECT_TRUE(ImagesNear(Read(output.get()), expected, 2.0f / 255));
        }
    }
}

TEST_F(CVxSkinMaskEffectTest, AnOutputOfAnotherSizeReadsTheInputLinearly)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("skin mask");
    // Two columns, skin and blue: the half-size output's one column reads their mean.
    const SCpuImage picture = SCpuImage::Generate(2, 2, [](int x, int) {
        return x == 0 ? RgbaF { 0.8f, 0.6f, 0.5f, 1 } : RgbaF { 0.2f, 0.4f, 0.8f, 1 };
    });
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    // The single output pixel's centre lies where the four input pixels meet, so a linear read
    // weighs them equally.
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 1, 1, 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    ASSERT_EQ(effect->Render(inputs, 1, output.get(), nullptr, nullptr, 0), VxResultSuccess);
    // (0.5, 0.5, 0.65) is the mean of the two colours. The key is taken after the averaging;
    // averaging the two keys, 0.58 and 0, would give about 0.29 instead.
    const float key = SkinKeyReference(0.5f, 0.5f, 0.65f);
    EXPECT_TRUE(PixelNear(Read(output.get()).at(0, 0), { key, key, key, key }, 2.0f / 255));
}
