/*
 * Builds the copy and identity draw programs on demand and keeps them, one entry per variant, for
 * the current graphics context. Both getters go through Build, which makes the pipeline and shares
 * one set of four prepared quads among the entries. An entry can come back without a usable
 * pipeline, so callers have to check it before drawing.
 */
#include "CVxSharedDrawPrograms.h"

#include "CQelContext.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelBlendState.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelVertexLayout.h"

namespace {

// Four vertices of four floats, 64 bytes, matching the 16-byte stride in quadLayout.
constexpr std::int32_t kQuadBytes = 4 * 4 * sizeof(float);

// Texture coordinates of vertices 0 to 3 per prepared quad.
constexpr float kQuadTexCoords[4][4][2] = {
    { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } },
    { { 0, 1 }, { 0, 0 }, { 1, 1 }, { 1, 0 } },
    { { 1, 0 }, { 1, 1 }, { 0, 0 }, { 0, 1 } },
    { { 1, 1 }, { 1, 0 }, { 0, 1 }, { 0, 0 } },
};

// pos at 0 and texCoord at 8, two floats each, 16 bytes per vertex.
SQelVertexLayout quadLayout()
{
    SQelVertexLayout layout;
    const SQelVertexBinding binding { 16, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 } };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    return layout;
}

SQelShaderStage stage(const char* file, std::int32_t slot)
{
    return LoadQelShaderStage(CVxString(":/shaders/") + CVxString(file), slot, 0);
}

} // namespace

SVxDrawProgramEntry* CVxSharedDrawPrograms::GetCopyProgram(std::uint32_t variant)
{
    SVxDrawProgramEntry* entry
        = Build(m_copy, variant, "DrawIdentityTexture2DCommon.vert.zvc", "CopyTexture2DCommon.frag.zvc", 0);
    if (!entry->sampler) {
        entry->sampler.reset(CQelContext::GetCurrent()->GetSampler(0, QelFilterNearest, QelFilterNearest, QelMipNone,
            QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0));
    }
    return entry;
}

SVxDrawProgramEntry* CVxSharedDrawPrograms::GetIdentityProgram(std::uint32_t variant)
{
    SVxDrawProgramEntry* entry
        = Build(m_identity, variant, "DrawIdentityTexture2DCommon.vert.zvc", "DrawIdentityTexture2DCommon.frag.zvc", 4);
    // Build hands over all four quads, and the identity program keeps only the two that are not
    // mirrored horizontally. m_quads still holds the others for the copy program.
    entry->quads[2].reset();
    entry->quads[3].reset();
    return entry;
}

CVxRefPtr<CQelBuffer> CVxSharedDrawPrograms::NewUniformBuffer(const SVxDrawProgramEntry& entry)
{
    CQelContext* context = CQelContext::GetCurrent();
    // The copy program is built with a uniform size of 0, so it gets an empty reference here; the
    // identity program gets 4 bytes.
    if (!context || entry.uniformSize <= 0)
        return {};
    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(QelBufferUniform, QelMemoryDynamic, entry.uniformSize));
    if (!buffer || !buffer->IsValid())
        return {};
    return buffer;
}

SVxDrawProgramEntry* CVxSharedDrawPrograms::Build(
    Variants& entries, std::uint32_t variant, const char* vertex, const char* fragment, std::int32_t uniformSize)
{
    // Variants above 3 fall back to 0. Of the rest, the upper two target half-float textures and
    // the odd ones blend, so 3 is RGBA16F with blending.
    if (variant > 3)
        variant = 0;
    SVxDrawProgramEntry& entry = entries[variant];
    // Only a valid pipeline ends the work here; a failed one is built again at the next request.
    if (entry.pipeline && entry.pipeline->IsValid())
        return &entry;
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return &entry;

    const std::int32_t format = variant < 2 ? QelFormatRGBA8 : QelFormatRGBA16F;
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(format, -1, 0));
    desc.SetShaderStage(stage(vertex, QelSlotVertex));
    desc.SetShaderStage(stage(fragment, QelSlotFragment));
    if (variant % 2 == 1) {
        SQelBlendState blend;
        blend.enable = true;
        desc.SetBlendState(0, blend);
    }
    desc.SetVertexLayout(quadLayout());
    entry.pipeline.reset(context->CreateGraphicsPipelineState(&desc));
    entry.uniformSize = uniformSize;
    if (PrepareQuads())
        entry.quads = m_quads;
    return &entry;
}

bool CVxSharedDrawPrograms::PrepareQuads()
{
    // The first quad stands for all four, because m_quads is assigned only after the whole set has
    // been uploaded.
    if (m_quads[0])
        return true;
    CQelContext* context = CQelContext::GetCurrent();
    // Collected locally, so a failure halfway leaves m_quads empty and a later Build starts over.
    std::array<CVxRefPtr<CQelBuffer>, 4> quads;
    for (std::size_t quad = 0; quad < quads.size(); ++quad) {
        float vertices[4][4];
        for (std::uint32_t corner = 0; corner < 4; ++corner) {
            const float* position = context->GetQuadCorner(corner);
            vertices[corner][0] = position[0];
            vertices[corner][1] = position[1];
            // Quad 0 is upright, 1 flips v, 2 flips u and 3 flips both; the corner positions are
            // the same in each.
            vertices[corner][2] = kQuadTexCoords[quad][corner][0];
            vertices[corner][3] = kQuadTexCoords[quad][corner][1];
        }
        quads[quad].reset(context->CreateBuffer(QelBufferVertex, QelMemoryStatic, kQuadBytes));
        if (!quads[quad] || !quads[quad]->IsValid() || !quads[quad]->UploadData(0, vertices, kQuadBytes))
            return false;
    }
    context->FlushPendingUploads();
    m_quads = quads;
    return true;
}
