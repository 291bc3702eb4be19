// The kaleidoscopes on llvmpipe: the mirror pass against the same mesh rasterised on the CPU over
// the input, a fan that misses the frame, and the parameters that leave the input.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxKaleidoMesh_p.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CVxKaleidoTest = GpuEffectTest;

// Red rises across to 248, green rises downwards to 230 and blue falls across from 200 to 107.
// Each pixel is distinct, so a piece mirrored or turned the wrong way differs from the model.
SCpuImage KaleidoPicture()
{
    return SCpuImage::Generate(32, 24, [](int x, int y) {
        return RgbaF { float(x * 8) / 255.0f, float(y * 10) / 255.0f, float(200 - x * 3) / 255.0f, 1.0f };
    });
}

// The mesh drawn over the input on the CPU (pixel centres, bilinear reads of the picture through
// the texture coordinates, v up); pixels no triangle covers keep the input.
SCpuImage Rasterised(const SCpuImage& picture, const SVxKaleidoMesh& mesh)
{
    // Starts as a copy, so pixels outside the mesh keep the picture.
    SCpuImage image = picture;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Maps the pixel centre to the mesh's range of -1 to 1, with y pointing up. In a 32 x
            // 24 picture the top left pixel lands at about (-0.969, 0.958).
            const float px = (float(x) + 0.5f) / float(picture.width) * 2.0f - 1.0f;
            const float py = 1.0f - (float(y) + 0.5f) / float(picture.height) * 2.0f;
            for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
                const SVxKaleidoVertex& a = mesh.vertices[mesh.indices[t]];
                const SVxKaleidoVertex& b = mesh.vertices[mesh.indices[t + 1]];
                const SVxKaleidoVertex& c = mesh.vertices[mesh.indices[t + 2]];
                // Twice the signed area of the triangle; its sign depends on the winding.
                const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                // A triangle collapsed to a line covers no pixel, and dividing by its area would
                // give useless weights.
                if (std::fabs(area) < 1e-12f)
                    continue;
                // Weights of b and c at this pixel. Dividing by the signed area makes them
                // positive inside the triangle for either winding, so the mesh may mix both. The
                // three weights sum to 1.
                const float wb = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / area;
                const float wc = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
                const float wa = 1.0f - wb - wc;
                // A weight of exactly 0 lies on an edge and still counts as covered, so
                // neighbouring triangles leave no gap between them.
                if (wa < 0 || wb < 0 || wc < 0)
                    continue;
                const float u = wa * a.u + wb * b.u + wc * c.u;
                const float v = wa * a.v + wb * b.v + wc * c.v;
                // Texture coordinates count v upwards while the picture's rows count downwards,
                // hence the flip.
                image.at(x, y) = picture.Bilinear(u, 1.0f - v);
                // The first triangle that covers the pixel settles it. This matches drawing in
                // order as long as triangles share no more than their edges.
                break;
            }
        }
    }
    return image;
}

// Nearly all pixels within the tolerance: those on a triangle's edge may fall to either side.
::testing::AssertionResult MostlyNear(const SCpuImage& actual, const SCpuImage& expected, float tolerance)
{
    // Counts pixels, not channels: the inner loop stops at the first channel that is off.
    int off = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::fabs(actual.pixels[i][c] - expected.pixels[i][c]) > tolerance) {
                ++off;
                break;
            }
        }
    }
    // Up to a twentieth may differ, which is 38 of the 768 pixels in a 32 x 24 picture. Both
    // images must have the same size, since they are walked by one index.
    if (off <= int(actual.pixels.size()) / 20)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << off << " of " << actual.pixels.size() << " pixels off";
}

} // namespace

TEST_F(CVxKaleidoTest, MirrorPassesDrawTheirMeshesOverTheReframedPicture)
{
    const SCpuImage picture = KaleidoPicture();
    const SVxKaleidoFrame frame { 32, 24, 1.0f };
    // Each mesh is built from the same numbers that the effect receives as parameters, so a row's
    // values must be changed in both places.
    const struct {
        const char* effect;
        double first;
        double centreX;
        double centreY;
        double turn;
        SVxKaleidoMesh mesh;
    } cases[] = {
        { "kaleido radial", 6.0, 10.0, 8.0, 15.0, VxFanMesh(frame, 6.0f, 10.0f, 8.0f, 15.0f) },
        { "kaleido radial", 2.9, 16.0, 12.0, 0.0, VxFanMesh(frame, 2.9f, 16.0f, 12.0f, 0.0f) },
        { "kaleido", 3.0, 4.0, 2.0, 20.0, VxHexagonMesh(frame, 3.0f, 4.0f, 2.0f, 20.0f) },
    };
    for (const auto& c : cases) {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(c.effect);
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        const bool radial = std::string(c.effect) == "kaleido radial";
        settings->SetFloatParam(100, c.first);
        // The two effects number their parameters differently: 300 is the centre's x for the
        // radial one but its y for the other. The turn is 900 and 400 respectively.
        settings->SetFloatParam(radial ? 300 : 200, c.centreX);
        settings->SetFloatParam(radial ? 400 : 300, c.centreY);
        settings->SetFloatParam(radial ? 900 : 400, c.turn);
        for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << c.effect << " " << c.first << " rows " << int(rows));
            const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
            VxResult result = VxResultFailure;
            const CVxComPtr<IVxVideoFrame> output = RenderNew(effect.get(), { input.get() }, settings.get(), &result);
            ASSERT_EQ(result, VxResultSuccess);
            EXPECT_TRUE(MostlyNear(Read(output.get()), Rasterised(picture, c.mesh), 3.0f / 255));
        }
    }
}

TEST_F(CVxKaleidoTest, AZoomedInnerPictureIsMirroredWithItsClampedSurroundings)
{
    // Z Dist Inside 2: the picture at half size about the frame centre, its edges stretched around.
    const SCpuImage picture = KaleidoPicture();
    // The factor 2 spreads the coordinates about the centre, so the whole picture fits in columns
    // 8 to 23 and rows 6 to 17. Column 8 reads u = 0.03125, the first pixel's half-way
    // neighbourhood, and column 7 already falls below 0.
    const SCpuImage inner = SCpuImage::Generate(32, 24, [&](int x, int y) {
        const float u = 0.5f + ((float(x) + 0.5f) / 32.0f - 0.5f) * 2.0f;
        const float v = 0.5f + ((float(y) + 0.5f) / 24.0f - 0.5f) * 2.0f;
        return picture.Bilinear(u, v);
    });
    const SVxKaleidoFrame frame { 32, 24, 1.0f };
    const CVxComPtr<IVxVideoEffect> radial = CreateEffect("kaleido radial");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(radial.get());
    settings->SetFloatParam(100, 3.0);
    settings->SetFloatParam(200, 2.0);
    settings->SetFloatParam(300, 16.0);
    settings->SetFloatParam(400, 12.0);
    for (const ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture, rows);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(radial.get(), { input.get() }, settings.get(), &result);
        ASSERT_EQ(result, VxResultSuccess);
        // The zoomed image serves both as the background and as the source of the mirrored pieces,
        // so the zoom has to happen before the mirror pass.
        EXPECT_TRUE(MostlyNear(Read(output.get()), Rasterised(inner, VxFanMesh(frame, 3.0f, 16.0f, 12.0f, 0.0f)), 4.0f / 255))
            << "rows " << int(rows);
    }
}

TEST_F(CVxKaleidoTest, AFanOutsideTheFrameAndSettingsThatBreakTheGeometryLeaveTheInput)
{
    const SCpuImage picture = KaleidoPicture();
    const CVxComPtr<IVxVideoEffect> radial = CreateEffect("kaleido radial");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(radial.get());
    // Puts the fan's centre far to the side of a frame 32 pixels wide, so no triangle reaches a
    // pixel. The render still succeeds and must give back the picture.
    settings->SetFloatParam(300, 5000.0);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output = RenderNew(radial.get(), { input.get() }, settings.get(), &result);
    ASSERT_EQ(result, VxResultSuccess);
    // Half an eight-bit step is less than the smallest possible difference between two stored
    // values, so this asks for an exact copy.
    EXPECT_TRUE(ImagesNear(Read(output.get()), picture, 0.5f / 255));

    IVxVideoFrame* inputs[] = { input.get() };
    // Zero or negative values pass the input through, while small positive ones such as 0.5 must
    // still be drawn.
    const struct {
        const char* effect;
        std::int32_t id;
        double value;
        bool passes;
    } cases[] = { { "kaleido radial", 100, 0.0, true }, { "kaleido radial", 100, -3.0, true },
        { "kaleido radial", 200, 0.0, true }, { "kaleido radial", 100, 0.5, false }, { "kaleido", 100, 0.0, true },
        { "kaleido", 900, -1.0, true }, { "kaleido", 100, 1.0, false } };
    for (const auto& c : cases) {
        const CVxComPtr<IVxVideoEffect> effect = CreateEffect(c.effect);
        // Fresh settings keep every other parameter at its default, so the answer depends on the
        // one value under test.
        const CVxComPtr<IVxEffectSettings> values = CreateSettings(effect.get());
        values->SetFloatParam(c.id, c.value);
        std::uint32_t index = 3;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, values.get(), nullptr, 0, &index), c.passes)
            << c.effect << " " << c.id << " " << c.value;
    }
}
