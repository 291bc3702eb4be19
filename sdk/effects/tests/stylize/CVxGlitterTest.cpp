// "glitter": its sprite mesh exactly (placement, size, fans, no sprite within a stronger one's,
// 32-bit indices past 65,535 vertices), and on llvmpipe the sparkles over a frame's bright spots,
// none on flat or transparent pixels, one star for each spot rather than a band along a bright
// edge, and the frame unchanged without a sprite image.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxGlitterMesh_p.h"
#include "VxSaveTestPicture.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using CVxGlitterTest = GpuEffectTest;

constexpr int kSparkleWidth = 640;
constexpr int kSparkleHeight = 360;

// Dark, with bright dots (a pixel of the quarter-size map each, centred on (42, 26) and every 80 by
// 90 pixels from there) and a transparent right quarter holding dots too.
SCpuImage NightPicture()
{
    return SCpuImage::Generate(kSparkleWidth, kSparkleHeight, [](int x, int y) {
        const bool transparent = x >= kSparkleWidth * 3 / 4;
        const bool dot = x % 80 >= 40 && x % 80 < 44 && y % 90 >= 24 && y % 90 < 28;
        if (transparent)
            return RgbaF { 0, 0, 0, 0 };
        return dot ? RgbaF { 1, 1, 1, 1 } : RgbaF { 20.0f / 255, 20.0f / 255, 30.0f / 255, 1 };
    });
}

} // namespace

TEST(VxGlitterMeshTest, OneFannedQuadPerSpotSizedByItsStrength)
{
    // A 4 x 2 map with spots at (1, 0) (full) and (3, 1) (half); others zero.
    std::vector<std::uint8_t> map(2 * 20, 0);
    map[0 * 20 + 1 * 4] = 255;
    map[1 * 20 + 3 * 4] = 128;
    SVxGlitterMesh mesh;
    VxBuildGlitterMesh(map.data(), 4, 2, 20, 0.0f, &mesh);
    ASSERT_EQ(mesh.vertices.size(), 2u * 5 * SVxGlitterMesh::kVertexFloats);
    ASSERT_EQ(mesh.indices.size(), 24u);
    // Column by column: the full spot first. Half-size 0.1 along x, 0.2 along y (square pixels).
    const float* centre = &mesh.vertices[4 * 5];
    EXPECT_FLOAT_EQ(centre[0], 1.5f / 4 * 2 - 1);
    EXPECT_FLOAT_EQ(centre[1], (1 - 0.5f / 2) * 2 - 1);
    EXPECT_FLOAT_EQ(centre[4], 1.0f);
    const float* lowerLeft = &mesh.vertices[0];
    EXPECT_FLOAT_EQ(lowerLeft[0], centre[0] - 0.1f);
    EXPECT_FLOAT_EQ(lowerLeft[1], centre[1] - 0.2f);
    EXPECT_FLOAT_EQ(lowerLeft[2], 0);
    EXPECT_FLOAT_EQ(lowerLeft[3], 0);
    const float* upperRight = &mesh.vertices[2 * 5];
    EXPECT_FLOAT_EQ(upperRight[0], centre[0] + 0.1f);
    EXPECT_FLOAT_EQ(upperRight[1], centre[1] + 0.2f);
    const float* halfCentre = &mesh.vertices[9 * 5];
    const float strength = 128.0f / 255;
    EXPECT_FLOAT_EQ(halfCentre[4], strength);
    EXPECT_FLOAT_EQ(mesh.vertices[5 * 5], halfCentre[0] - strength * 0.1f);
    const std::vector<std::uint32_t> firstFan { 4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0 };
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 12), firstFan);
    EXPECT_EQ(mesh.indices[12], 9u);

    // Size 1: three tenths.
    VxBuildGlitterMesh(map.data(), 4, 2, 20, 1.0f, &mesh);
    EXPECT_FLOAT_EQ(mesh.vertices[0], centre[0] - 0.3f);

    // Along a row of equal spots with a stronger one among them: a spot within the sprite of a
    // stronger one (half-size 0.1 of the 2 across 40 pixels, 2 pixels at full strength), or of an
    // equal one met before it, gets none.
    std::vector<std::uint8_t> edge(40 * 4 * 4, 0);
    for (int x = 0; x < 40; ++x)
        edge[std::size_t(160 + x * 4)] = x == 20 ? 255 : 200;
    VxBuildGlitterMesh(edge.data(), 40, 4, 160, 0.0f, &mesh);
    std::vector<int> columns;
    for (std::size_t centre = 4; centre * SVxGlitterMesh::kVertexFloats < mesh.vertices.size(); centre += 5)
        columns.push_back(int(std::lround((mesh.vertices[centre * SVxGlitterMesh::kVertexFloats] + 1) / 2 * 40 - 0.5f)));
    EXPECT_EQ(columns, (std::vector<int> { 0, 2, 4, 6, 8, 10, 12, 14, 16, 20, 23, 25, 27, 29, 31, 33, 35, 37, 39 }));

    // 20,000 faint spots, each within no other's sprite: indices reach past 16 bits without wrapping.
    std::vector<std::uint8_t> full(200 * 100 * 4, 5);
    VxBuildGlitterMesh(full.data(), 200, 100, 800, 0.5f, &mesh);
    ASSERT_EQ(mesh.indices.size(), 20000u * 12);
    EXPECT_EQ(mesh.indices[mesh.indices.size() - 12], 99999u);
    EXPECT_EQ(mesh.indices[mesh.indices.size() - 11], 99995u);
}

TEST_F(CVxGlitterTest, BrightSpotsSparkleAndFlatOrTransparentPixelsDoNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage star(32, 32, QImage::Format_RGBA8888);
    star.fill(QColor(255, 230, 180, 255));
    const QString path = folder.filePath(QStringLiteral("star.png"));
    ASSERT_TRUE(star.save(path));

    const SCpuImage night = NightPicture();
    const CVxComPtr<IVxVideoEffect> glitter = CreateEffect("glitter");
    const auto render = [&](const SCpuImage& picture, const CVxString& sprite, double quantity) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(glitter.get());
        settings->SetStringParam(100, sprite);
        settings->SetFloatParam(200, quantity);
        settings->SetFloatParam(400, 0.0);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        VxResult result = VxResultFailure;
        const CVxComPtr<IVxVideoFrame> output = RenderNew(glitter.get(), { input.get() }, settings.get(), &result);
        EXPECT_EQ(result, VxResultSuccess);
        return Read(output.get());
    };
    const CVxString sprite(path.toUtf8().constData());
    const SCpuImage sparkled = render(night, sprite, 1.0);
    // Around a dot its sprite brightens the dark, on every side; where the dot would be upside
    // down, and half-way between dots, nothing does.
    for (const auto& [dx, dy] : { std::pair { 4, 0 }, std::pair { -4, 0 }, std::pair { 0, 4 }, std::pair { 0, -4 } })
        EXPECT_GT(sparkled.at(42 + dx, 26 + dy)[0], night.at(42 + dx, 26 + dy)[0] + 0.1f) << dx << ", " << dy;
    EXPECT_NEAR(sparkled.at(40, 65)[0], night.at(40, 65)[0], 1.0f / 255);
    EXPECT_NEAR(sparkled.at(80, 70)[0], night.at(80, 70)[0], 1.0f / 255);
    // Transparent pixels receive nothing.
    for (int y = 0; y < kSparkleHeight; y += 3) {
        for (int x = kSparkleWidth * 3 / 4; x < kSparkleWidth; x += 3)
            ASSERT_EQ(sparkled.at(x, y), night.at(x, y)) << x << ", " << y;
    }
    // A flat frame, an unloadable sprite: unchanged.
    const SCpuImage flat(kSparkleWidth, kSparkleHeight, { 230.0f / 255, 230.0f / 255, 230.0f / 255, 1 });
    EXPECT_TRUE(ImagesNear(render(flat, sprite, 1.0), flat, 0));
    EXPECT_TRUE(ImagesNear(render(night, CVxString("/nonexistent/star.png"), 1.0), night, 0));
}

// A white card with hard edges on a dark frame, under a star sprite whose transparent pixels are
// white: each bright spot gets one star, not a band of stars stacked along every edge.
TEST_F(CVxGlitterTest, SparklesAreSparseStarsNotSlabs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage star(64, 64, QImage::Format_RGBA8888);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float across = std::min(std::fabs(x - 31.5f), std::fabs(y - 31.5f));
            const float along = std::max(std::fabs(x - 31.5f), std::fabs(y - 31.5f));
            const float arm = std::max(0.0f, 1 - across / 3) * std::max(0.0f, 1 - along / 32);
            star.setPixelColor(x, y, QColor(255, 255, 255, int(255 * arm)));
        }
    }
    const QString path = folder.filePath(QStringLiteral("star.png"));
    ASSERT_TRUE(star.save(path));
    constexpr int kLeft = 128, kTop = 72, kRight = 384, kBottom = 216;
    const SCpuImage card = SCpuImage::Generate(1280, 720, [](int x, int y) {
        const bool inside = x >= kLeft && x < kRight && y >= kTop && y < kBottom;
        return inside ? RgbaF { 1, 1, 1, 1 } : RgbaF { 0.1f, 0.1f, 0.1f, 1 };
    });
    const CVxComPtr<IVxVideoEffect> glitter = CreateEffect("glitter");
    const CVxComPtr<IVxEffectSettings> settings = CreateSettings(glitter.get());
    settings->SetStringParam(100, CVxString(path.toUtf8().constData()));
    VxResult result = VxResultFailure;
    const SCpuImage out = Read(RenderNew(glitter.get(), { FrameOf(card).get() }, settings.get(), &result).get());
    EXPECT_EQ(result, VxResultSuccess);
    ASSERT_FALSE(VxSaveTestPicture(out, "card").empty());
    const auto lit = [&](int x, int y) { return out.at(x, y)[0] > card.at(x, y)[0] + 0.15f; };
    // Along the dark just below the card's bottom edge, away from its corners, most stays dark.
    int litBelow = 0;
    for (int x = kLeft + 40; x < kRight - 40; ++x)
        litBelow += lit(x, kBottom + 12) ? 1 : 0;
    EXPECT_LT(litBelow, (kRight - kLeft - 80) * 2 / 5);
    // A star on the bottom right corner: its arms reach out along the rows and columns, the dark
    // between them stays.
    EXPECT_TRUE(lit(kRight + 60, kBottom) && lit(kRight, kBottom + 60));
    EXPECT_TRUE(PixelNear(out.at(kRight + 40, kBottom + 40), card.at(kRight + 40, kBottom + 40), 2.0f / 255));
    // Sparkles cover little of the frame.
    int changed = 0;
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        changed += std::fabs(out.pixels[i][0] - card.pixels[i][0]) > 4.0f / 255 ? 1 : 0;
    EXPECT_LT(changed, int(out.pixels.size()) / 20);
}
