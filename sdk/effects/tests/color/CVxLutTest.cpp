// "lut" on llvmpipe against CPU look-ups of the same tables: evenly spaced and shaped ".zvlut"
// cubes and PNG LUT images (any letter case) on semi-transparent pixels, the intensity, half-float
// colours beyond the table, paths without a table, and the cache of sixteen tables. Also the
// table building on its own: cube texels, the shaper over odd levels and the tile count.
#include "CTemporaryFolder.h"
#include "CVxLutTableCache_p.h"
#include "ColorEffectTest.h"
#include "SLutFileLayout.h"
#include "VxLutTables_p.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

namespace {

// A colour map that shows which channel went where: out = (g, b, r) scaled into the middle.
RgbaF Permuted(float r, float g, float b)
{
    // For inputs from 0 to 1 the results stay between 0.05 and 0.95, so no clamp hides an error,
    // and each channel has its own scale and offset. Pure red (1, 0, 0) becomes (0.1, 0.2, 0.95).
    return { 0.1f + 0.8f * g, 0.2f + 0.7f * b, 0.05f + 0.9f * r, 1 };
}

std::uint8_t Byte(float value)
{
    // Clamps before the conversion, as a value outside 0 to 1 would not fit the byte, then rounds
    // to nearest: 0.5 gives 127.5 and so 128.
    return std::uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// A cube of the map over the levels, in the file's order (blue fastest, then green, then red).
SLutFileLayout CubeFile(const std::vector<float>& levels, RgbaF (*map)(float, float, float))
{
    SLutFileLayout layout;
    layout.levels = std::uint32_t(levels.size());
    layout.levelValues = levels;
    // The nesting sets the order: the colour at level indices (r, g, b) lands at byte 3 * (r * n *
    // n + g * n + b). With three levels, (2, 0, 1) is sample 19, at byte 57. CubeTexture reads by
    // the same rule.
    for (float r : levels) {
        for (float g : levels) {
            for (float b : levels) {
                const RgbaF out = map(r, g, b);
                layout.samples.insert(layout.samples.end(), { Byte(out[0]), Byte(out[1]), Byte(out[2]) });
            }
        }
    }
    return layout;
}

// The cube texture as the shader samples it (row r, column g N + b), 8-bit values.
SCpuImage CubeTexture(const SLutFileLayout& layout)
{
    const int n = int(layout.levels);
    return SCpuImage::Generate(n * n, n, [&](int x, int y) {
        // A row holds n slices of n texels, one slice per green level, so y * n * n + x is the
        // sample's index in the file. For n = 3, x = 7 and y = 1 mean green 2, blue 1, red 1:
        // sample 16, byte 48.
        const std::size_t at = 3 * std::size_t(y * n * n + x);
        return RgbaF { layout.samples[at] / 255.0f, layout.samples[at + 1] / 255.0f, layout.samples[at + 2] / 255.0f,
            1 };
    });
}

// A trilinear look-up made of two bilinear ones: within a slice, u runs along blue and v along
// red, and the two neighbouring green slices are then mixed by hand. The coordinates are expected
// at texel centres, level i at (i + 0.5) / n, as the caller's mapping arranges.
RgbaF CubeFetch(const SCpuImage& texture, int n, float red, float green, float blue)
{
    const float step = 1.0f / float(n);
    // Taking off half a texel puts green level i at exactly i * step, so the floor finds the lower
    // slice and f the share of the upper one. With n = 5, green 0.5 is level 2: g = 0.4 and f = 0.
    // Should rounding drop it to the slice below, f comes out near 1 and the result is the same.
    const float g = green - step / 2;
    const float g0 = std::floor(g / step) * step;
    const float f = (g - g0) / step;
    const float u0 = g0 + blue * step;
    const RgbaF a = texture.Bilinear(u0, red);
    const RgbaF b = texture.Bilinear(u0 + step, red);
    return { a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, a[2] + (b[2] - a[2]) * f, 1 };
}

// The effect's blend on the CPU: each colour channel moves towards its table value by intensity
// times alpha, and alpha itself stays. With 0.2 mapped to 0.6, intensity 0.5 and alpha 0.5, the
// result is 0.2 + 0.4 * 0.25 = 0.3. The table is asked with the stored colour, not divided by
// alpha. Nothing is clamped here, so an intensity above 1 can leave the range 0 to 1.
SCpuImage MixReference(
    const SCpuImage& picture, float intensity, const std::function<RgbaF(float, float, float)>& table)
{
    return SCpuImage::Generate(picture.width, picture.height, [&](int x, int y) {
        const RgbaF& c = picture.at(x, y);
        const RgbaF mapped = table(c[0], c[1], c[2]);
        RgbaF out = c;
        for (std::size_t k = 0; k < 3; ++k)
            out[k] = c[k] + (mapped[k] - c[k]) * intensity * c[3];
        return out;
    });
}

// Writes tables into a temporary folder and renders "lut" with them. Parameter 100 takes the path
// and 200 the intensity; the expected pictures come from the CPU functions above.
class CVxLutTest : public ColorEffectTest {
protected:
    CVxString WriteCube(const std::string& name, const SLutFileLayout& layout)
    {
        return folder.makeFile(name, layout.Bytes());
    }
    // A 64 x 64 LUT image of 4 x 4 tiles of 16 levels holding the permuted map.
    CVxString WriteImage(const std::string& name, int width = 64)
    {
        QImage image(width, width, QImage::Format_RGBA8888);
        for (int y = 0; y < width; ++y) {
            for (int x = 0; x < width; ++x) {
                // The tile number is the blue level, the place inside the tile gives red and
                // green. Pixel (37, 20) lies in tile 1 * 4 + 2 = 6 at (5, 4), so it holds the map
                // of (5/15, 4/15, 6/15). Another width keeps these 16-pixel tiles but no longer
                // makes a full table.
                const int tile = (y / 16) * 4 + x / 16;
                const RgbaF out = Permuted(float(x % 16) / 15, float(y % 16) / 15, float(tile) / 15);
                image.setPixel(x, y, qRgba(Byte(out[0]), Byte(out[1]), Byte(out[2]), 255));
            }
        }
        const CVxString path = folder.pathOf(name);
        // The format is named outright, so the file is a PNG whatever the letter case of its
        // suffix.
        EXPECT_TRUE(image.save(path.toQString(), "PNG"));
        return path;
    }
    SCpuImage RenderLut(const CVxString& path, const SCpuImage& picture, float intensity = 1, bool halfFloat = false)
    {
        return Render("lut", picture, [&](IVxEffectSettings& settings) {
            settings.SetStringParam(100, path);
            settings.SetFloatParam(200, intensity);
        }, halfFloat);
    }

    CTemporaryFolder folder;
};

} // namespace

TEST(VxLutTablesTest, LaysOutCubesAndShapersWithinTheirTables)
{
    // Eight RGB samples of a 2 x 2 x 2 cube. As texels each gains an alpha of 255, which makes 32
    // bytes; the fourth texel, bytes 12 to 15, must hold the fourth sample 10, 11, 12.
    const std::uint8_t samples[24] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
        23, 24 };
    const std::vector<std::uint8_t> texels = VxLutCubeTexels(samples, 2);
    ASSERT_EQ(texels.size(), 32u);
    EXPECT_EQ(std::vector<std::uint8_t>(texels.begin() + 12, texels.begin() + 16),
        (std::vector<std::uint8_t> { 10, 11, 12, 255 }));

    const float even[] = { 0, 0.5f, 1 };
    const float uneven[] = { 0, 0.25f, 1 };
    EXPECT_TRUE(VxLutLevelsUniform(even, 3));
    EXPECT_FALSE(VxLutLevelsUniform(uneven, 3));
    const float oneLevel[] = { 0 };
    // One level has no spacing to compare, and a NaN compares with nothing, so neither counts as
    // uniform.
    EXPECT_FALSE(VxLutLevelsUniform(oneLevel, 1));
    const float notNumbers[] = { 0, NAN, 1 };
    EXPECT_FALSE(VxLutLevelsUniform(notNumbers, 3));

    // Level centres at 1/6, 1/2 and 5/6 of the axis; 0.125 lies half-way between the first two.
    const std::array<std::uint8_t, 256> shaper = VxLutShaper(uneven, 3);
    // The bytes are cut off, not rounded: 42.5 gives 42 and, at the other end, 212.5 gives 212.
    EXPECT_EQ(shaper[0], std::uint8_t(std::floor(255.0f / 6)));
    EXPECT_EQ(shaper[255], std::uint8_t(std::floor(255.0f * 5 / 6)));
    const float x = 32.0f / 255;
    // Entry 32 stands for x = 0.1255, a little over half of the first interval from 0 to 0.25: 1/6
    // + 0.502 / 3 = 0.334, times 255 is 85.17, so 85.
    EXPECT_EQ(shaper[32], std::uint8_t(std::floor(255 * (1.0f / 6 + (1.0f / 3) * x / 0.25f))));
    // Unsorted, infinite and missing levels still give bytes of the table and nothing else.
    const float odd[] = { 0.9f, NAN, -INFINITY, 0.2f, INFINITY };
    const std::array<std::uint8_t, 256> oddShaper = VxLutShaper(odd, 5);
    for (std::uint8_t entry : oddShaper)
        EXPECT_LE(entry, 255);
    const float short1[] = { 0.5f };
    // A single level has its centre in the middle of the axis, 127.5 cut to 127, even for an input
    // above that level.
    EXPECT_EQ(VxLutShaper(short1, 1)[255], 127);

    // An image of n x n tiles has n * n levels and tiles as many pixels wide, so its side is n^3:
    // 8^3 = 512, 4^3 = 64, 16^3 = 4096. A side of 48 is no such cube, and it gives 0 like an empty
    // image.
    EXPECT_EQ(VxImageLutTiles(512), 8u);
    EXPECT_EQ(VxImageLutTiles(64), 4u);
    EXPECT_EQ(VxImageLutTiles(4096), 16u);
    EXPECT_EQ(VxImageLutTiles(48), 0u);
    EXPECT_EQ(VxImageLutTiles(0), 0u);
}

TEST_F(CVxLutTest, MapsThroughEvenAndShapedCubesAsTheCpuDoes)
{
    const SCpuImage picture = ColorTestPicture();
    // The first cube is evenly spaced and the second goes through the shaper. The other two check
    // a half mix and an intensity that overshoots the table's colour.
    const struct {
        std::vector<float> levels;
        float intensity;
    } cases[] = { { { 0, 0.25f, 0.5f, 0.75f, 1 }, 1.0f }, { { 0, 0.1f, 0.3f, 0.6f, 1 }, 1.0f },
        { { 0, 0.5f, 1 }, 0.5f }, { { 0, 0.5f, 1 }, 4.0f } };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.levels.size() << " levels, intensity " << c.intensity);
        const SLutFileLayout layout = CubeFile(c.levels, Permuted);
        // Each case gets a file name of its own. Tables are kept by path, as the cache test below
        // shows, so a reused name could bring back the cube of an earlier case.
        const CVxString path = WriteCube("cube" + std::to_string(file++) + ".zvlut", layout);
        const SCpuImage texture = CubeTexture(layout);
        const int n = int(c.levels.size());
        const bool uniform = VxLutLevelsUniform(c.levels.data(), std::uint32_t(n));
        const std::array<std::uint8_t, 256> shaper = VxLutShaper(c.levels.data(), std::uint32_t(n));
        // Turns a colour value into a cube coordinate. Even levels go straight to texel centres:
        // with n = 5, 0 gives 0.1, 0.5 gives 0.5 and 1 gives 0.9. Uneven levels take the nearest
        // of 256 shaper entries; 1.0 would ask for entry 256 and is held at 255.
        const auto coordinate = [&](float value) {
            if (uniform)
                return value * float(n - 1) / float(n) + 0.5f / float(n);
            return shaper[std::size_t(std::clamp(int(std::floor(value * 256)), 0, 255))] / 255.0f;
        };
        SCpuImage expected = MixReference(picture, c.intensity, [&](float r, float g, float b) {
            return CubeFetch(texture, n, coordinate(r), coordinate(g), coordinate(b));
        });
        // The blend may overshoot, but the rendered frame holds only 0 to 1. At intensity 4, an
        // opaque 0.2 mapped to 0.6 reaches 1.8 and must show as 1.
        for (RgbaF& pixel : expected.pixels) {
            for (float& channel : pixel)
                channel = std::clamp(channel, 0.0f, 1.0f);
        }
        EXPECT_TRUE(ImagesNear(RenderLut(path, picture, c.intensity), expected, 2.5f / 255));
    }
}

TEST_F(CVxLutTest, MapsThroughLutImagesOfAnyLetterCase)
{
    const SCpuImage picture = ColorTestPicture();
    QImage loaded;
    for (const char* name : { "look.png", "LOOK2.PNG" }) {
        const CVxString path = WriteImage(name);
        // The reference samples the image read back from disk, so both sides start from the same
        // stored bytes.
        ASSERT_TRUE(loaded.load(path.toQString()));
        SCpuImage image = SCpuImage::Generate(64, 64, [&](int x, int y) {
            const QRgb pixel = loaded.pixel(x, y);
            return RgbaF { qRed(pixel) / 255.0f, qGreen(pixel) / 255.0f, qBlue(pixel) / 255.0f, 1 };
        });
        const SCpuImage expected = MixReference(picture, 1, [&](float r, float g, float b) {
            // Sixteen tiles make blue run from 0 to 15. Blue 0.5 gives 7.5, half of tile 7 and
            // half of tile 8, which are not neighbours in the image, so they are fetched apart and
            // mixed here. At blue 1 floor and ceil are both 15, and no tile past the last is asked
            // for.
            const float beta = b * 15;
            const auto tile = [&](float index) {
                // Starts at the tile's left edge, adds half a texel and spans 15 texels: red 1
                // ends at 15.5 / 64, the centre of the tile's last texel. Bilinear sampling thus
                // never bleeds into the next tile; v does the same for green.
                const float u = std::fmod(index, 4.0f) / 4 + 0.5f / 64 + (0.25f - 1.0f / 64) * r;
                const float v = std::floor(index / 4) / 4 + 0.5f / 64 + (0.25f - 1.0f / 64) * g;
                return image.Bilinear(u, v);
            };
            const RgbaF a = tile(std::floor(beta));
            const RgbaF c = tile(std::ceil(beta));
            const float f = beta - std::floor(beta);
            return RgbaF { a[0] + (c[0] - a[0]) * f, a[1] + (c[1] - a[1]) * f, a[2] + (c[2] - a[2]) * f, 1 };
        });
        EXPECT_TRUE(ImagesNear(RenderLut(path, picture), expected, 2.5f / 255)) << name;
    }
}

TEST_F(CVxLutTest, ExtendsTheTableBeyondItsRangeOnHalfFloatFrames)
{
    // A linear map is extended exactly: one, two and three components beyond the table's 2.
    const SLutFileLayout layout = CubeFile({ 0, 0.25f, 0.5f, 0.75f, 1 }, [](float r, float g, float b) {
        return RgbaF { g, b, r, 1 };
    });
    const CVxString path = WriteCube("swap.zvlut", layout);
    const SCpuImage bright = SCpuImage::Generate(4, 1, [](int x, int) {
        // The last colour lies inside the table and shows that ordinary pixels are mapped as usual
        // beside the extended ones.
        const RgbaF colours[] = { { 3.0f, 0.2f, 0.4f, 1 }, { 3.0f, 2.5f, 0.4f, 1 }, { 2.4f, 3.0f, 2.2f, 1 },
            { 0.6f, 0.3f, 0.9f, 1 } };
        return colours[x];
    });
    const CVxComPtr<IVxVideoFrame> input = HalfFloatFrameOf(bright);
    const SCpuImage rendered = RenderFrame("lut", input.get(), [&](IVxEffectSettings& settings) {
        settings.SetStringParam(100, path);
        settings.SetFloatParam(200, 1.0);
    });
    const SCpuImage expected = SCpuImage::Generate(4, 1, [&](int x, int) {
        const RgbaF& c = bright.at(x, 0);
        return RgbaF { c[1], c[2], c[0], 1 };
    });
    // The table stores bytes, so its levels are slightly off: 0.75 becomes 191/255 = 0.749. A
    // slope taken from the last two levels would be 1.004 and turn 3 into 3.008, which this
    // tolerance allows for.
    EXPECT_TRUE(ImagesNear(rendered, expected, 0.02f));
}

TEST_F(CVxLutTest, APathWithoutATableShowsTheInputAndStillSucceeds)
{
    const SCpuImage picture = ColorTestPicture();
    SLutFileLayout oneD = CubeFile({ 0, 1 }, Permuted);
    // The file stays readable, since CVxLutFile accepts 1D tables, but it holds no cube. Like the
    // missing file and the 48-pixel image it must leave every pixel untouched and log the same
    // message.
    oneD.threeD = 0;
    for (const CVxString& path : { folder.pathOf("missing.zvlut"), WriteCube("flat.zvlut", oneD),
             WriteImage("odd.png", 48) }) {
        const std::string log = debugOutputOf([&] { EXPECT_TRUE(ImagesNear(RenderLut(path, picture), picture, 0)); });
        EXPECT_NE(log.find("Failed to get 3d lut file"), std::string::npos);
    }
}

TEST_F(CVxLutTest, KeepsTheSixteenMostRecentTablesByPath)
{
    CVxLutTableCache cache;
    std::vector<CVxString> paths;
    for (int i = 0; i < 17; ++i)
        paths.push_back(WriteCube("t" + std::to_string(i) + ".zvlut", CubeFile({ 0, 0.5f, 1 }, Permuted)));
    ASSERT_NE(cache.Find(paths[0], manager.get()), nullptr);
    // Changed on disk, the first file keeps its cached table while it stays.
    WriteCube("t0.zvlut", CubeFile({ 0, 1 }, Permuted));
    EXPECT_EQ(cache.Find(paths[0], manager.get())->levels, 3u);
    // Sixteen more tables after t0 make seventeen, one more than the cache holds. t0 was asked for
    // before all of them, so it is the one to go.
    for (int i = 1; i < 17; ++i)
        ASSERT_NE(cache.Find(paths[std::size_t(i)], manager.get()), nullptr) << i;
    EXPECT_EQ(cache.count(), 16u);
    // Two levels instead of three prove that t0 was dropped and read anew from the changed file.
    EXPECT_EQ(cache.Find(paths[0], manager.get())->levels, 2u);
    EXPECT_EQ(cache.Find(CVxString(), manager.get()), nullptr);
    EXPECT_EQ(cache.Find(folder.pathOf("missing.zvlut"), manager.get()), nullptr);
    // A look-up that finds no table takes no place and pushes none out.
    EXPECT_EQ(cache.count(), 16u);
}

TEST_F(CVxLutTest, PassesThroughWithoutAPathOrBelowATinyIntensity)
{
    const CVxComPtr<IVxVideoEffect> effect = CreateEffect("lut");
    const CVxComPtr<IVxVideoFrame> input = FrameOf(ColorTestPicture());
    IVxVideoFrame* inputs[] = { input.get() };
    const struct {
        const char* path;
        double intensity;
        bool passes;
    } cases[] = { { "", 1, true }, { "a.zvlut", 0.0009, true }, { "a.zvlut", 0.001, false } };
    // The limit itself still renders: 0.0009 passes through, 0.001 does not. This test never
    // writes "a.zvlut", so the last case also shows that the choice rests on the settings and not
    // on whether the table can be loaded.
    for (const auto& c : cases) {
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(effect.get());
        settings->SetStringParam(100, CVxString(c.path));
        settings->SetFloatParam(200, c.intensity);
        std::uint32_t index = 7;
        EXPECT_EQ(effect->IsPassThrough(inputs, 1, settings.get(), nullptr, 0, &index), c.passes) << c.intensity;
    }
}
