// Draws through the GL command buffer that reach past one vertex buffer and one colour texture:
// indices, depth and stencil, multisampling, constant attributes, member uniforms and the
// barrier between compute writes and vertex input. Pixels are read back and compared with values
// computed here.
#include "CGLCallLog.h"
#include "CQelOglCommandBuffer_p.h"
#include "CQelOglGraphicsPipelineState.h"
#include "OglDrawTest.h"
#include "SQelOglProgram.h"
#include "SQelShaderVariables.h"
#include "TestShaderVariants.h"
#include "TestShaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::array<float, 4> kRed { 1, 0, 0, 1 };
const std::array<float, 4> kGreen { 0, 1, 0, 1 };
const std::array<float, 4> kBlue { 0, 0, 1, 1 };
const std::array<float, 4> kBlack { 0, 0, 0, 1 };

// The strip corners of a rectangle in clip space at the depth, each followed by the colour.
void appendQuad(std::vector<float>& vertices, float left, float right, float depth, std::array<float, 4> color)
{
    const float corners[4][2] = { { left, 1 }, { left, -1 }, { right, 1 }, { right, -1 } };
    for (const auto& corner : corners) {
        vertices.insert(vertices.end(), { corner[0], corner[1], depth });
        vertices.insert(vertices.end(), color.begin(), color.end());
    }
}

// A stage of one hand-written GLSL 150 variant with its interface.
SQelShaderStage handWritten(std::int32_t slot, std::int16_t code, std::string source, SShaderInterface interface)
{
    return { slot, ShaderWithVariants(code, { GlslVariant(150, false, std::move(source)) }, std::move(interface)), 0 };
}

SQelShaderBlockVariable blockMember(
    const char* name, std::int32_t type, std::int32_t offset, std::int32_t size, std::int32_t elements = 0)
{
    SQelShaderBlockVariable variable;
    variable.name = name;
    variable.type = type;
    variable.offset = offset;
    variable.size = size;
    if (elements > 0)
        variable.arrayDims = { elements };
    return variable;
}

class CQelOglDrawTest : public OglDrawTest {
protected:
    static constexpr int kSize = 8;

    void SetUp() override
    {
        OglDrawTest::SetUp();
        const float ones[4] = { 1, 1, 1, 1 };
        m_unitScale = MakeBuffer(QelBufferUniform, ones, sizeof(ones));
        m_scaleBindings = UniformBindings(m_unitScale.get());
    }
    void TearDown() override
    {
        m_scaleBindings.reset();
        m_unitScale.reset();
        OglDrawTest::TearDown();
    }

    CVxRefPtr<CQelBuffer> VertexBuffer(const std::vector<float>& vertices)
    {
        return MakeBuffer(QelBufferVertex, vertices.data(), std::int32_t(vertices.size() * sizeof(float)));
    }
    void Bind(CQelCommandBuffer& commands, CQelBuffer* vertices, CQelBuffer* indices = nullptr,
        std::uint32_t indexOffset = 0, bool indices32Bit = false)
    {
        const SQelVertexBufferEntry entry { vertices, 0 };
        commands.SetVertexBuffers(&entry, 1, indices, indexOffset, indices32Bit);
    }
    // A command buffer inside a pass of the target with the pipeline, its bindings and the viewport
    // of the whole target set.
    CVxRefPtr<CQelCommandBuffer> BeginPass(
        CQelGraphicsRenderTarget* target, CQelGraphicsPipelineState* pipeline, CQelShaderResourceBindings* bindings)
    {
        CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        commands->BeginGraphicsPass(target, 0);
        commands->SetGraphicsPipelineState(pipeline);
        commands->SetShaderResourceBindings(bindings);
        FullViewport(*commands);
        return commands;
    }
    static void FullViewport(CQelCommandBuffer& commands)
    {
        const float viewport[6] = { 0, 0, kSize, kSize, 0, 1 };
        commands.SetViewport(viewport);
    }
    // A target texture cleared to the colour.
    CVxRefPtr<CQelTexture> FilledTarget(SQelSize size, const std::array<float, 4>& color)
    {
        CVxRefPtr<CQelTexture> texture = MakeTarget(size);
        CVxRefPtr<CQelCommandBuffer> clearing(context->CreateCommandBuffer());
        clearing->BeginBlitPass(0);
        clearing->ClearTexture(texture.get(), color.data(), 0, 0, 0, 0, 0, 0);
        clearing->EndBlitPass();
        clearing->Commit();
        return texture;
    }
    // The pixel at the column in the middle row.
    static Pixel MiddleRow(const std::vector<Pixel>& pixels, int column)
    {
        return pixels[std::size_t((kSize / 2) * kSize + column)];
    }

    CVxRefPtr<CQelBuffer> m_unitScale;
    CVxRefPtr<CQelShaderResourceBindings> m_scaleBindings;
};

} // namespace

TEST_F(CQelOglDrawTest, IndexedDrawsFindTheirVerticesByIndexTypeOffsetsAndBaseVertex)
{
    // Vertices 0 to 3 paint the left half red, 4 to 7 the right half green.
    std::vector<float> vertices;
    appendQuad(vertices, -1, 0, 0, kRed);
    appendQuad(vertices, 0, 1, 0, kGreen);
    const auto vertexBuffer = VertexBuffer(vertices);
    const std::uint16_t shortIndices[] = { 0, 1, 2, 3, 4, 5, 6, 7 };
    const std::uint32_t intIndices[] = { 0, 1, 2, 3, 4, 5, 6, 7 };
    const auto shorts = MakeBuffer(QelBufferIndex, shortIndices, sizeof(shortIndices));
    const auto ints = MakeBuffer(QelBufferIndex, intIndices, sizeof(intIndices));
    if (!context->IsFeatureSupported(QelFeatureBaseVertex))
        GTEST_SKIP() << "no base-vertex draws";
    const auto pipeline
        = MakePipeline(PipelineDesc("QelTestDepth.vert.zvc", "QelTestSolid.frag.zvc", PositionsAndColors(3)));

    struct SCase {
        const char* name;
        bool indices32Bit;
        std::uint32_t indexOffset;
        std::uint32_t firstIndex;
        std::int32_t vertexOffset;
        std::uint32_t instances;
        bool right;
    };
    const SCase cases[] = {
        { "16-bit", false, 0, 0, 0, 1, false },
        { "first index", false, 0, 4, 0, 1, true },
        { "index buffer offset", false, 8, 0, 0, 1, true },
        { "base vertex", false, 0, 0, 4, 1, true },
        { "32-bit with offset", true, 16, 0, 0, 1, true },
        { "32-bit first index", true, 0, 4, 0, 1, true },
        { "instanced base vertex", true, 0, 0, 4, 2, true },
        { "instanced", false, 0, 0, 0, 3, false },
    };
    for (const SCase& test : cases) {
        const auto texture = MakeTarget({ kSize, kSize });
        const auto target = ClearingTarget(texture.get(), kBlack);
        const auto commands = BeginPass(target.get(), pipeline.get(), m_scaleBindings.get());
        Bind(*commands, vertexBuffer.get(), test.indices32Bit ? ints.get() : shorts.get(), test.indexOffset,
            test.indices32Bit);
        commands->DrawIndexed(4, test.firstIndex, test.vertexOffset, test.instances, 0);
        commands->EndGraphicsPass();
        commands->Commit();

        const std::vector<Pixel> pixels = Download(texture.get());
        const Pixel drawn = ToPixel(test.right ? kGreen : kRed);
        const Pixel clear = ToPixel(kBlack);
        EXPECT_EQ(MiddleRow(pixels, 1), test.right ? clear : drawn) << test.name;
        EXPECT_EQ(MiddleRow(pixels, kSize - 2), test.right ? drawn : clear) << test.name;
    }
    EXPECT_EQ(gl().glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CQelOglDrawTest, AnIndexedDrawWithoutAnIndexBufferWarnsAndDrawsNothing)
{
    std::vector<float> vertices;
    appendQuad(vertices, -1, 1, 0, kRed);
    const auto vertexBuffer = VertexBuffer(vertices);
    const auto pipeline
        = MakePipeline(PipelineDesc("QelTestDepth.vert.zvc", "QelTestSolid.frag.zvc", PositionsAndColors(3)));
    const auto texture = MakeTarget({ kSize, kSize });
    const auto target = ClearingTarget(texture.get(), kBlack);
    const auto commands = BeginPass(target.get(), pipeline.get(), m_scaleBindings.get());
    Bind(*commands, vertexBuffer.get());
    commands->DrawIndexed(4, 0, 0, 1, 0);
    commands->EndGraphicsPass();
    const std::string output = debugOutputOf([&] { commands->Commit(); });
    EXPECT_NE(output.find("No attached index buffer!"), std::string::npos) << output;
    EXPECT_EQ(MiddleRow(Download(texture.get()), 3), ToPixel(kBlack));
}

TEST_F(CQelOglDrawTest, TheDepthTestKeepsTheNearestQuadWhateverTheOrder)
{
    std::vector<float> vertices;
    appendQuad(vertices, -1, 1, 0.5f, kRed); // far, everywhere
    appendQuad(vertices, -1, 0, 0, kBlue); // nearer, left half
    appendQuad(vertices, -1, 1, 0.25f, kGreen); // between the two, everywhere
    const auto vertexBuffer = VertexBuffer(vertices);
    CVxRefPtr<CQelRenderBuffer> depth(
        context->CreateRenderBuffer(QelRenderBufferDepthStencil, QelFormatDepth24Stencil8, { kSize, kSize }, 1, 0));
    ASSERT_TRUE(depth->IsValid());

    for (const bool depthTest : { true, false }) {
        SQelGraphicsPipelineDesc desc
            = PipelineDesc("QelTestDepth.vert.zvc", "QelTestSolid.frag.zvc", PositionsAndColors(3), depth->GetFormat());
        desc.depthTest = depthTest;
        const auto pipeline = MakePipeline(desc);
        const auto texture = MakeTarget({ kSize, kSize });
        const auto target = ClearingTarget(SQelColorAttachment(texture.get()), kBlack, depth.get());
        const auto commands = BeginPass(target.get(), pipeline.get(), m_scaleBindings.get());
        Bind(*commands, vertexBuffer.get());
        for (std::uint32_t quad = 0; quad < 3; ++quad)
            commands->Draw(4, quad * 4, 1, 0);
        commands->EndGraphicsPass();
        commands->Commit();

        const std::vector<Pixel> pixels = Download(texture.get());
        EXPECT_EQ(MiddleRow(pixels, 1), ToPixel(depthTest ? kBlue : kGreen)) << depthTest;
        EXPECT_EQ(MiddleRow(pixels, kSize - 2), ToPixel(kGreen)) << depthTest;
    }
}

TEST_F(CQelOglDrawTest, PolygonOffsetIsOnlyUsedForABiasOrANoticeableSlope)
{
    CVxRefPtr<CQelRenderBuffer> depth(
        context->CreateRenderBuffer(QelRenderBufferDepthStencil, QelFormatDepth24Stencil8, { kSize, kSize }, 1, 0));
    struct SCase {
        std::int32_t bias;
        float slope;
        const char* offset; // the glPolygonOffset call, or null when the offset stays off
    };
    const SCase cases[] = {
        { 0, 0.000005f, nullptr },
        { 0, -0.000005f, nullptr },
        { 0, 0.00002f, "glPolygonOffset(2e-05,0)" },
        { 0, -0.00002f, "glPolygonOffset(-2e-05,0)" },
        { 3, 0, "glPolygonOffset(0,3)" },
    };
    for (const SCase& test : cases) {
        SQelGraphicsPipelineDesc desc
            = PipelineDesc("QelTestDepth.vert.zvc", "QelTestSolid.frag.zvc", PositionsAndColors(3), depth->GetFormat());
        desc.depthTest = true;
        desc.depthBias = test.bias;
        desc.slopeScaledDepthBias = test.slope;
        const auto pipeline = MakePipeline(desc);
        const auto texture = MakeTarget({ kSize, kSize });
        const auto target = ClearingTarget(SQelColorAttachment(texture.get()), kBlack, depth.get());
        const auto commands = BeginPass(target.get(), pipeline.get(), m_scaleBindings.get());
        commands->EndGraphicsPass();
        CGLCallLog log(gl());
        VX_WATCH_GL(log, glEnable);
        VX_WATCH_GL(log, glPolygonOffset);
        commands->Commit();
        const std::vector<std::string> calls = log.Take();
        const bool enabled = std::find(calls.begin(), calls.end(), "glEnable(0x8037)") != calls.end();
        EXPECT_EQ(enabled, test.offset != nullptr) << test.bias << " " << test.slope;
        if (test.offset) {
            EXPECT_NE(std::find(calls.begin(), calls.end(), test.offset), calls.end()) << test.offset;
        }
        // The next case starts from GL's defaults, the offset off.
        context->ResetTrackedState(true);
    }
}

TEST_F(CQelOglDrawTest, AStencilWrittenByOneDrawMasksTheNext)
{
    std::vector<float> vertices;
    appendQuad(vertices, -1, 0, 0, kRed);
    appendQuad(vertices, -1, 1, 0, kGreen);
    const auto vertexBuffer = VertexBuffer(vertices);
    CVxRefPtr<CQelRenderBuffer> stencil(
        context->CreateRenderBuffer(QelRenderBufferDepthStencil, QelFormatDepth24Stencil8, { kSize, kSize }, 1, 0));
    ASSERT_TRUE(stencil->IsValid());

    // The first draw writes reference 1 into the left half and no colour.
    SQelGraphicsPipelineDesc marking
        = PipelineDesc("QelTestDepth.vert.zvc", "QelTestSolid.frag.zvc", PositionsAndColors(3), stencil->GetFormat());
    marking.stencilTest = true;
    marking.stencilReference = 1;
    marking.firstStencilFace.passOperation = QelStencilReplace;
    marking.secondStencilFace.passOperation = QelStencilReplace;
    marking.SetColorWriteMask(0, 0);
    const auto marker = MakePipeline(marking);
    // The second passes where the stencil equals the reference set while recording.
    SQelGraphicsPipelineDesc testing = marking;
    testing.SetColorWriteMask(0, 0xF);
    testing.stencilReference = 0;
    testing.dynamicStencilReference = true;
    testing.firstStencilFace = { 2, QelStencilKeep, QelStencilKeep, QelStencilKeep };
    testing.secondStencilFace = testing.firstStencilFace;
    const auto masked = MakePipeline(testing);

    for (const std::int32_t reference : { 1, 0 }) {
        const auto texture = MakeTarget({ kSize, kSize });
        const auto target = ClearingTarget(SQelColorAttachment(texture.get()), kBlack, stencil.get());
        const auto commands = BeginPass(target.get(), marker.get(), m_scaleBindings.get());
        Bind(*commands, vertexBuffer.get());
        commands->Draw(4, 0, 1, 0);
        commands->SetGraphicsPipelineState(masked.get());
        commands->SetStencilReference(reference);
        commands->SetShaderResourceBindings(m_scaleBindings.get());
        Bind(*commands, vertexBuffer.get());
        commands->Draw(4, 4, 1, 0);
        commands->EndGraphicsPass();
        commands->Commit();

        const std::vector<Pixel> pixels = Download(texture.get());
        // Reference 1 passes where the first draw replaced the cleared 0, reference 0 elsewhere.
        EXPECT_EQ(MiddleRow(pixels, 1), ToPixel(reference == 1 ? kGreen : kBlack)) << reference;
        EXPECT_EQ(MiddleRow(pixels, kSize - 2), ToPixel(reference == 1 ? kBlack : kGreen)) << reference;
    }
}

TEST_F(CQelOglDrawTest, AMultisampledAttachmentIsResolvedWithPartlyCoveredEdges)
{
    const std::int32_t samples = 4;
    std::vector<float> vertices;
    // The lower left triangle; its edge runs through the centres of the pixels on the diagonal.
    const float corners[3][2] = { { -1, 1 }, { -1, -1 }, { 1, -1 } };
    for (const auto& corner : corners) {
        vertices.insert(vertices.end(), { corner[0], corner[1], 0 });
        vertices.insert(vertices.end(), { 1, 1, 1, 1 });
    }
    const auto vertexBuffer = VertexBuffer(vertices);
    SQelGraphicsPipelineDesc desc
        = PipelineDesc("QelTestDepth.vert.zvc", "QelTestSolid.frag.zvc", PositionsAndColors(3));
    desc.sampleCount = samples;
    const auto pipeline = MakePipeline(desc);

    for (const bool renderBuffer : { true, false }) {
        CVxRefPtr<CQelRenderBuffer> buffer;
        CVxRefPtr<CQelTexture> texture;
        if (renderBuffer)
            buffer.reset(
                context->CreateRenderBuffer(QelRenderBufferColor, QelFormatRGBA8, { kSize, kSize }, samples, 0));
        else
            texture.reset(context->CreateTexture(QelFormatRGBA8, { kSize, kSize }, samples, QelTextureRenderTarget));
        SQelColorAttachment attachment
            = renderBuffer ? SQelColorAttachment(buffer.get()) : SQelColorAttachment(texture.get());
        ASSERT_TRUE(renderBuffer ? buffer->IsValid() : texture->IsValid());
        const auto resolved = MakeTarget({ kSize, kSize });
        attachment.SetResolveTexture(resolved.get());
        const auto target = ClearingTarget(attachment, kBlack);
        const auto commands = BeginPass(target.get(), pipeline.get(), m_scaleBindings.get());
        Bind(*commands, vertexBuffer.get());
        commands->Draw(3, 0, 1, 0);
        commands->EndGraphicsPass();
        std::vector<Pixel> pixels;
        // Silent: the download would report the GL errors that the pass left.
        const std::string output = debugOutputOf([&] {
            commands->Commit();
            pixels = Download(resolved.get());
        });
        EXPECT_EQ(output, "") << renderBuffer;
        for (int glRow = 0; glRow < kSize; ++glRow) {
            for (int column = 0; column < kSize; ++column) {
                const int red = pixels[std::size_t(glRow * kSize + column)][0];
                const int diagonal = column + glRow - (kSize - 1);
                if (diagonal < 0)
                    EXPECT_EQ(red, 255) << renderBuffer << " row " << glRow << " column " << column;
                else if (diagonal > 0)
                    EXPECT_EQ(red, 0) << renderBuffer << " row " << glRow << " column " << column;
                else
                    EXPECT_TRUE(red > 32 && red < 224) << renderBuffer << " column " << column << ": " << red;
            }
        }
    }
    EXPECT_EQ(gl().glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CQelOglDrawTest, AResolveIntoATallerTextureFillsItsTopRows)
{
    // Red over the upper half of the attachment, green over the lower.
    std::vector<float> vertices;
    for (const float top : { 1.0f, 0.0f }) {
        const std::array<float, 4> color = top > 0 ? kRed : kGreen;
        for (const float y : { top, top - 1 }) {
            for (const float x : { -1.0f, 1.0f }) {
                vertices.insert(vertices.end(), { x, y, 0 });
                vertices.insert(vertices.end(), color.begin(), color.end());
            }
        }
    }
    const auto vertexBuffer = VertexBuffer(vertices);
    SQelGraphicsPipelineDesc desc
        = PipelineDesc("QelTestDepth.vert.zvc", "QelTestSolid.frag.zvc", PositionsAndColors(3));
    desc.sampleCount = 4;
    const auto pipeline = MakePipeline(desc);
    CVxRefPtr<CQelRenderBuffer> buffer(
        context->CreateRenderBuffer(QelRenderBufferColor, QelFormatRGBA8, { kSize, kSize }, 4, 0));
    const auto resolved = FilledTarget({ kSize, kSize * 2 }, kBlue);
    SQelColorAttachment attachment(buffer.get());
    attachment.SetResolveTexture(resolved.get());
    const auto target = ClearingTarget(attachment, kBlack);
    const auto commands = BeginPass(target.get(), pipeline.get(), m_scaleBindings.get());
    Bind(*commands, vertexBuffer.get());
    commands->Draw(4, 0, 1, 0);
    commands->Draw(4, 4, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();

    // The top rows of the resolve texture hold red, then green; the rest is untouched. A drawn
    // texture reads back in GL order, from the bottom.
    const std::vector<Pixel> pixels = Download(resolved.get());
    for (int glRow = 0; glRow < kSize * 2; ++glRow) {
        const int row = kSize * 2 - 1 - glRow;
        const std::array<float, 4> expected = row < kSize / 2 ? kRed : row < kSize ? kGreen : kBlue;
        EXPECT_EQ(pixels[std::size_t(glRow * kSize + 1)], ToPixel(expected)) << "row " << row;
    }
}

TEST_F(CQelOglDrawTest, AResolveAfterAScissoredDrawCopiesTheWholeAttachment)
{
    std::vector<float> vertices;
    appendQuad(vertices, -1, 1, 0, kRed);
    const auto vertexBuffer = VertexBuffer(vertices);
    SQelGraphicsPipelineDesc desc
        = PipelineDesc("QelTestDepth.vert.zvc", "QelTestSolid.frag.zvc", PositionsAndColors(3));
    desc.sampleCount = 4;
    desc.scissorTest = true;
    const auto pipeline = MakePipeline(desc);
    CVxRefPtr<CQelRenderBuffer> buffer(
        context->CreateRenderBuffer(QelRenderBufferColor, QelFormatRGBA8, { kSize, kSize }, 4, 0));
    const auto resolved = FilledTarget({ kSize, kSize }, kBlue);
    SQelColorAttachment attachment(buffer.get());
    attachment.SetResolveTexture(resolved.get());
    const auto target = ClearingTarget(attachment, kBlack);
    const auto commands = BeginPass(target.get(), pipeline.get(), m_scaleBindings.get());
    // The left half only; the right half keeps the cleared black, which the resolve must carry too.
    const std::int32_t leftHalf[4] = { 0, 0, kSize / 2, kSize };
    commands->SetScissor(leftHalf);
    Bind(*commands, vertexBuffer.get());
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();

    const std::vector<Pixel> pixels = Download(resolved.get());
    for (int column = 0; column < kSize; ++column)
        EXPECT_EQ(MiddleRow(pixels, column), ToPixel(column < kSize / 2 ? kRed : kBlack)) << column;
}

TEST_F(CQelOglDrawTest, AClearAreaLimitsTheLoadClearsOfAPass)
{
    std::vector<float> vertices;
    appendQuad(vertices, -1, 1, 0, kRed);
    const auto vertexBuffer = VertexBuffer(vertices);
    SQelGraphicsPipelineDesc desc
        = PipelineDesc("QelTestDepth.vert.zvc", "QelTestSolid.frag.zvc", PositionsAndColors(3));
    desc.SetColorWriteMask(0, 0);
    const auto pipeline = MakePipeline(desc);
    const auto texture = FilledTarget({ kSize, kSize }, kBlue);
    const auto target = ClearingTarget(SQelColorAttachment(texture.get()), kBlack);
    // Columns 1 to 3 of the two rows at the top.
    const std::int32_t area[4] = { 1, 0, 3, 2 };
    std::copy(area, area + 4, target->clearArea);
    const auto commands = BeginPass(target.get(), pipeline.get(), m_scaleBindings.get());
    Bind(*commands, vertexBuffer.get());
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();

    const std::vector<Pixel> pixels = Download(texture.get());
    const bool bottomUp = texture->IsFlipped() == 1;
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            const bool inside = row < 2 && column >= 1 && column < 4;
            const int stored = bottomUp ? kSize - 1 - row : row;
            ASSERT_EQ(pixels[std::size_t(stored * kSize + column)], ToPixel(inside ? kBlack : kBlue))
                << row << ", " << column;
        }
    }
}

TEST_F(CQelOglDrawTest, AConstantBindingGivesEveryVertexTheSameAttribute)
{
    const auto positions = MakeBuffer(QelBufferVertex, kFullQuad, sizeof(kFullQuad));
    SQelVertexLayout layout;
    const SQelVertexBinding bindings[] = { { 8, QelStepPerVertex, 1 }, { 0, QelStepConstant, 1 } };
    layout.SetBindings(std::begin(bindings), std::end(bindings));

    struct SCase {
        std::int32_t format;
        std::array<float, 4> expected;
        const char* warning;
    };
    // GL has no constant form of normalized bytes.
    const SCase cases[] = {
        { 3, { 0.25f, 0.5f, 0.75f, 1 }, nullptr },
        { 7, {}, "Constant UNormByte/UNormByte2/UNormByte3/UNormByte4 vertex attributes are not supported!" },
    };
    const float color[4] = { 0.25f, 0.5f, 0.75f, 1 };
    const auto constant = MakeBuffer(QelBufferConstantVertex, color, sizeof(color));
    for (const SCase& test : cases) {
        const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { test.format, 0, 1, 1, -1 } };
        layout.SetAttributes(std::begin(attributes), std::end(attributes));
        const auto pipeline = MakePipeline(PipelineDesc("QelTestSolid.vert.zvc", "QelTestSolid.frag.zvc", layout));
        const auto texture = MakeTarget({ kSize, kSize });
        const auto target = ClearingTarget(texture.get(), kBlack);
        const auto commands = BeginPass(target.get(), pipeline.get(), m_scaleBindings.get());
        const SQelVertexBufferEntry entries[] = { { positions.get(), 0 }, { constant.get(), 0 } };
        commands->SetVertexBuffers(entries, 2, nullptr, 0, false);
        commands->Draw(4, 0, 1, 0);
        commands->EndGraphicsPass();
        const std::string output = debugOutputOf([&] { commands->Commit(); });
        if (test.warning) {
            EXPECT_NE(output.find(test.warning), std::string::npos) << output;
            continue;
        }
        EXPECT_EQ(output, "");
        const Pixel drawn = MiddleRow(Download(texture.get()), 3);
        EXPECT_TRUE(NearPixel(drawn, ToPixel(test.expected)))
            << test.format << ": " << drawn[0] << " " << drawn[1] << " " << drawn[2] << " " << drawn[3];
    }
}

TEST_F(CQelOglDrawTest, MemberUniformsUnpackPaddedVectorsAndMatricesAndFollowNewValues)
{
    // Column-major: x halved and moved left by a quarter of the target.
    float transform[24] = { 0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -0.5f, 0, 0, 1 };
    transform[16] = 0.25f; // shift.x: another eighth to the right
    const auto transformBuffer = MakeBuffer(QelBufferUniform, transform, sizeof(transform));
    // std140: weight at 0, pair at 8, tint at 16, count at 28, the columns of rotate at 32, 48 and 64.
    float palette[20] = { 0.3f, 0, 0.35f, 0.4f, 0.1f, 0.15f, 0.8f };
    const std::int32_t count = 2;
    std::memcpy(&palette[7], &count, sizeof(count));
    const float column[3] = { 0.05f, 0.1f, 0.7f };
    std::memcpy(&palette[12], column, sizeof(column));
    const auto paletteBuffer = MakeBuffer(QelBufferUniform, palette, sizeof(palette));
    const SQelResourceBinding entries[] = {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, transformBuffer.get()),
        SQelResourceBinding::UniformBuffer(1, QelStageMaskFragment, paletteBuffer.get()),
    };
    CVxRefPtr<CQelShaderResourceBindings> bindings(
        context->CreateShaderResourceBindings(std::begin(entries), std::end(entries)));
    ASSERT_TRUE(bindings->IsValid());
    const auto quad = MakeBuffer(QelBufferVertex, kFullQuad, sizeof(kFullQuad));
    const auto pipeline
        = MakePipeline(PipelineDesc("QelTestMembers.vert.zvc", "QelTestMembers.frag.zvc", PositionsOnly()));
    const auto* program = static_cast<CQelOglGraphicsPipelineState*>(pipeline.get())->GetProgram();
    if (!program->blockBindings.empty())
        GTEST_SKIP() << "the blocks are real uniform blocks here";

    const auto draw = [&] {
        const auto texture = MakeTarget({ kSize, kSize });
        const auto target = ClearingTarget(texture.get(), { 0, 0, 0, 0 });
        const auto commands = BeginPass(target.get(), pipeline.get(), bindings.get());
        Bind(*commands, quad.get());
        commands->Draw(4, 0, 1, 0);
        commands->EndGraphicsPass();
        commands->Commit();
        return Download(texture.get());
    };
    // Clip x from -0.75 to 0.25: columns 1 to 4 of 8.
    const std::vector<Pixel> first = draw();
    const Pixel expected = ToPixel({ 0.6f, 0.4f, 0.8f, 0.7f });
    for (int column = 0; column < kSize; ++column) {
        const bool inside = column >= 1 && column <= 4;
        EXPECT_TRUE(NearPixel(MiddleRow(first, column), inside ? expected : Pixel { 0, 0, 0, 0 })) << column;
    }

    // A new count and weight reach the program although values were sent and cached before.
    const std::int32_t newCount = 3;
    ASSERT_TRUE(paletteBuffer->UploadData(7 * 4, &newCount, sizeof(newCount)));
    const float newWeight = 0.25f;
    ASSERT_TRUE(paletteBuffer->UploadData(0, &newWeight, sizeof(newWeight)));
    const std::vector<Pixel> second = draw();
    EXPECT_TRUE(NearPixel(MiddleRow(second, 2), ToPixel({ 0.75f, 0.4f, 0.8f, 0.7f })));
    EXPECT_EQ(gl().glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CQelOglDrawTest, MemberUniformArraysArePackedFromTheirStd140Strides)
{
    // A dialect without uniform blocks: the block is a struct uniform, its arrays plain arrays.
    SShaderInterface vertexInterface;
    vertexInterface.inputs = { TestInput("position", QelTypeVec2, 0) };
    SShaderInterface fragmentInterface;
    SQelShaderUniformBlock block;
    block.blockName = "Palette";
    block.instanceName = "palette";
    block.binding = 0;
    block.members = { blockMember("weights", QelTypeFloat, 0, 64, 4), blockMember("pairs", QelTypeVec2, 64, 32, 2),
        blockMember("index", QelTypeInt, 96, 4) };
    fragmentInterface.uniformBlocks = { block };
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
    desc.SetShaderStage(handWritten(QelSlotVertex, QelStageCodeVertex,
        "#version 150\nin vec2 position;\nvoid main() { gl_Position = vec4(position, 0.0, 1.0); }\n", vertexInterface));
    desc.SetShaderStage(handWritten(QelSlotFragment, QelStageCodeFragment,
        "#version 150\nstruct Palette { float weights[4]; vec2 pairs[2]; int index; };\nuniform Palette palette;\n"
        "out vec4 fragColor;\nvoid main() { fragColor = vec4(palette.weights[palette.index], palette.pairs[1].y,"
        " palette.pairs[0].x, palette.weights[3]); }\n",
        fragmentInterface));
    desc.SetVertexLayout(PositionsOnly());
    const auto pipeline = MakePipeline(desc);
    ASSERT_TRUE(pipeline->IsValid());
    ASSERT_EQ(static_cast<CQelOglGraphicsPipelineState*>(pipeline.get())->GetProgram()->memberUniforms.size(), 3u);

    // Every element starts a 16-byte slot.
    float palette[25] = {};
    const float weights[4] = { 0.1f, 0.2f, 0.6f, 0.9f };
    for (int i = 0; i < 4; ++i)
        palette[i * 4] = weights[i];
    palette[16] = 0.3f; // pairs[0].x
    palette[21] = 0.4f; // pairs[1].y
    const std::int32_t index = 2;
    std::memcpy(&palette[24], &index, sizeof(index));
    const auto uniforms = MakeBuffer(QelBufferUniform, palette, sizeof(palette));
    const auto bindings = UniformBindings(uniforms.get());
    const auto quad = MakeBuffer(QelBufferVertex, kFullQuad, sizeof(kFullQuad));
    const auto texture = MakeTarget({ kSize, kSize });
    const auto target = ClearingTarget(texture.get(), kBlack);
    const auto commands = BeginPass(target.get(), pipeline.get(), bindings.get());
    Bind(*commands, quad.get());
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    commands->Commit();

    EXPECT_TRUE(NearPixel(MiddleRow(Download(texture.get()), 3), ToPixel({ 0.6f, 0.4f, 0.3f, 0.9f })));
}

TEST_F(CQelOglDrawTest, VerticesWrittenByAComputeShaderAreReadAfterAVertexAttributeBarrier)
{
    if (!context->IsFeatureSupported(QelFeatureComputeShaders))
        GTEST_SKIP() << "no compute shaders";
    CVxRefPtr<CQelBuffer> positions(context->CreateBuffer(QelBufferVertex | QelBufferStorage, QelMemoryStatic, 32));
    ASSERT_TRUE(positions->IsValid());
    const float zeros[8] = {};
    ASSERT_TRUE(positions->UploadData(0, zeros, sizeof(zeros)));
    SQelComputePipelineDesc computeDesc;
    computeDesc.stage = LoadQelShaderStage(CVxString(":/shaders/QelTestVertices.comp.zvc"), QelSlotCompute, 0);
    CVxRefPtr<CQelComputePipelineState> compute(context->CreateComputePipelineState(&computeDesc));
    ASSERT_TRUE(compute->IsValid());
    const SQelResourceBinding written
        = SQelResourceBinding::StorageBuffer(QelBindingWriteOnlyStorageBuffer, 0, QelStageMaskCompute, positions.get());
    CVxRefPtr<CQelShaderResourceBindings> computeBindings(
        context->CreateShaderResourceBindings(&written, &written + 1));

    SQelVertexLayout layout;
    const SQelVertexBinding bindings[] = { { 8, QelStepPerVertex, 1 }, { 0, QelStepConstant, 1 } };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 3, 0, 1, 1, -1 } };
    layout.SetBindings(std::begin(bindings), std::end(bindings));
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    const auto pipeline = MakePipeline(PipelineDesc("QelTestSolid.vert.zvc", "QelTestSolid.frag.zvc", layout));
    const auto color = MakeBuffer(QelBufferConstantVertex, kGreen.data(), sizeof(float) * 4);
    const auto texture = MakeTarget({ kSize, kSize });
    const auto target = ClearingTarget(texture.get(), kBlack);

    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    commands->BeginComputePass(0);
    commands->SetComputePipelineState(compute.get());
    commands->SetShaderResourceBindings(computeBindings.get());
    commands->DispatchCompute(1, 1, 1);
    commands->EndComputePass();
    commands->BeginGraphicsPass(target.get(), 0);
    commands->SetGraphicsPipelineState(pipeline.get());
    commands->SetShaderResourceBindings(m_scaleBindings.get());
    const SQelVertexBufferEntry entries[] = { { positions.get(), 0 }, { color.get(), 0 } };
    commands->SetVertexBuffers(entries, 2, nullptr, 0, false);
    FullViewport(*commands);
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    CGLCallLog log(gl());
    VX_WATCH_GL(log, glMemoryBarrier);
    VX_WATCH_GL(log, glVertexAttribPointer);
    commands->Commit();

    const std::vector<std::string> calls = log.Take();
    const auto barrier = std::find(calls.begin(), calls.end(), "glMemoryBarrier(0x7207)");
    const auto pointer = std::find_if(calls.begin(), calls.end(),
        [](const std::string& call) { return call.rfind("glVertexAttribPointer", 0) == 0; });
    ASSERT_NE(barrier, calls.end());
    EXPECT_LT(barrier, pointer);
    EXPECT_FALSE(context->IsIncoherentResource(positions.get()));
    const std::vector<Pixel> pixels = Download(texture.get());
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](const Pixel& pixel) { return pixel == ToPixel(kGreen); }));
}

TEST_F(CQelOglDrawTest, CommandsCommittedWithoutTheGLContextCurrentStayAndDrawNothing)
{
    const auto texture = MakeTarget({ kSize, kSize });
    CVxRefPtr<CQelCommandBuffer> clearing(context->CreateCommandBuffer());
    clearing->BeginBlitPass(0);
    clearing->ClearTexture(texture.get(), kGreen.data(), 0, 0, 0, 0, 0, 0);
    clearing->EndBlitPass();
    clearing->Commit();
    const auto target = ClearingTarget(texture.get(), kRed);
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    commands->BeginGraphicsPass(target.get(), 0);
    commands->EndGraphicsPass();
    const auto* ogl = static_cast<CQelOglCommandBuffer*>(commands.get());
    const std::size_t recorded = ogl->GetCommands().size();
    ASSERT_GT(recorded, 0u);

    context->GetGLContext()->doneCurrent();
    const std::string output = debugOutputOf([&] { commands->Commit(); });
    ASSERT_TRUE(context->GetGLContext()->makeCurrent());
    EXPECT_NE(output.find("OpengGL context is not ready when commiting commands!"), std::string::npos) << output;
    EXPECT_EQ(ogl->GetCommands().size(), recorded);
    EXPECT_EQ(MiddleRow(Download(texture.get()), 3), ToPixel(kGreen));
}
