// "glitter": its sprite mesh exactly (placement, size, fans, 32-bit indices past 65,535 vertices),
// and on llvmpipe the sparkles over a frame's bright spots, none on flat or transparent pixels,
// and the frame unchanged without a sprite image.
#include "GpuEffectTest.h"
#include "IVxVideoFrame.h"
#include "VxGlitterMesh_p.h"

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

// Dark, with bright dots (a pixel of the quarter-size map each) and a transparent right quarter holding dots too.
SCpuImage NightPicture()
{
    return SCpuImage::Generate(kSparkleWidth, kSparkleHeight, [](int x, int y) {
        const bool transparent = x >= kSparkleWidth * 3 / 4;
        const bool dot = x % 80 >= 38 && x % 80 < 42 && y % 90 >= 23 && y % 90 < 27;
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

    // 20,000 spots: indices reach past 16 bits without wrapping.
    std::vector<std::uint8_t> full(200 * 100 * 4, 255);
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
    // Around a dot (40, 25) its sprite brightens the dark, on every side; where the dot would be
    // upside down, and half-way between dots, nothing does.
    for (const auto& [dx, dy] : { std::pair { 4, 0 }, std::pair { -4, 0 }, std::pair { 0, 4 }, std::pair { 0, -4 } })
        EXPECT_GT(sparkled.at(40 + dx, 25 + dy)[0], night.at(40 + dx, 25 + dy)[0] + 0.1f) << dx << ", " << dy;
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
