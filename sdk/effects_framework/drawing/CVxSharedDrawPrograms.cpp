/*
 * Builds the shared draw programs on demand and caches them per variant. Each getter describes its
 * needs in an SShape, lets Build find or make the entry, and attaches shared quads, indices or
 * samplers once a pipeline exists. The entry pointer is never null, but its pipeline is after a
 * failed build, so callers must test that; the next request tries again. The New...Buffer methods
 * take their sizes from the entry.
 */
#include "CVxSharedDrawPrograms.h"

#include "CQelContext.h"
#include "LoadQelShaderStage.h"
#include "QelTextureFormat.h"
#include "SQelBlendState.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelVertexLayout.h"
#include "VxPairsVertexLayout_p.h"

namespace {

constexpr std::int32_t kQuadBytes = 4 * 4 * sizeof(float);

// Texture coordinates of vertices 0 to 3 per prepared quad.
constexpr float kQuadTexCoords[4][4][2] = {
    { { 0, 0 }, { 0, 1 }, { 1, 0 }, { 1, 1 } },
    { { 0, 1 }, { 0, 0 }, { 1, 1 }, { 1, 0 } },
    { { 1, 0 }, { 1, 1 }, { 0, 0 }, { 0, 1 } },
    { { 1, 1 }, { 1, 0 }, { 0, 1 }, { 0, 0 } },
};

// The rectangle (vertices 0-3), a strip along each edge to the outward copies of its corners
// (4-11) and the four corner pieces.
constexpr std::uint16_t kSmoothIndices[42] = { 0, 1, 2, 2, 1, 3, 4, 0, 8, 8, 0, 2, 5, 6, 0, 0, 6, 1, 1, 7, 3, 3, 7, 11,
    2, 3, 9, 9, 3, 10, 4, 5, 0, 6, 7, 1, 3, 11, 10, 8, 2, 9 };

SQelShaderStage stage(const char* file, std::int32_t slot)
{
    return LoadQelShaderStage(CVxString(":/shaders/") + CVxString(file), slot, 0);
}

CQelSampler* nearestSampler(std::uint32_t slot)
{
    return CQelContext::GetCurrent()->GetSampler(slot, QelFilterNearest, QelFilterNearest, QelMipNone,
        QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0);
}

// A size of zero gives an empty reference, which is what entries without a uniform block or
// without vertices of their own receive.
CVxRefPtr<CQelBuffer> newDynamicBuffer(std::uint32_t usage, std::int32_t size)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context || size <= 0)
        return {};
    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(usage, QelMemoryDynamic, size));
    if (!buffer || !buffer->IsValid())
        return {};
    return buffer;
}

} // namespace

// What tells the programs' pipelines and entries apart besides their shaders.
struct CVxSharedDrawPrograms::SShape {
    // A pair is two floats, so two pairs make a 16-byte vertex and three pairs a 24-byte one.
    std::int32_t attributePairs = 2;
    std::int32_t uniformSize = 0;
    std::int32_t vertexSize = 0;
    bool triangleList = false;
    bool scissor = false;
};

// Leaves both sizes at zero: this program has no uniform block and draws from the prepared quads.
SVxDrawProgramEntry* CVxSharedDrawPrograms::GetCopyProgram(std::uint32_t variant)
{
    SVxDrawProgramEntry* entry
        = Build(m_copy, variant, "DrawIdentityTexture2DCommon.vert.zvc", "CopyTexture2DCommon.frag.zvc", SShape {});
    // If the quads cannot be made, the entry still comes back with its pipeline but without quads,
    // and a later call tries again.
    if (entry->pipeline && PrepareQuads())
        entry->quads = m_quads;
    if (entry->pipeline && !entry->sampler)
        entry->sampler.reset(nearestSampler(0));
    return entry;
}

SVxDrawProgramEntry* CVxSharedDrawPrograms::GetIdentityProgram(std::uint32_t variant)
{
    SShape shape;
    shape.uniformSize = 4;
    SVxDrawProgramEntry* entry = Build(
        m_identity, variant, "DrawIdentityTexture2DCommon.vert.zvc", "DrawIdentityTexture2DCommon.frag.zvc", shape);
    // Only the upright quad and the vertically flipped one are handed out here.
    if (entry->pipeline && PrepareQuads()) {
        entry->quads[0] = m_quads[0];
        entry->quads[1] = m_quads[1];
    }
    return entry;
}

SVxDrawProgramEntry* CVxSharedDrawPrograms::GetPlainProgram(std::uint32_t variant)
{
    SShape shape;
    shape.uniformSize = 68;
    // Room for one quad that the caller fills itself, in a buffer from NewVertexBuffer.
    shape.vertexSize = kQuadBytes;
    return Build(m_plain, variant, "DrawTexture2DCommon.vert.zvc", "DrawTexture2DCommon.frag.zvc", shape);
}

SVxDrawProgramEntry* CVxSharedDrawPrograms::GetRgbGainProgram(std::uint32_t variant)
{
    SShape shape;
    shape.uniformSize = 72;
    shape.vertexSize = kQuadBytes;
    return Build(m_rgbGain, variant, "DrawTexture2DWithRGBGain.vert.zvc", "DrawTexture2DWithRGBGain.frag.zvc", shape);
}

SVxDrawProgramEntry* CVxSharedDrawPrograms::GetHdrProgram(std::uint32_t variant, bool hdrPlus)
{
    SShape shape;
    shape.uniformSize = 68;
    shape.vertexSize = kQuadBytes;
    const char* fragment = hdrPlus ? "DrawTexture2DWithHDRPlus.frag.zvc" : "DrawTexture2DWithHDR.frag.zvc";
    // The two fragment shaders have separate caches, as an entry holds a single pipeline per
    // variant.
    return Build(m_hdr[hdrPlus ? 1 : 0], variant, "DrawTexture2DCommon.vert.zvc", fragment, shape);
}

SVxDrawProgramEntry* CVxSharedDrawPrograms::GetSmoothProgram(std::uint32_t variant, bool scissor)
{
    SShape shape;
    shape.attributePairs = 3;
    shape.uniformSize = 128;
    // Twelve vertices of three pairs, the number that kSmoothIndices refers to. Its 42 indices
    // make 14 triangles: 2 for the rectangle, 8 along the edges and 4 at the corners.
    shape.vertexSize = 12 * 24;
    shape.triangleList = true;
    shape.scissor = scissor;
    // The scissor test is part of the pipeline, so each setting needs its own cache.
    SVxDrawProgramEntry* entry = Build(m_smooth[scissor ? 1 : 0], variant, "DrawSmoothTexture2DCommon.vert.zvc",
        "DrawSmoothTexture2DCommon.frag.zvc", shape);
    if (entry->pipeline && PrepareSmoothIndices())
        entry->indices = m_smoothIndices;
    return entry;
}

SVxDrawProgramEntry* CVxSharedDrawPrograms::GetSetAlphaProgram(std::uint32_t variant)
{
    SShape shape;
    shape.attributePairs = 3;
    shape.vertexSize = 4 * 24;
    SVxDrawProgramEntry* entry
        = Build(m_setAlpha, variant, "SetAlphaCommon.vert.zvc", "SetAlphaCommon.frag.zvc", shape);
    // Both samplers are made together, so testing the first covers the second. Slot 0 serves the
    // picture and slot 1 the alpha.
    if (entry->pipeline && !entry->sampler) {
        entry->sampler.reset(nearestSampler(0));
        entry->alphaSampler.reset(nearestSampler(1));
    }
    return entry;
}

CVxRefPtr<CQelBuffer> CVxSharedDrawPrograms::NewUniformBuffer(const SVxDrawProgramEntry& entry)
{
    return newDynamicBuffer(QelBufferUniform, entry.uniformSize);
}

CVxRefPtr<CQelBuffer> CVxSharedDrawPrograms::NewVertexBuffer(const SVxDrawProgramEntry& entry)
{
    return newDynamicBuffer(QelBufferVertex, entry.vertexSize);
}

SVxDrawProgramEntry* CVxSharedDrawPrograms::Build(
    Variants& entries, std::uint32_t variant, const char* vertex, const char* fragment, const SShape& shape)
{
    // Out-of-range variants share entry 0.
    if (variant > 3)
        variant = 0;
    SVxDrawProgramEntry& entry = entries[variant];
    if (entry.pipeline && entry.pipeline->IsValid())
        return &entry;
    entry.pipeline.reset();
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return &entry;

    // The variant packs two choices: 0 and 1 target RGBA8, 2 and 3 RGBA16F, and the odd ones
    // blend. Variant 3 is therefore a blended half-float target.
    const std::int32_t format = variant < 2 ? QelFormatRGBA8 : QelFormatRGBA16F;
    SQelGraphicsPipelineDesc desc(SQelRenderTargetLayout(format, -1, 0));
    desc.SetShaderStage(stage(vertex, QelSlotVertex));
    desc.SetShaderStage(stage(fragment, QelSlotFragment));
    if (variant % 2 == 1) {
        SQelBlendState blend;
        blend.enable = true;
        desc.SetBlendState(0, blend);
    }
    desc.SetVertexLayout(VxPairsVertexLayout(shape.attributePairs));
    if (shape.triangleList)
        desc.topology = QelTriangleList;
    desc.scissorTest = shape.scissor;
    CVxRefPtr<CQelGraphicsPipelineState> pipeline(context->CreateGraphicsPipelineState(&desc));
    if (!pipeline || !pipeline->IsValid())
        return &entry;
    // The sizes are set only together with a working pipeline, so an entry that was never built
    // has none to offer.
    entry.pipeline = std::move(pipeline);
    entry.uniformSize = shape.uniformSize;
    entry.vertexSize = shape.vertexSize;
    return &entry;
}

// Needs a current context. The members are assigned only after all four quads are filled, which is
// why testing the first one is enough.
bool CVxSharedDrawPrograms::PrepareQuads()
{
    if (m_quads[0])
        return true;
    CQelContext* context = CQelContext::GetCurrent();
    std::array<CVxRefPtr<CQelBuffer>, 4> quads;
    for (std::size_t quad = 0; quad < quads.size(); ++quad) {
        float vertices[4][4];
        for (std::uint32_t corner = 0; corner < 4; ++corner) {
            const float* position = context->GetQuadCorner(corner);
            vertices[corner][0] = position[0];
            vertices[corner][1] = position[1];
            // Bit 0 of the quad's index flips the picture vertically and bit 1 horizontally, so
            // quad 3 does both.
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

// Makes the index buffer once for both scissor settings and all variants; a failed attempt leaves
// the member null, so the next call starts over.
bool CVxSharedDrawPrograms::PrepareSmoothIndices()
{
    if (m_smoothIndices)
        return true;
    CQelContext* context = CQelContext::GetCurrent();
    CVxRefPtr<CQelBuffer> indices(context->CreateBuffer(QelBufferIndex, QelMemoryStatic, sizeof(kSmoothIndices)));
    if (!indices || !indices->IsValid() || !indices->UploadData(0, kSmoothIndices, sizeof(kSmoothIndices)))
        return false;
    context->FlushPendingUploads();
    m_smoothIndices = std::move(indices);
    return true;
}
