// 1,000 small draws through a QELA command buffer (recorded and executed each iteration) beside
// the same draws in plain GL calls, on the same context, program, buffer and target.
#include "CQelCommandBuffer.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelOglBuffer.h"
#include "CQelOglContext.h"
#include "CQelOglGraphicsPipelineState.h"
#include "CQelOglTexture.h"
#include "CVxOpenGLFunctionTable.h"
#include "LoadQelShaderStage.h"
#include "QelBenchContext.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The two benchmarks build the same scene through one helper and differ only in how the draws are
// issued: one records them into a command buffer, the other borrows the pipeline's program and the
// raw texture and buffer names. Both loops clear the target, set their state again, issue one draw
// per quad and end in glFinish, so a timed iteration covers finished work and not just submission.
// Scene creation stays outside the loops. A change to the vertex layout, viewport or draw order on
// one side has to be made on the other, or the figures stop being comparable.
constexpr int kDraws = 1000;
constexpr int kTargetSize = 256;
// Position and colour, in floats.
constexpr int kVertexFloats = 6;

// A grid of small quads, four strip vertices each, and what draws them.
struct SScene {
    // The texture is both what the target renders into and what the plain GL loop attaches to a
    // framebuffer by name.
    CVxRefPtr<CQelTexture> texture;
    CVxRefPtr<CQelGraphicsRenderTarget> target;
    CVxRefPtr<CQelGraphicsPipelineState> pipeline;
    CVxRefPtr<CQelBuffer> vertices;
};

// Lays the quads row by row from the top left of clip space, 40 to a row, each 2 / 40 = 0.05 wide
// and high. Quad 41 is in column 1 of row 1, so its left is -0.95 and its top 0.95. The 1,000
// quads fill 25 rows and end at y = -0.25.
std::vector<float> quadVertices()
{
    constexpr int kColumns = 40;
    constexpr float kStep = 2.0f / kColumns;
    std::vector<float> data;
    data.reserve(std::size_t(kDraws) * 4 * kVertexFloats);
    for (int i = 0; i < kDraws; ++i) {
        const float left = -1 + float(i % kColumns) * kStep;
        const float top = 1 - float(i / kColumns) * kStep;
        // Top left, bottom left, top right, bottom right: the order in which a four-vertex strip
        // makes two triangles that cover the quad.
        const float corners[4][2]
            = { { left, top }, { left, top - kStep }, { left + kStep, top }, { left + kStep, top - kStep } };
        for (const auto& corner : corners)
            data.insert(data.end(), { corner[0], corner[1], float(i % 3) / 2, 0.5f, 1, 1 });
    }
    return data;
}

// Returns false after marking the run as skipped, and the caller must then return without entering
// its loop.
bool makeScene(benchmark::State& state, SScene& scene)
{
    CQelOglContext* context = QelBenchContext();
    if (!context) {
        state.SkipWithError("no OpenGL context");
        return false;
    }
    scene.texture.reset(
        context->CreateTexture(QelFormatRGBA8, { kTargetSize, kTargetSize }, 1, QelTextureRenderTarget));
    scene.target.reset(CQelGraphicsRenderTarget::Create(SQelColorAttachment(scene.texture.get()), nullptr, 0));
    // The pass starts with a clear, as the plain GL loop does with glClear.
    scene.target->colorLoadAction = QelLoadClear;

    // The colour format here is the one the texture was created with.
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(QelFormatRGBA8, -1, 0));
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/QelBenchQuad.vert.zvc"), QelSlotVertex, 0));
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/QelBenchQuad.frag.zvc"), QelSlotFragment, 0));
    SQelVertexLayout layout;
    // The stride is 6 floats of 4 bytes, 24 bytes. In the attributes below, the colour starts at
    // byte 8, after the two position floats. The plain GL loop repeats both numbers by hand.
    const SQelVertexBinding binding { kVertexFloats * 4, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 3, 8, 0, 1, -1 } };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    desc.SetVertexLayout(layout);
    scene.pipeline.reset(context->CreateGraphicsPipelineState(&desc));

    const std::vector<float> data = quadVertices();
    const auto bytes = std::int32_t(data.size() * sizeof(float));
    scene.vertices.reset(context->CreateBuffer(QelBufferVertex, QelMemoryStatic, bytes));
    // The upload stands last, so it is tried only once all three objects are valid.
    if (!scene.texture->IsValid() || !scene.pipeline->IsValid() || !scene.vertices->IsValid()
        || !scene.vertices->UploadData(0, data.data(), bytes)) {
        state.SkipWithError("no scene");
        return false;
    }
    // Flushed during set-up, so that pending uploads are not left for the first timed iteration.
    context->FlushPendingUploads();
    return true;
}

void BM_QelDraws(benchmark::State& state)
{
    SScene scene;
    if (!makeScene(state, scene))
        return;
    CQelOglContext* context = QelBenchContext();
    const float viewport[6] = { 0, 0, kTargetSize, kTargetSize, 0, 1 };
    const SQelVertexBufferEntry entry { scene.vertices.get(), 0 };
    for (auto _ : state) {
        // A new command buffer for each iteration, so creating and recording it count in the
        // measured time.
        CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        commands->BeginGraphicsPass(scene.target.get(), 0);
        commands->SetGraphicsPipelineState(scene.pipeline.get());
        commands->SetVertexBuffers(&entry, 1, nullptr, 0, false);
        commands->SetViewport(viewport);
        // Each quad is its own draw of four vertices: draw 2 starts at vertex 8. Merging them
        // would defeat the measurement of per-draw cost.
        for (std::uint32_t i = 0; i < std::uint32_t(kDraws); ++i)
            commands->Draw(4, i * 4, 1, 0);
        commands->EndGraphicsPass();
        commands->Commit();
        // Waits for the GPU; without it the time could stop at submission.
        context->GL()->glFinish();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kDraws);
}

void BM_GLDraws(benchmark::State& state)
{
    SScene scene;
    if (!makeScene(state, scene))
        return;
    CQelOglContext* context = QelBenchContext();
    CVxOpenGLFunctionTable* gl = context->GL();
    // The downcasts rely on the scene having been created by the OpenGL context.
    const GLuint program = static_cast<CQelOglGraphicsPipelineState*>(scene.pipeline.get())->GetProgram()->program;
    const GLuint buffer = static_cast<CQelOglBuffer*>(scene.vertices.get())->GetName(0);
    const GLuint texture = static_cast<CQelOglTexture*>(scene.texture.get())->GetName();
    // With a buffer bound to GL_ARRAY_BUFFER, the pointer argument is read as a byte offset, here
    // that of the colour.
    const auto* color = reinterpret_cast<const GLvoid*>(std::uintptr_t(8));
    // Raw GL calls go between this and EndExternalGL; when it fails there is nothing to end.
    if (!context->BeginExternalGL()) {
        state.SkipWithError("no external GL");
        return;
    }
    for (auto _ : state) {
        gl->glBindFramebuffer(GL_FRAMEBUFFER, context->GetFramebuffer());
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        gl->glViewport(0, 0, kTargetSize, kTargetSize);
        gl->glClearColor(0, 0, 0, 0);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        gl->glUseProgram(program);
        // Must come before the attribute pointers, because each glVertexAttribPointer call takes
        // the buffer bound at that moment.
        gl->glBindBuffer(GL_ARRAY_BUFFER, buffer);
        gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kVertexFloats * 4, nullptr);
        gl->glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kVertexFloats * 4, color);
        gl->glEnableVertexAttribArray(0);
        gl->glEnableVertexAttribArray(1);
        for (GLint i = 0; i < kDraws; ++i)
            gl->glDrawArrays(GL_TRIANGLE_STRIP, i * 4, 4);
        gl->glFinish();
    }
    context->EndExternalGL();
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kDraws);
}

} // namespace

BENCHMARK(BM_QelDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GLDraws)->Unit(benchmark::kMillisecond);
