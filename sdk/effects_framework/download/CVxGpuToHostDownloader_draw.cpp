// The download's GPU side: its programs and the one draw they all make.
#include "CVxGpuToHostDownloader_draw_p.h"

#include "CQelBuffer.h"
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CQelTexture.h"
#include "LoadQelShaderStage.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelResourceBinding.h"
#include "SQelVertexLayout.h"

namespace {

// Big enough for every download program's block.
constexpr std::int32_t kDownloadUniformBytes = 76;
// Four vertices of four floats each, position x and y and then texture coordinate u and v, 64
// bytes in all.
constexpr std::int32_t kDownloadVertexBytes = 4 * 4 * sizeof(float);

// Program() indexes this table with EProgram, so the names must stay in the order of the
// enumerators.
const char* const kFragmentShaders[] = {
    "CopyToYuy2.frag.zvc",
    "CopyToYuy2WithHDR.frag.zvc",
    "CopyToYuy2P10.frag.zvc",
    "CopyToYuy2P10WithHDR.frag.zvc",
    "ExtractChannel.frag.zvc",
    "CopyHDRToSDR.frag.zvc",
};

// Must agree with the vertices array that Draw fills: 16 bytes from one vertex to the next, the
// position in the first 8 and the texture coordinate in the last 8.
SQelVertexLayout positionAndTexCoord()
{
    SQelVertexLayout layout;
    const SQelVertexBinding binding { 16, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 } };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    return layout;
}

// Gives an empty reference when creation or upload fails, so callers have one thing to test. size
// may be smaller than capacity, in which case the tail of the buffer is not written, but it must
// not be larger.
CVxRefPtr<CQelBuffer> filledBuffer(
    CQelContext* context, std::uint32_t usage, const void* data, std::int32_t size, std::int32_t capacity)
{
    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(usage, QelMemoryDynamic, capacity));
    if (!buffer || !buffer->IsValid() || !buffer->UploadData(0, data, size))
        return {};
    return buffer;
}

} // namespace

// Builds a program's pipeline on first use and keeps it in m_programs. The cache is keyed by
// program alone: targetFormat counts only while building, so each program has to keep to one
// target format.
CQelGraphicsPipelineState* CVxGpuToHostDownloader::Program(EProgram program, std::int32_t targetFormat)
{
    CVxRefPtr<CQelGraphicsPipelineState>& pipeline = m_programs[program];
    if (pipeline && pipeline->IsValid())
        return pipeline.get();
    CQelContext* context = CQelContext::GetCurrent();
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(targetFormat, -1, 0));
    desc.SetShaderStage(LoadQelShaderStage(CVxString(":/shaders/HostGpuCopierCommon.vert.zvc"), QelSlotVertex, 0));
    desc.SetShaderStage(
        LoadQelShaderStage(CVxString(":/shaders/") + CVxString(kFragmentShaders[program]), QelSlotFragment, 0));
    desc.SetVertexLayout(positionAndTexCoord());
    pipeline.reset(context->CreateGraphicsPipelineState(&desc));
    return pipeline && pipeline->IsValid() ? pipeline.get() : nullptr;
}

// Works in the QELA context current on the calling thread. True means that the draw was committed;
// reading the target back is left to the caller. Everything that can fail is checked before the
// pass begins, so a false return has recorded no drawing.
bool CVxGpuToHostDownloader::Draw(const SDraw& draw)
{
    CQelContext* context = CQelContext::GetCurrent();
    CQelGraphicsPipelineState* pipeline = Program(draw.program, draw.target->GetFormat());
    if (!pipeline)
        return false;
    // One sampler serves all programs. Nearest filtering matters because the passes copy or pack
    // individual texels, which blending with neighbours would alter.
    if (!m_sampler) {
        m_sampler.reset(context->GetSampler(0, QelFilterNearest, QelFilterNearest, QelMipNone, QelWrapClampToEdge,
            QelWrapClampToEdge, QelWrapClampToEdge, 0));
    }

    // Row 0 of the picture sits at the top of a texture that stores rows top-down, at the bottom of
    // a rendered one.
    const bool bottomUp = draw.source->IsFlipped() == 1;
    // For a picture that fills 0.75 of the texture's height, v runs from 0 to 0.75 when rows are
    // top-down and from 1 to 0.25 when they are bottom-up.
    const float top = bottomUp ? 1.0f : 0.0f;
    const float bottom = bottomUp ? 1.0f - draw.bottom : draw.bottom;
    const float texCoords[4][2] = { { 0, top }, { 0, bottom }, { draw.right, top }, { draw.right, bottom } };
    // On OpenGL the picture's first row goes to the target's first stored row, so that a read of
    // the target's top-left region gives the rows in order.
    const bool exchange = context->GetDeviceType() == QelDeviceOpenGL;
    float vertices[4][4];
    for (std::uint32_t vertex = 0; vertex < 4; ++vertex) {
        const float* position = context->GetQuadCorner(vertex);
        // Flipping the lowest bit pairs vertex 0 with 1 and 2 with 3, the two ends of each
        // vertical side. Only y is taken from the partner, so x and the texture coordinates stay
        // put and the picture turns over.
        const float* exchanged = context->GetQuadCorner(vertex ^ 1u);
        vertices[vertex][0] = position[0];
        vertices[vertex][1] = exchange ? exchanged[1] : position[1];
        vertices[vertex][2] = texCoords[vertex][0];
        vertices[vertex][3] = texCoords[vertex][1];
    }

    // Buffers of this draw alone: staged writes land at the commit.
    const CVxRefPtr<CQelBuffer> uniforms = filledBuffer(
        context, QelBufferUniform, draw.uniforms.data(), std::int32_t(draw.uniforms.size()), kDownloadUniformBytes);
    const CVxRefPtr<CQelBuffer> vertexBuffer
        = filledBuffer(context, QelBufferVertex, vertices, kDownloadVertexBytes, kDownloadVertexBytes);
    if (!uniforms || !vertexBuffer)
        return false;
    // The binding numbers are shared with the shaders: the program's own block is 0, and the HDR
    // block, when there is one, takes 1 and moves the texture from 1 to 2.
    std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms.get()),
    };
    if (draw.hdrBlock)
        bindings.push_back(SQelResourceBinding::UniformBuffer(1, QelStageMaskFragment, draw.hdrBlock));
    bindings.push_back(
        SQelResourceBinding::SampledTexture(draw.hdrBlock ? 2 : 1, QelStageMaskFragment, draw.source, m_sampler.get()));
    CVxRefPtr<CQelShaderResourceBindings> set(context->CreateShaderResourceBindings(bindings));
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    CVxRefPtr<CQelGraphicsRenderTarget> target(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(draw.target), nullptr, 0));
    if (!set || !set->IsValid() || !commands || !target)
        return false;
    commands->BeginGraphicsPass(target.get(), 0);
    commands->SetGraphicsPipelineState(pipeline);
    // Limits drawing to the picture's size at the target's origin, since a target kept between
    // frames can be larger than the current picture.
    const float viewport[6] = { 0, 0, float(draw.viewportWidth), float(draw.viewportHeight), 0, 1 };
    commands->SetViewport(viewport);
    const SQelVertexBufferEntry vertexEntry { vertexBuffer.get(), 0 };
    commands->SetVertexBuffers(&vertexEntry, 1, nullptr, 0, false);
    commands->SetShaderResourceBindings(set.get());
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    // The uniform buffer, vertex buffer and binding set are locals, so the commit has to come
    // before they go out of scope.
    commands->Commit();
    return true;
}
