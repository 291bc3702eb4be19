// "grid" on llvmpipe: the lattice's sizes and segments for each mode, lines and points drawn in
// perspective over a cleared canvas, brightness lifting the lattice towards the viewer, the canvas
// growth and the pass-through without vertex-stage textures.
#include "WarpReference.h"

#include "CQelFeatureMask.h"
#include "VxGridLattice_p.h"

#include <gtest/gtest.h>

namespace {

using CVxGridTest = WarpEffectTest;

// The share of the canvas that the lattice covers.
float Coverage(const SCpuImage& picture)
{
    int covered = 0;
    for (const RgbaF& pixel : picture.pixels)
        covered += pixel[3] > 0.5f ? 1 : 0;
    return float(covered) / float(picture.pixels.size());
}

} // namespace

TEST(VxGridLatticeTest, SizesAndSegmentsFollowTheMode)
{
    const struct {
        std::uint32_t mode, width, height;
        std::uint32_t columns, rows;
        std::size_t indices;
    } cases[] = {
        { 0, 1920, 1080, 99, 99, 39600 },
        { 1, 1920, 1080, 249, 140, 141 * 249 * 2 },
        { 2, 1920, 1080, 249, 140, 141 * 249 * 2 },
        { 1, 1080, 1920, 140, 249, 250 * 140 * 2 },
        { 1, 500, 500, 249, 249, 250 * 249 * 2 },
    };
    for (const auto& c : cases) {
        const SVxGridLattice lattice = VxGridLattice(c.mode, c.width, c.height, false);
        EXPECT_EQ(lattice.columns, c.columns) << c.mode << " " << c.width;
        EXPECT_EQ(lattice.rows, c.rows) << c.mode << " " << c.width;
        EXPECT_EQ(lattice.vertices.size(), std::size_t(c.columns + 1) * (c.rows + 1) * 5);
        EXPECT_EQ(lattice.indices.size(), c.indices);
        const std::uint32_t last = (c.columns + 1) * (c.rows + 1) - 1;
        EXPECT_TRUE(std::all_of(lattice.indices.begin(), lattice.indices.end(), [&](std::uint32_t i) { return i <= last; }));
    }
    // The first vertex is the upper-left corner; an uploaded input reads it from its first row.
    const SVxGridLattice rendered = VxGridLattice(0, 100, 100, false);
    const SVxGridLattice uploaded = VxGridLattice(0, 100, 100, true);
    EXPECT_EQ(std::vector<float>(rendered.vertices.begin(), rendered.vertices.begin() + 5),
        (std::vector<float> { -1, 1, 0, 0, 1 }));
    EXPECT_EQ(uploaded.vertices[4], 0.0f);
}

TEST_F(CVxGridTest, LinesAndPointsDrawThePictureInPerspective)
{
    const CVxComPtr<IVxVideoEffect> grid = CreateEffect("grid");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(grid.get());
    settings->SetForceIdenticalPosition(true);
    // Large enough that the lines leave gaps between them.
    const SCpuImage dark = SCpuImage(800, 800, RgbaF { 0.2f, 0.2f, 0.2f, 1 });
    const SCpuImage white = SCpuImage(800, 800, RgbaF { 1, 1, 1, 1 });
    for (const std::uint32_t mode : { 0u, 1u, 2u }) {
        settings->SetMenuParam(200, mode);
        for (ETestRows rows : { ETestRows::Uploaded, ETestRows::Rendered }) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " rows " << int(rows));
            const SCpuImage low = Rendered(grid.get(), settings.get(), dark, rows);
            EXPECT_GT(Coverage(low), 0.1f);
            EXPECT_LT(Coverage(low), 0.9f);
            // The lines carry the picture's colour.
            for (const RgbaF& pixel : low.pixels) {
                if (pixel[3] > 0.5f) {
                    ASSERT_NEAR(pixel[0], 0.2f, 0.01f);
                }
            }
            // Full brightness lifts every vertex towards the viewer: the lines move outwards.
            const SCpuImage raised = Rendered(grid.get(), settings.get(), white, rows);
            int moved = 0;
            for (std::size_t i = 0; i < low.pixels.size(); ++i)
                moved += (low.pixels[i][3] > 0.5f) != (raised.pixels[i][3] > 0.5f) ? 1 : 0;
            EXPECT_GT(moved, int(low.pixels.size() / 20));
        }
    }
}

TEST_F(CVxGridTest, TheCanvasGrowsWithTheLiftUpToItsLimit)
{
    const CVxComPtr<IVxVideoEffect> grid = CreateEffect("grid");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(grid.get());
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 1280, 720, 0, 0 });
    settings->SetFloatParam(100, 0);
    const SVxImagePosition flat = OutputPosition(grid.get(), settings.get(), input.get());
    EXPECT_NEAR(double(flat.width), 1280 * (1 + 2 * 0.0966), 4);
    EXPECT_NEAR(double(flat.height), 720 * (1 + 2 * 0.0966), 4);
    settings->SetFloatParam(100, 2);
    const SVxImagePosition lifted = OutputPosition(grid.get(), settings.get(), input.get());
    EXPECT_EQ(lifted.width, 4096u);
    EXPECT_EQ(lifted.height, 4096u);
}

// Without texture reads in the vertex stage the input goes on unchanged.
class CVxGridWithoutVertexTexturesTest : public CVxGridTest {
protected:
    CQelFeatureMask mask { { 31 } };
};

TEST_F(CVxGridWithoutVertexTexturesTest, PassesTheInputThrough)
{
    const CVxComPtr<IVxVideoEffect> grid = CreateEffect("grid");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(grid.get());
    const CVxComPtr<IVxVideoFrame> input = FrameOf(WarpPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    std::uint32_t index = 7;
    EXPECT_TRUE(grid->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index));
    EXPECT_EQ(index, 0u);
}
