// The GL command buffer: what recording keeps, and real draws and dispatches with the baked test
// shaders on llvmpipe, read back and compared with values computed here.
#include "CQelOglBuffer.h"
#include "CQelOglCommandBuffer_p.h"
#include "CQelOglTexture.h"
#include "CQelSampler.h"
#include "OglDrawTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CQelOglCommandBufferTest = OglDrawTest;

// One draw of the quad over the whole square target with the pipeline and its bindings.
void DrawQuad(CQelContext& context, CQelGraphicsRenderTarget* target, CQelGraphicsPipelineState* pipeline,
    CQelShaderResourceBindings* bindings, CQelBuffer* quad, int size)
{
    // The target, pipeline, bindings and quad come in as raw pointers, so the caller has to keep
    // them alive until Commit below has consumed the recorded commands. The command buffer itself
    // is new for each call and is dropped when the function returns, so no state carries over from
    // one draw to the next.
    CVxRefPtr<CQelCommandBuffer> commands(context.CreateCommandBuffer());
    commands->BeginGraphicsPass(target, 0);
    commands->SetGraphicsPipelineState(pipeline);
    commands->SetShaderResourceBindings(bindings);
    const SQelVertexBufferEntry vertexEntry { quad, 0 };
    commands->SetVertexBuffers(&vertexEntry, 1, nullptr, 0, false);
    // The values are x, y, width, height and the depth range. Covering the whole target makes the
    // result independent of which edge the rows are counted from.
    const float viewport[6] = { 0, 0, float(size), float(size), 0, 1 };
    commands->SetViewport(viewport);
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();
}

} // namespace

// Looks at the recorded list instead of at pixels: the test casts to the GL class and reads its
// commands between recording and Commit. The size of 300 by 200 is deliberately not square, so
// mixing up width and height while turning rows over would show in the expected numbers.
TEST_F(CQelOglCommandBufferTest, RecordingSkipsRepeatedPipelinesAndTurnsRowsUpsideDown)
{
    const auto texture = MakeTarget({ 300, 200 });
    const auto target = ClearingTarget(texture.get(), { 0, 0, 0, 0 });
    const auto pipeline = MakePipeline("QelTestSolid.vert.zvc", "QelTestSolid.frag.zvc", PositionsOnly(), {});
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    auto* ogl = static_cast<CQelOglCommandBuffer*>(commands.get());
    commands->BeginGraphicsPass(target.get(), 0);
    commands->SetGraphicsPipelineState(pipeline.get());
    // The second, identical call must leave no record of its own; the list of kinds below holds a
    // single graphics pipeline entry.
    commands->SetGraphicsPipelineState(pipeline.get());
    // Callers count y from the top while GL counts from the bottom, so the recorded y is target
    // height - y - height. Here that is 200 - 0 - 50 = 150.
    const float viewport[6] = { 0, 0, 100, 50, 0, 1 };
    commands->SetViewport(viewport);
    // The scissor is turned over in the same way: 200 - 20 - 40 = 140. A y other than 0 makes sure
    // that the offset takes part in the sum.
    const std::int32_t scissor[4] = { 10, 20, 30, 40 };
    commands->SetScissor(scissor);

    // A reference to the live list, not a copy, so it also shows the commands recorded further
    // down and must not be read as a snapshot.
    const std::vector<SQelOglCommand>& records = ogl->GetCommands();
    std::vector<std::int32_t> kinds;
    for (const SQelOglCommand& record : records)
        kinds.push_back(record.kind);
    EXPECT_EQ(kinds,
        (std::vector<std::int32_t> { QelOglCommandBeginPass, QelOglCommandClear, QelOglCommandGraphicsPipeline,
            QelOglCommandViewport, QelOglCommandScissor }));
    // BeginGraphicsPass recorded this clear by itself, right after the pass record, because the
    // target asks for clearing. Only the colour bit is expected in the mask.
    EXPECT_EQ(records[1].clear.mask, GLbitfield(GL_COLOR_BUFFER_BIT));
    EXPECT_EQ(records[3].viewport.y, 150.0f);
    EXPECT_EQ(records[4].scissor.y, 140);

    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(QelBufferVertex, QelMemoryStatic, 64));
    // One vertex buffer record holds at most four entries. Of the six passed here the first four
    // count, the rest are dropped with a warning, and the record is still written.
    std::vector<SQelVertexBufferEntry> six(6, { buffer.get(), 0 });
    const std::string output = debugOutputOf([&] { commands->SetVertexBuffers(six.data(), 6, nullptr, 0, false); });
    EXPECT_NE(output.find("Too much vertex buffers!"), std::string::npos) << output;
    EXPECT_EQ(records.back().vertexBuffers.count, 4u);
    commands->EndGraphicsPass();
    commands->Commit();
    // Commit leaves the list empty, so the same command buffer can start recording again from
    // nothing.
    EXPECT_TRUE(ogl->GetCommands().empty());
}

// Draws into only a part of the target, so one image proves the blending, the clear colour and the
// placement of the viewport. Blue is the clear colour and red the source, which keeps their shares
// apart in separate channels.
TEST_F(CQelOglCommandBufferTest, ADrawBlendsOverTheClearColourInsideTheViewport)
{
    constexpr int kSize = 8;
    const auto texture = MakeTarget({ kSize, kSize });
    const auto target = ClearingTarget(texture.get(), { 0, 0, 1, 1 });
    SQelVertexLayout layout;
    // The stride of 24 bytes is one interleaved vertex: two position floats and four colour
    // floats, 6 * 4 bytes. The colour attribute therefore starts at byte 8, behind the position.
    // The loop that fills the vertices has to keep this layout.
    const SQelVertexBinding binding { 24, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 3, 8, 0, 1, -1 } };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    SQelBlendState blend;
    blend.enable = true;
    const auto pipeline = MakePipeline("QelTestSolid.vert.zvc", "QelTestSolid.frag.zvc", layout, blend);

    const float red[4] = { 1, 0, 0, 1 };
    std::vector<float> vertices;
    for (int corner = 0; corner < 4; ++corner) {
        vertices.insert(vertices.end(), { kFullQuad[corner * 2], kFullQuad[corner * 2 + 1] });
        vertices.insert(vertices.end(), std::begin(red), std::end(red));
    }
    const auto vertexBuffer
        = MakeBuffer(QelBufferVertex, vertices.data(), std::int32_t(vertices.size() * sizeof(float)));
    // The uniform scales the red vertex colour to (0.5, 0, 0, 0.5), which is already
    // premultiplied: the colour is scaled together with its alpha.
    const float scale[4] = { 0.5f, 0.5f, 0.5f, 0.5f };
    const auto uniforms = MakeBuffer(QelBufferUniform, scale, sizeof(scale));
    const SQelResourceBinding entry = SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, uniforms.get());
    CVxRefPtr<CQelShaderResourceBindings> bindings(context->CreateShaderResourceBindings(&entry, &entry + 1));
    ASSERT_TRUE(bindings->IsValid());

    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    commands->BeginGraphicsPass(target.get(), 0);
    commands->SetGraphicsPipelineState(pipeline.get());
    commands->SetShaderResourceBindings(bindings.get());
    const SQelVertexBufferEntry vertexEntry { vertexBuffer.get(), 0 };
    commands->SetVertexBuffers(&vertexEntry, 1, nullptr, 0, false);
    // The upper left quarter, two rows high, in rows counted from the top.
    const float viewport[6] = { 0, 0, kSize / 2, 2, 0, 1 };
    commands->SetViewport(viewport);
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();
    // Drawing marks the texture as flipped, since GL rendered its rows bottom-up. Later downloads
    // depend on this mark to find the right rows.
    EXPECT_EQ(texture->IsFlipped(), 1);

    // Premultiplied source over the destination: source + destination * (1 - source alpha).
    const Pixel blended { ToByte(0.5f), 0, ToByte(0.5f), 255 };
    const Pixel clear { 0, 0, 255, 255 };
    const std::vector<Pixel> pixels = Download(texture.get());
    for (int glRow = 0; glRow < kSize; ++glRow) {
        for (int column = 0; column < kSize; ++column) {
            // Download returns rows in GL order, so GL row 7 is row 0 from the top. Only rows 0
            // and 1 in columns 0 to 3 lie inside the viewport.
            const int row = kSize - 1 - glRow;
            const Pixel& expected = row < 2 && column < kSize / 2 ? blended : clear;
            EXPECT_TRUE(NearPixel(pixels[std::size_t(glRow * kSize + column)], expected))
                << "row " << row << " column " << column;
        }
    }
    // Rows 0 and 1 of a drawn texture are GL rows 6 and 7.
    std::vector<unsigned char> top(kSize * 2 * 4);
    // Unlike the Download helper, this call counts rows from the top and has to turn them over for
    // a flipped texture. The stride is 32 bytes, so the two rows fill the 64 bytes of the buffer
    // exactly.
    ASSERT_TRUE(context->DownloadTextureImage(texture.get(), top.data(), kSize * 4, 0, 0, kSize, 2, 0, 0));
    EXPECT_TRUE(NearPixel({ top[0], top[1], top[2], top[3] }, blended));
    // Bytes 28 to 31 are column 7 of the first row, which is to the right of the viewport and so
    // still has the clear colour.
    EXPECT_TRUE(NearPixel({ top[kSize * 4 - 4], top[kSize * 4 - 3], top[kSize * 4 - 2], top[kSize * 4 - 1] }, clear));
}

// Copies a texture onto a target of equal size. With nearest filtering each pixel centre falls on
// one texel centre, so the bytes can be compared exactly, without a tolerance.
TEST_F(CQelOglCommandBufferTest, ASampledTextureIsDrawnThroughItsUnitAndSampler)
{
    constexpr int kSize = 4;
    const auto source = MakeTarget({ kSize, kSize }, 0);
    std::vector<unsigned char> image(kSize * kSize * 4);
    // The 64 bytes run from 1 to 190 in steps of 3 and never wrap, so no two are equal. A swapped
    // channel, row or column would change the result.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<unsigned char>(i * 3 + 1);
    ASSERT_TRUE(context->UploadTextureImage(source.get(), image.data(), kSize * 4, 0, 0, kSize, kSize, 0, 0));
    const auto texture = MakeTarget({ kSize, kSize });
    const auto target = ClearingTarget(texture.get(), { 0, 0, 0, 0 });
    const auto pipeline = MakePipeline("QelTestCopy.vert.zvc", "QelTestCopy.frag.zvc", PositionsOnly(), {});
    const auto quad = MakeBuffer(QelBufferVertex, kFullQuad, sizeof(kFullQuad));
    CVxRefPtr<CQelSampler> sampler(context->GetSampler(0, QelFilterNearest, 0, QelMipNone, 0, 0, 0, 0));
    // The binding is 1 and not 0, so a sampler left at its default unit 0 would not read this
    // texture.
    const SQelResourceBinding entry
        = SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source.get(), sampler.get());
    CVxRefPtr<CQelShaderResourceBindings> bindings(context->CreateShaderResourceBindings(&entry, &entry + 1));
    DrawQuad(*context, target.get(), pipeline.get(), bindings.get(), quad.get(), kSize);

    // The uploaded rows are stored top-down and drawn rows bottom-up: both read back in GL order.
    const std::vector<Pixel> pixels = Download(texture.get());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Pixel expected { image[i * 4], image[i * 4 + 1], image[i * 4 + 2], image[i * 4 + 3] };
        EXPECT_EQ(pixels[i], expected) << i;
    }
}

// Old dialects carry no binding qualifiers, so stages that differ only in their sampler's binding
// compile to the same source; each must still read the texture bound at its own binding.
TEST_F(CQelOglCommandBufferTest, StagesThatDifferOnlyInTheirSamplersBindingEachReadTheirOwnTexture)
{
    // Each source is filled with a single value, so orientation plays no part here: any wrong
    // pixel means that the wrong texture, or none, was read.
    constexpr int kSize = 4;
    const auto quad = MakeBuffer(QelBufferVertex, kFullQuad, sizeof(kFullQuad));
    CVxRefPtr<CQelSampler> sampler(context->GetSampler(0, QelFilterNearest, 0, QelMipNone, 0, 0, 0, 0));
    const struct {
        const char* fragment;
        std::int32_t binding;
        unsigned char value;
    } draws[] = { { "QelTestCopyAtZero.frag.zvc", 0, 60 }, { "QelTestCopy.frag.zvc", 1, 200 } };
    // Both pipelines live at once, as a shared program outlives the effects that draw beside it.
    std::vector<CVxRefPtr<CQelGraphicsPipelineState>> pipelines;
    for (const auto& draw : draws)
        pipelines.push_back(MakePipeline("QelTestCopy.vert.zvc", draw.fragment, PositionsOnly(), {}));
    // Index d pairs each pipeline with its own binding and value. Only the texture for the current
    // draw is in the new bindings, at 0 for the first draw and at 1 for the second.
    for (std::size_t d = 0; d < std::size(draws); ++d) {
        const auto& draw = draws[d];
        const auto source = MakeTarget({ kSize, kSize }, 0);
        const std::vector<unsigned char> image(kSize * kSize * 4, draw.value);
        ASSERT_TRUE(context->UploadTextureImage(source.get(), image.data(), kSize * 4, 0, 0, kSize, kSize, 0, 0));
        const auto texture = MakeTarget({ kSize, kSize });
        const auto target = ClearingTarget(texture.get(), { 0, 0, 0, 0 });
        const SQelResourceBinding entry
            = SQelResourceBinding::SampledTexture(draw.binding, QelStageMaskFragment, source.get(), sampler.get());
        CVxRefPtr<CQelShaderResourceBindings> bindings(context->CreateShaderResourceBindings(&entry, &entry + 1));
        DrawQuad(*context, target.get(), pipelines[d].get(), bindings.get(), quad.get(), kSize);

        const std::vector<Pixel> pixels = Download(texture.get());
        const Pixel expected { draw.value, draw.value, draw.value, draw.value };
        for (std::size_t i = 0; i < pixels.size(); ++i)
            EXPECT_EQ(pixels[i], expected) << draw.fragment << " pixel " << i;
    }
}

// A single work group has to fill the whole 16 by 8 image, since the last loop checks every pixel.
// The shader reads a storage buffer and a uniform buffer, so all three kinds of compute binding
// used here take part in the result.
TEST_F(CQelOglCommandBufferTest, AComputeDispatchWritesAnImageThatADownloadSeesAfterItsBarrier)
{
    if (!context->IsFeatureSupported(QelFeatureComputeShaders))
        GTEST_SKIP() << "no compute shaders";
    const auto image = MakeTarget({ 16, 8 }, QelTextureImageLoad | QelTextureImageStore);
    ASSERT_TRUE(image->IsValid());
    const float palette[4] = { 0.5f, 1, 1, 1 };
    const auto colors = MakeBuffer(QelBufferStorage, palette, sizeof(palette));
    const float fill[4] = { 1, 0.5f, 0.25f, 1 };
    const auto uniforms = MakeBuffer(QelBufferUniform, fill, sizeof(fill));
    SQelComputePipelineDesc desc;
    desc.stage = LoadQelShaderStage(CVxString(":/shaders/QelTestFill.comp.zvc"), QelSlotCompute, 0);
    CVxRefPtr<CQelComputePipelineState> pipeline(context->CreateComputePipelineState(&desc));
    ASSERT_TRUE(pipeline->IsValid());
    // The slots 0, 1 and 2 and the access kinds have to agree with what the baked shader declares.
    const SQelResourceBinding entries[] = {
        SQelResourceBinding::StorageImage(QelBindingWriteOnlyImage, 0, QelStageMaskCompute, image.get(), 0),
        SQelResourceBinding::StorageBuffer(QelBindingReadOnlyStorageBuffer, 1, QelStageMaskCompute, colors.get()),
        SQelResourceBinding::UniformBuffer(2, QelStageMaskCompute, uniforms.get()),
    };
    CVxRefPtr<CQelShaderResourceBindings> bindings(
        context->CreateShaderResourceBindings(std::begin(entries), std::end(entries)));
    ASSERT_TRUE(bindings->IsValid());

    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    commands->BeginComputePass(0);
    commands->SetComputePipelineState(pipeline.get());
    commands->SetShaderResourceBindings(bindings.get());
    commands->DispatchCompute(1, 1, 1);
    commands->EndComputePass();
    commands->Commit();
    // Image stores do not turn rows over the way drawing does, so the texture stays unflipped.
    EXPECT_EQ(image->IsFlipped(), 0);
    // The image stays marked as incoherent after the dispatch, because GL does not make shader
    // image writes visible to later reads without a memory barrier. The download issues the
    // barrier it needs and takes the mark away, as the second check shows.
    EXPECT_TRUE(context->IsIncoherentResource(image.get()));

    const std::vector<Pixel> pixels = Download(image.get());
    EXPECT_FALSE(context->IsIncoherentResource(image.get()));
    // This is the fill colour times the palette entry: 1 * 0.5, 0.5 * 1, 0.25 * 1 and 1 * 1.
    const Pixel expected { ToByte(0.5f), ToByte(0.5f), ToByte(0.25f), 255 };
    for (std::size_t i = 0; i < pixels.size(); ++i)
        EXPECT_TRUE(NearPixel(pixels[i], expected)) << i;
}

// Clears and copies run inside a blit pass, with no pipeline or render target. Their order
// matters: the red clear has to come after the full green one, and the copy after both.
TEST_F(CQelOglCommandBufferTest, ClearsAndCopiesWorkOnTextureRegions)
{
    const auto texture = MakeTarget({ 4, 4 });
    const auto copy = MakeTarget({ 4, 4 });
    const float green[4] = { 0, 1, 0, 1 };
    const float red[4] = { 1, 0, 0, 1 };
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    commands->BeginBlitPass(0);
    // A width and height of 0 stand for the whole texture, not for an empty region.
    commands->ClearTexture(texture.get(), green, 0, 0, 0, 0, 0, 0);
    // The top row only.
    commands->ClearTexture(texture.get(), red, 0, 0, 4, 1, 0, 0);
    commands->CopyTexture(texture.get(), 0, 0, 0, 0, 4, 4, copy.get(), 0, 0, 0, 0);
    commands->EndBlitPass();
    commands->Commit();

    const std::vector<Pixel> pixels = Download(copy.get());
    for (int glRow = 0; glRow < 4; ++glRow) {
        // Region rows count from the top, so the red row 0 appears as GL row 3. The values 0 and 1
        // convert to exactly 0 and 255, which allows an exact comparison.
        const Pixel expected = glRow == 3 ? Pixel { 255, 0, 0, 255 } : Pixel { 0, 255, 0, 255 };
        EXPECT_EQ(pixels[std::size_t(glRow * 4)], expected) << glRow;
    }
}
