// The shared drawing programs on the real OpenGL back end: variants, prepared quads and the
// uniform data each draw of one command buffer sees.
#include "CVxSharedDrawPrograms.h"
#include "OglDrawTest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Pixel values limit this size: Gradient multiplies coordinates by 60, so column 3 gives 180,
// while a size of 6 would reach 5 * 60 = 300 and wrap in a byte. The opacity test reads pixel (3,
// 2), so the size can't go below 4 either.
constexpr int kSize = 4;

class CVxSharedDrawProgramsTest : public OglDrawTest {
protected:
    // The programs' GPU objects go before the context.
    void TearDown() override
    {
        programs.reset();
        OglDrawTest::TearDown();
    }

    // A texture whose pixel at column x, row y (from the top) is (x * 60, y * 60, 200, 255).
    CVxRefPtr<CQelTexture> Gradient()
    {
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x)
                bytes.insert(bytes.end(), { std::uint8_t(x * 60), std::uint8_t(y * 60), 200, 255 });
        }
        auto texture = MakeTarget({ kSize, kSize }, 0);
        EXPECT_TRUE(context->UploadTextureImage(texture.get(), bytes.data(), kSize * 4, 0, 0, kSize, kSize, 0, 0));
        return texture;
    }
    // Nearest filtering keeps neighbouring texels from blending, so a drawn pixel can be compared
    // with a single source pixel.
    CVxRefPtr<CQelSampler> Nearest()
    {
        return CVxRefPtr<CQelSampler>(context->GetSampler(0, QelFilterNearest, QelFilterNearest, QelMipNone,
            QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0));
    }
    // Records a pass that draws the entry's quad with the bindings into the target.
    void RecordDraw(CQelCommandBuffer& commands, CQelTexture* target, const SVxDrawProgramEntry& entry,
        std::size_t quad, CQelShaderResourceBindings* bindings)
    {
        // The clear colour has alpha 0 while the source has alpha 255, so a pixel the quad misses
        // can't pass for a copied one.
        const auto renderTarget = ClearingTarget(target, { 0, 0, 0, 0 });
        commands.BeginGraphicsPass(renderTarget.get(), 0);
        commands.SetGraphicsPipelineState(entry.pipeline.get());
        const float viewport[6] = { 0, 0, kSize, kSize, 0, 1 };
        commands.SetViewport(viewport);
        const SQelVertexBufferEntry vertices { entry.quads[quad].get(), 0 };
        commands.SetVertexBuffers(&vertices, 1, nullptr, 0, false);
        commands.SetShaderResourceBindings(bindings);
        // Four vertices without an index buffer, matching the null index argument above.
        commands.Draw(4, 0, 1, 0);
        // Recording stops here without a commit. The caller commits, which lets several passes
        // share one command buffer.
        commands.EndGraphicsPass();
    }
    // The pixel at column x, row y counted from the top of what was drawn.
    static Pixel At(const std::vector<Pixel>& glRows, int x, int y) { return glRows[std::size_t(y * kSize + x)]; }
    static Pixel Source(int x, int y) { return { x * 60, y * 60, 200, 255 }; }

    std::unique_ptr<CVxSharedDrawPrograms> programs = std::make_unique<CVxSharedDrawPrograms>();
};

} // namespace

TEST_F(CVxSharedDrawProgramsTest, VariantsShareTheirPreparedQuadsAndAnIndexAboveThreeMeansZero)
{
    // Variant 3 is requested before variant 0, so the sharing check below doesn't depend on
    // variant 0 being asked for first.
    SVxDrawProgramEntry* blended16 = programs->GetCopyProgram(3);
    ASSERT_TRUE(blended16->pipeline && blended16->pipeline->IsValid());
    ASSERT_TRUE(blended16->quads[3]);
    SVxDrawProgramEntry* plain8 = programs->GetCopyProgram(0);
    EXPECT_NE(plain8, blended16);
    // Pointers are compared, not contents: the variants must hold the very same buffer objects.
    for (std::size_t quad = 0; quad < 4; ++quad)
        EXPECT_EQ(plain8->quads[quad].get(), blended16->quads[quad].get());
    // The index 7 tells a fallback to zero from a bit mask: 7 & 3 is 3, which would give blended16
    // instead of plain8.
    EXPECT_EQ(programs->GetCopyProgram(7), plain8);
    EXPECT_TRUE(plain8->sampler);

    SVxDrawProgramEntry* identity = programs->GetIdentityProgram(1);
    EXPECT_EQ(identity->quads[1].get(), plain8->quads[1].get());
    EXPECT_FALSE(identity->quads[2]);
    // Four bytes are one float, the opacity that the last test uploads.
    EXPECT_EQ(identity->uniformSize, 4);
}

TEST_F(CVxSharedDrawProgramsTest, EachPreparedQuadCopiesThePixelsInItsOrientation)
{
    const auto source = Gradient();
    const SVxDrawProgramEntry* entry = programs->GetCopyProgram(0);
    // The copy program takes its texture at binding 0. The identity program has its uniform buffer
    // there and takes the texture at binding 1.
    const SQelResourceBinding binding
        = SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, source.get(), entry->sampler.get());
    CVxRefPtr<CQelShaderResourceBindings> bindings(context->CreateShaderResourceBindings(&binding, &binding + 1));

    // Downloads give the stored rows: the uploaded source top-down, the drawn target bottom-up.
    // Quad 0 therefore keeps the picture upright and its stored rows come out reversed.
    for (std::size_t quad = 0; quad < 4; ++quad) {
        const auto target = MakeTarget({ kSize, kSize });
        CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        RecordDraw(*commands, target.get(), *entry, quad, bindings.get());
        commands->Commit();
        const std::vector<Pixel> drawn = Download(target.get());
        const std::vector<Pixel> original = Download(source.get());
        // Quad 0 is flipped, 1 is neither, 2 is both and 3 is only mirrored, in terms of stored
        // rows. For quad 2, drawn pixel (0, 0) is therefore compared with source pixel (3, 3).
        const bool mirrored = quad >= 2;
        const bool flipped = quad % 2 == 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const int sx = mirrored ? kSize - 1 - x : x;
                const int sy = flipped ? kSize - 1 - y : y;
                // Exact equality is possible because source and target have the same size, one
                // texel to a pixel.
                EXPECT_EQ(At(drawn, x, y), At(original, sx, sy)) << "quad " << quad << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(CVxSharedDrawProgramsTest, TwoDrawsOfOneCommandBufferEachSeeTheirOwnOpacity)
{
    const auto source = Gradient();
    const SVxDrawProgramEntry* entry = programs->GetIdentityProgram(0);
    ASSERT_TRUE(entry->pipeline && entry->pipeline->IsValid());
    const CVxRefPtr<CQelSampler> sampler = Nearest();

    // The values differ so that sharing shows up: if both draws read the buffer contents of the
    // last one, layer 0 would come out at half strength.
    const float opacities[2] = { 1.0f, 0.5f };
    std::array<CVxRefPtr<CQelTexture>, 2> targets;
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    for (std::size_t layer = 0; layer < 2; ++layer) {
        // A new buffer for each layer, since both draws are still waiting for the commit when the
        // second opacity is uploaded. The local references to buffer and bindings end with the
        // iteration, so the recorded draws must outlive them.
        const CVxRefPtr<CQelBuffer> uniforms = CVxSharedDrawPrograms::NewUniformBuffer(*entry);
        ASSERT_TRUE(uniforms);
        ASSERT_TRUE(uniforms->UploadData(0, &opacities[layer], sizeof(float)));
        const SQelResourceBinding entries[] = {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source.get(), sampler.get()),
        };
        CVxRefPtr<CQelShaderResourceBindings> bindings(
            context->CreateShaderResourceBindings(std::begin(entries), std::end(entries)));
        targets[layer] = MakeTarget({ kSize, kSize });
        // Quad 1 keeps the stored row order, which is why the check below can use (3, 2) in both
        // images without flipping.
        RecordDraw(*commands, targets[layer].get(), *entry, 1, bindings.get());
    }
    commands->Commit();

    const std::vector<Pixel> original = Download(source.get());
    for (std::size_t layer = 0; layer < 2; ++layer) {
        const std::vector<Pixel> drawn = Download(targets[layer].get());
        // This pixel was uploaded as (180, 120, 200, 255). Opacity scales alpha as well as colour,
        // so layer 1 expects about (90, 60, 100, 127.5); the last value falls between two bytes,
        // hence the comparison with a tolerance.
        const Pixel in = At(original, 3, 2);
        const Pixel expected { ToByte(in[0] / 255.0f * opacities[layer]), ToByte(in[1] / 255.0f * opacities[layer]),
            ToByte(in[2] / 255.0f * opacities[layer]), ToByte(in[3] / 255.0f * opacities[layer]) };
        EXPECT_TRUE(NearPixel(At(drawn, 3, 2), expected)) << "layer " << layer;
    }
}
