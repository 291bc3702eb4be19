// "tangent field" on llvmpipe against CPU models of both its forms: the smoothed structure tensor's
// minor eigenvector where half-float targets render, and the smoothed per-pixel directions where
// they do not (feature 3 masked); the directions of flat areas and of straight edges exactly.
#include "CQelFeatureMask.h"
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using CVxTangentFieldTest = GpuEffectTest;

constexpr int kFieldWidth = 320;
constexpr int kFieldHeight = 180;

using Tensor = std::array<float, 3>;

// Rings and stripes: strokes in every direction.
SCpuImage StrokesPicture()
{
    // The rings centre on (106, 90) and give way to stripes at column 213. Red and green are
    // rounded to steps of 1/255 and 0.4 is 102/255, so an 8-bit upload holds the values the model
    // reads.
    return SCpuImage::Generate(kFieldWidth, kFieldHeight, [](int x, int y) {
        const float dx = float(x - kFieldWidth / 3);
        const float dy = float(y - kFieldHeight / 2);
        const float rings = 0.5f + 0.5f * std::sin(std::sqrt(dx * dx + dy * dy) * 0.3f);
        const float stripes = 0.5f + 0.5f * std::sin(float(x) * 0.11f - float(y) * 0.23f);
        const float mix = x < kFieldWidth * 2 / 3 ? rings : stripes;
        return RgbaF { std::round(mix * 255) / 255, std::round((1 - mix) * 200) / 255, 0.4f, 1 };
    });
}

// Rows from the top: "top" is y - 1.
Tensor SobelTensor(const SCpuImage& picture, int x, int y)
{
    const auto at = [&](int dx, int dy) { return picture.clamped(x + dx, y + dy); };
    Tensor t {};
    // Products are summed over red, green and blue, so an edge in one channel counts even where
    // the others are flat; alpha takes no part.
    for (std::size_t c = 0; c < 3; ++c) {
        const float gx = (at(1, -1)[c] - at(-1, -1)[c]) + 2 * (at(1, 0)[c] - at(-1, 0)[c]) + (at(1, 1)[c] - at(-1, 1)[c]);
        // Top minus bottom makes gy positive where the picture brightens upwards. For a step from
        // 0.9 above to 0.1 below, gy is 0.8 + 1.6 + 0.8 = 3.2 and gx is 0.
        const float gy = (at(-1, -1)[c] - at(-1, 1)[c]) + 2 * (at(0, -1)[c] - at(0, 1)[c]) + (at(1, -1)[c] - at(1, 1)[c]);
        t[0] += gx * gx;
        t[1] += gx * gy;
        t[2] += gy * gy;
    }
    return t;
}

// The smaller eigenvalue of the matrix (t0 t1; t1 t2) has the eigenvector (minor - t2, t1), which
// runs along the edge. With t = (0, 0, 4), minor is 0, the vector (-4, 0) becomes (-1, 0), and the
// stored pair is (0, 0.5).
RgbaF Encoded(const Tensor& t)
{
    const float minor = ((t[0] + t[2]) - std::sqrt((t[0] - t[2]) * (t[0] - t[2]) + 4 * t[1] * t[1])) / 2;
    float tx = minor - t[2];
    float ty = t[1];
    const float length = std::sqrt(tx * tx + ty * ty);
    // A flat area gives a zero vector; leaving short vectors as they are avoids dividing by zero
    // and stores about (0.5, 0.5), which reads as no direction.
    if (length > 0.001f) {
        tx /= length;
        ty /= length;
    }
    return RgbaF { (tx + 1) / 2, (ty + 1) / 2, 0, 1 };
}

// Rounds as an 8-bit target stores a channel; 0.5 becomes 128/255, so a zero component decodes to
// about 0.004 rather than 0.
float Quantised(float v)
{
    return std::round(std::clamp(v, 0.0f, 1.0f) * 255) / 255;
}

SCpuImage TensorFormModel(const SCpuImage& picture)
{
    const int w = picture.width;
    const int h = picture.height;
    std::vector<Tensor> tensors(std::size_t(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            tensors[std::size_t(y * w + x)] = SobelTensor(picture, x, y);
    }
    const auto mean = [&](const std::vector<Tensor>& source, int dx, int dy) {
        std::vector<Tensor> out(source.size());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Tensor sum {};
                for (int i = -2; i <= 2; ++i) {
                    const Tensor& t = source[std::size_t(std::clamp(y + i * dy, 0, h - 1) * w + std::clamp(x + i * dx, 0, w - 1))];
                    for (std::size_t c = 0; c < 3; ++c)
                        sum[c] += t[c] / 5;
                }
                out[std::size_t(y * w + x)] = sum;
            }
        }
        return out;
    };
    // Averaging tensors over 5 x 5 pixels before taking the eigenvector keeps the two sides of a
    // thin line from cancelling: gradients g and -g give the same tensor. The values stay in float
    // up to Encoded.
    const std::vector<Tensor> blurred = mean(mean(tensors, 1, 0), 0, 1);
    return SCpuImage::Generate(w, h, [&](int x, int y) { return Encoded(blurred[std::size_t(y * w + x)]); });
}

SCpuImage DirectFormModel(const SCpuImage& picture)
{
    const SCpuImage directions = SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        RgbaF d = Encoded(SobelTensor(picture, x, y));
        for (float& c : d)
            c = Quantised(c);
        return d;
    });
    const auto smooth = [](const SCpuImage& source, int dx, int dy) {
        return SCpuImage::Generate(source.width, source.height, [&](int x, int y) {
            const RgbaF& centre = source.at(x, y);
            const float cx = centre[0] * 2 - 1;
            const float cy = centre[1] * 2 - 1;
            // The rounded no-direction value decodes to about (0.004, 0.004), of length 0.0055, so
            // it falls below this limit and is kept instead of being normalised into a false
            // diagonal.
            if (std::sqrt(cx * cx + cy * cy) < 0.01f)
                return centre;
            float sx = cx;
            float sy = cy;
            for (const int i : { -2, -1, 1, 2 }) {
                const RgbaF& n = source.clamped(x + i * dx, y + i * dy);
                const float nx = n[0] * 2 - 1;
                const float ny = n[1] * 2 - 1;
                const float dot = cx * nx + cy * ny;
                // A tangent and its reverse mean the same line, so a neighbour pointing against
                // the centre is flipped before it is added: with centre (-1, 0), a neighbour (1,
                // 0) counts as (-1, 0). A perpendicular one adds nothing.
                const float sign = dot > 0 ? 1.0f : dot < 0 ? -1.0f : 0.0f;
                sx += nx * sign;
                sy += ny * sign;
            }
            // Each added term has a dot product of zero or more with the centre, so the sum is at
            // least as long as the centre and cannot be zero here.
            const float length = std::sqrt(sx * sx + sy * sy);
            return RgbaF { Quantised((sx / length + 1) / 2), Quantised((sy / length + 1) / 2), 0, 1 };
        });
    };
    return smooth(smooth(directions, 1, 0), 0, 1);
}


SCpuImage Edge(bool horizontal)
{
    return SCpuImage::Generate(kFieldWidth, kFieldHeight, [horizontal](int x, int y) {
        const bool bright = horizontal ? y < kFieldHeight / 2 : x < kFieldWidth / 2;
        return bright ? RgbaF { 0.9f, 0.8f, 0.7f, 1 } : RgbaF { 0.1f, 0.2f, 0.3f, 1 };
    });
}

SCpuImage Diagonal()
{
    return SCpuImage::Generate(kFieldWidth, kFieldHeight, [](int x, int y) {
        return x + y < kFieldHeight ? RgbaF { 0.9f, 0.9f, 0.9f, 1 } : RgbaF { 0.1f, 0.1f, 0.1f, 1 };
    });
}

class CVxTangentFieldFormsTest : public GpuEffectTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // The mask is made before the base SetUp and removed only after the base TearDown, so it
        // covers all that the base does. For the tensor form it stays null.
        if (!GetParam())
            mask = std::make_unique<CQelFeatureMask>(std::vector<std::int32_t> { 3 });
        GpuEffectTest::SetUp();
    }
    void TearDown() override
    {
        GpuEffectTest::TearDown();
        mask.reset();
    }
    SCpuImage Field(const SCpuImage& picture, ETestRows rows = ETestRows::Uploaded, bool halfFloat = false)
    {
        const CVxComPtr<IVxVideoEffect> field = CreateEffect("tangent field");
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows, halfFloat);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(field.get(), { input.get() }, nullptr, &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    }

    std::unique_ptr<CQelFeatureMask> mask;
};

} // namespace

TEST_P(CVxTangentFieldFormsTest, TheFieldFollowsItsFormsModelInEitherRowOrder)
{
    const SCpuImage picture = StrokesPicture();
    // Opposite tangents encode differently, (0, 1) as green 1 and (0, -1) as green 0, so a tiny
    // rounding difference can change a pixel wholly. That is why a share of the pixels is
    // compared, not every one.
    const SCpuImage expected = GetParam() ? TensorFormModel(picture) : DirectFormModel(picture);
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered })
        EXPECT_GT(ShareOfPixelsNear(Field(picture, rows), expected, 2.5f / 255), 0.98f) << int(rows);
    EXPECT_GT(ShareOfPixelsNear(Field(picture, ETestRows::Uploaded, true), expected, 2.5f / 255), 0.98f);
}

TEST_P(CVxTangentFieldFormsTest, FlatAreasHaveNoDirectionAndStraightEdgesTheirs)
{
    // Directions away from the frame's border, where the clamped taps bend them.
    const auto middle = [](const SCpuImage& field, int x, int y) { return field.at(x, y); };
    const RgbaF none { 0.5f, 0.5f, 0, 1 };
    EXPECT_TRUE(ImagesNear(Field(SCpuImage(kFieldWidth, kFieldHeight, { 0.3f, 0.6f, 0.2f, 1 })),
        SCpuImage(kFieldWidth, kFieldHeight, none), 1.0f / 255));

    // Colour changing down the picture: the tangent runs across, (-1, 0).
    const RgbaF across = middle(Field(Edge(true)), kFieldWidth / 2, kFieldHeight / 2);
    // Row 90 taps rows 89 and 91, on either side of the edge, so t is (0, 0, S) and the vector
    // (-S, 0).
    EXPECT_NEAR(across[0], 0, 1.0f / 255);
    EXPECT_NEAR(across[1], 0.5f, 1.0f / 255);
    // Changing across: the eigenvector's formula gives (0, 0) there, as documented.
    const RgbaF upright = middle(Field(Edge(false)), kFieldWidth / 2, kFieldHeight / 2);
    // With t = (S, 0, 0) both minor and t1 are 0, so the result is the same as for a flat area.
    EXPECT_NEAR(upright[0], 0.5f, 1.0f / 255);
    EXPECT_NEAR(upright[1], 0.5f, 1.0f / 255);
    // Bright above the line x + y = height: the edge runs from bottom-left to top-right, along
    // (1, 1) / sqrt 2 (or its reverse, the same tangent).
    const RgbaF diagonal = middle(Field(Diagonal()), kFieldHeight / 2, kFieldHeight / 2);
    const float tx = diagonal[0] * 2 - 1;
    const float ty = diagonal[1] * 2 - 1;
    EXPECT_NEAR(std::fabs(tx), 1 / std::sqrt(2.0f), 2.0f / 255);
    // Equal components tell this diagonal from the other one, whose components have opposite
    // signs.
    EXPECT_NEAR(tx, ty, 2.0f / 255);
}

INSTANTIATE_TEST_SUITE_P(Forms, CVxTangentFieldFormsTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "StructureTensor" : "Direct"; });
