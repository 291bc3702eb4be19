// The shared programs that shade a texture: opacity, RGB gain, a second texture's alpha, blending,
// the transform and the feathered edges of the smooth program.
#include "SharedProgramDrawTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Draws small textures through the shared shading programs and compares the downloaded pixels with
// results worked out on the CPU. A test packs its uniforms in std140 order, fetches a cached
// program entry by variant number, and passes both with vertices and bindings to DrawEntry. Block
// and vertex layouts must match the sizes stored in the entry, which the first test pins down. The
// sources are tiny, mostly a single texel, so that the expected value can be computed by hand.
constexpr float kIdentity4[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
// Shrinks the clip square from -1..1 to -0.5..0.5. On an 8-pixel axis the edges land at (-0.5 + 1)
// / 2 x 8 = 2 and at 6, so pixels 2 to 5 are covered.
constexpr float kHalfScale4[16] = { 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

class SharedProgramShadingTest : public SharedProgramDrawTest {
protected:
    // ubuf { mat4 mvp; float opacity; [float rgbGain] }.
    static std::vector<unsigned char> TransformBlock(const float* mvp, float opacity, const float* gain = nullptr)
    {
        // The block is 68 bytes without a gain and 72 with one, matching the uniform sizes of the
        // plain and the gain program. Passing a gain to the plain program would make the block too
        // long for it.
        CQelStd140Writer writer;
        writer.WriteMat4(mvp);
        writer.WriteFloat(opacity);
        if (gain)
            writer.WriteFloat(*gain);
        return Bytes(writer);
    }
    // Pixels are stored row by row, so the width must be that of the downloaded target.
    Pixel DrawnPixel(const std::vector<Pixel>& drawn, int width, int x, int y) const
    {
        return drawn[std::size_t(y * width + x)];
    }
};

// Premultiplied source over destination, channels 0..1.
std::array<float, 4> sourceOver(std::array<float, 4> source, std::array<float, 4> destination)
{
    // For a texel of red 100 and alpha 128 at gain 0.5 over red 0.2: 0.196 + 0.2 x (1 - 0.502) =
    // 0.296, or about 75 of 255. The source colour is not multiplied by its alpha again.
    std::array<float, 4> out {};
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = source[i] + destination[i] * (1.0f - source[3]);
    return out;
}

} // namespace

TEST_F(SharedProgramShadingTest, EveryProgramBuildsInEveryVariant)
{
    using Getter = std::function<SVxDrawProgramEntry*(std::uint32_t)>;
    const struct {
        const char* name;
        Getter get;
    } programsToBuild[] = {
        { "plain", [this](std::uint32_t v) { return programs->GetPlainProgram(v); } },
        { "rgb gain", [this](std::uint32_t v) { return programs->GetRgbGainProgram(v); } },
        { "hdr", [this](std::uint32_t v) { return programs->GetHdrProgram(v, false); } },
        { "hdr10+", [this](std::uint32_t v) { return programs->GetHdrProgram(v, true); } },
        { "smooth", [this](std::uint32_t v) { return programs->GetSmoothProgram(v, false); } },
        { "smooth scissor", [this](std::uint32_t v) { return programs->GetSmoothProgram(v, true); } },
        { "set alpha", [this](std::uint32_t v) { return programs->GetSetAlphaProgram(v); } },
    };
    for (const auto& program : programsToBuild) {
        for (std::uint32_t variant = 0; variant < 4; ++variant) {
            const SVxDrawProgramEntry* entry = program.get(variant);
            EXPECT_TRUE(entry->pipeline && entry->pipeline->IsValid()) << program.name << " " << variant;
        }
        // An index past the four variants gives the very entry of variant 0. It does not wrap,
        // since 9 modulo 4 would be 1.
        EXPECT_EQ(program.get(9), program.get(0)) << program.name;
    }
    // The smooth program's prepared indices are one buffer for all eight entries.
    EXPECT_EQ(programs->GetSmoothProgram(3, true)->indices.get(), programs->GetSmoothProgram(0, false)->indices.get());
    EXPECT_NE(programs->GetSmoothProgram(1, true), programs->GetSmoothProgram(1, false));
    // A 64-byte matrix plus the opacity makes 68, and the gain brings it to 72.
    EXPECT_EQ(programs->GetPlainProgram(0)->uniformSize, 68);
    EXPECT_EQ(programs->GetRgbGainProgram(0)->uniformSize, 72);
    // Matrix 64, pixel size 8, two floats 8, and a mat3 of 48, because std140 pads each of its
    // three columns to 16 bytes.
    EXPECT_EQ(programs->GetSmoothProgram(0, false)->uniformSize, 128);
    // Twelve vertices of six floats: position, offset and texture coordinate. The set-alpha
    // program has four vertices of six floats, with two coordinate pairs instead of an offset.
    EXPECT_EQ(programs->GetSmoothProgram(0, false)->vertexSize, 288);
    EXPECT_EQ(programs->GetSetAlphaProgram(0)->vertexSize, 96);
    EXPECT_TRUE(programs->GetSetAlphaProgram(0)->alphaSampler);
}

TEST_F(SharedProgramShadingTest, OpacityGainAndBlendingGiveTheCpuResult)
{
    const float half = 0.5f;
    const float twice = 2.0f;
    const struct {
        const char* name;
        bool rgbGain;
        std::uint32_t variant;
        float opacity;
        const float* gain;
        std::array<int, 4> texel;
    } cases[] = {
        { "plain, half opacity", false, 0, 0.5f, nullptr, { 200, 100, 50, 255 } },
        { "gain, blended", true, 1, 1.0f, &half, { 100, 50, 20, 128 } },
        { "gain halves colour, not alpha", true, 0, 1.0f, &half, { 200, 100, 50, 255 } },
        { "gain and opacity", true, 0, 0.5f, &twice, { 100, 60, 20, 200 } },
        { "plain blended, transparent", false, 1, 1.0f, nullptr, { 0, 0, 0, 0 } },
    };
    // An opaque background that differs in every colour channel shows whether a draw replaced or
    // blended with it. The fully transparent case must leave it as it is.
    const std::array<float, 4> background { 0.2f, 0.4f, 0.6f, 1.0f };
    const auto sampler = NearestSampler();
    for (const auto& c : cases) {
        const auto source = Texture({ 1, 1 },
            { std::uint8_t(c.texel[0]), std::uint8_t(c.texel[1]), std::uint8_t(c.texel[2]), std::uint8_t(c.texel[3]) });
        const auto target = MakeTarget({ 2, 2 });
        const SVxDrawProgramEntry* entry
            = c.rgbGain ? programs->GetRgbGainProgram(c.variant) : programs->GetPlainProgram(c.variant);
        DrawEntry(target.get(), *entry, TransformBlock(kIdentity4, c.opacity, c.rgbGain ? c.gain : nullptr),
            CornerVertices(WholeTexture()),
            { SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source.get(), sampler.get()) }, background);

        // The gain counts only for the program that has it, and the loop below keeps it away from
        // alpha. With gain 2 and opacity 0.5, colour 100 stays 100 while alpha 200 drops to 100.
        const float gain = c.rgbGain && c.gain ? *c.gain : 1.0f;
        std::array<float, 4> expected {};
        for (std::size_t i = 0; i < 4; ++i)
            expected[i] = c.texel[i] / 255.0f * (i < 3 ? gain : 1.0f) * c.opacity;
        // Odd variants blend with the target; even ones overwrite it.
        if (c.variant % 2 == 1)
            expected = sourceOver(expected, background);
        for (const Pixel& pixel : Download(target.get()))
            EXPECT_TRUE(NearPixel(pixel, ToPixel(expected))) << c.name;
    }
}

TEST_F(SharedProgramShadingTest, ThePlainProgramDrawsThroughItsMatrix)
{
    const auto source = Texture({ 1, 1 }, { 255, 255, 255, 255 });
    const auto target = MakeTarget({ 8, 8 });
    const auto sampler = NearestSampler();
    DrawEntry(target.get(), *programs->GetPlainProgram(0), TransformBlock(kHalfScale4, 1.0f),
        CornerVertices(WholeTexture()),
        { SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source.get(), sampler.get()) });
    const std::vector<Pixel> drawn = Download(target.get());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            // The source is opaque white, so alpha alone tells covered pixels (255) from those
            // that keep the cleared 0.
            EXPECT_EQ(DrawnPixel(drawn, 8, x, y)[3], inside ? 255 : 0) << x << "," << y;
        }
    }
}

TEST_F(SharedProgramShadingTest, SetAlphaTakesTheSecondTexturesRedAtItsOwnCoordinates)
{
    const auto color = Texture({ 1, 1 }, { 200, 100, 50, 255 });
    // Red 255 on the left, 64 on the right; every vertex reads the right texel.
    const auto alpha = Texture({ 2, 1 }, { 255, 0, 0, 255, 64, 0, 0, 255 });
    const SVxDrawProgramEntry* entry = programs->GetSetAlphaProgram(0);
    // Vertices carry two pairs in a row, first for the colour and then for the alpha texture,
    // which is why CornerVertices is told 2 below. The second pair is the centre of the right
    // texel, (1 + 0.5) / 2 = 0.75. If the program used the first pair for both textures, the left
    // half would read 255 instead of 64.
    std::vector<std::array<float, 2>> coordinates;
    for (const auto& corner : WholeTexture())
        coordinates.insert(coordinates.end(), { corner, { 0.75f, 0.5f } });
    const auto target = MakeTarget({ 4, 4 });
    // This program takes no uniforms, hence the empty block, and its textures start at binding 0
    // instead of 1.
    DrawEntry(target.get(), *entry, {}, CornerVertices(coordinates, 2),
        { SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, color.get(), entry->sampler.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, alpha.get(), entry->alphaSampler.get()) });
    // Colour is scaled along with alpha to stay premultiplied: 200 x 64 / 255 is about 50.
    const float factor = 64.0f / 255.0f;
    const Pixel expected = ToPixel({ 200 / 255.0f * factor, 100 / 255.0f * factor, 50 / 255.0f * factor, factor });
    for (const Pixel& pixel : Download(target.get()))
        EXPECT_TRUE(NearPixel(pixel, expected));
}

TEST_F(SharedProgramShadingTest, TheSmoothProgramFeathersEveryEdgeAndCorner)
{
    // The rectangle covers pixels 2 to 5 of an 8 x 8 target; edges fade over two pixels outside it.
    const auto source = Texture({ 1, 1 }, { 255, 255, 255, 255 });
    const float corners[4][2] = { { -1, 1 }, { -1, -1 }, { 1, 1 }, { 1, -1 } };
    const float texCoords[4][2] = { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } };
    // Every corner appears twice more, once pushed out along each of its two edges. The strips lie
    // between these vertices and the inner ones, and a corner piece is the triangle between a
    // corner and its two copies.
    const struct {
        int corner;
        float offset[2];
    } outward[8] = { { 0, { 0, 1 } }, { 0, { -1, 0 } }, { 1, { -1, 0 } }, { 1, { 0, -1 } }, { 2, { 0, 1 } },
        { 2, { 1, 0 } }, { 3, { 1, 0 } }, { 3, { 0, -1 } } };
    std::vector<float> vertices;
    // The four inner vertices come first with a zero offset and the eight outward ones follow. The
    // order is fixed because the program draws with its own prepared indices.
    for (int corner = 0; corner < 4; ++corner)
        vertices.insert(vertices.end(),
            { corners[corner][0], corners[corner][1], 0, 0, texCoords[corner][0], texCoords[corner][1] });
    for (const auto& vertex : outward)
        vertices.insert(vertices.end(),
            { corners[vertex.corner][0], corners[vertex.corner][1], vertex.offset[0], vertex.offset[1],
                texCoords[vertex.corner][0], texCoords[vertex.corner][1] });
    CQelStd140Writer writer;
    writer.WriteMat4(kHalfScale4);
    // Clip space is 2 units wide, so one pixel of the 8-pixel target measures 0.25.
    const float pixelSize[2] = { 2.0f / 8, 2.0f / 8 };
    writer.WriteVec2(pixelSize);
    // The fade width in pixels, which together with the pixel size sets how far the outward
    // vertices move.
    writer.WriteFloat(2.0f);
    writer.WriteFloat(1.0f);
    const float identity3[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    writer.WriteMat3(identity3);
    // The mat3 starts at 64 + 8 + 4 + 4 = 80 and takes 48 bytes; another write order would shift
    // the fields the shader reads.
    ASSERT_EQ(writer.Offset(), 128u);

    // Alpha falls linearly over the two pixels, measured at pixel centres. Pixel 1 is 0.5 outside
    // the edge at 2, giving 1 - 0.5 / 2 = 0.75 or 191, and pixel 0 gives 0.25 or 64. At a corner
    // both distances count: 1 - 0.25 - 0.25 = 0.5, or 128.
    const struct {
        int x;
        int y;
        int alpha;
    } probes[] = {
        { 3, 3, 255 }, { 4, 5, 255 }, // inside
        { 1, 3, 191 }, { 0, 4, 64 }, { 6, 3, 191 }, { 7, 4, 64 }, // left and right strips
        { 3, 1, 191 }, { 4, 0, 64 }, { 3, 6, 191 }, { 4, 7, 64 }, // top and bottom strips
        { 1, 1, 128 }, { 6, 1, 128 }, { 1, 6, 128 }, { 6, 6, 128 }, // corner pieces
        { 0, 0, 0 }, { 7, 7, 0 }, // beyond the corner pieces
    };
    const auto target = MakeTarget({ 8, 8 });
    // The temporary sampler lives until the end of this full statement, so it has to be created
    // inside the call and not in a statement before it that keeps only the raw pointer.
    DrawEntry(target.get(), *programs->GetSmoothProgram(0, false), Bytes(writer), vertices,
        { SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source.get(), NearestSampler().get()) });
    const std::vector<Pixel> drawn = Download(target.get());
    for (const auto& probe : probes)
        EXPECT_NEAR(DrawnPixel(drawn, 8, probe.x, probe.y)[3], probe.alpha, 2) << probe.x << "," << probe.y;
}
