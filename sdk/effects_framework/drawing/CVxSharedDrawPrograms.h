#pragma once

#include "CQelBuffer.h"
#include "CQelTexture.h"
#include "SVxDrawProgramEntry.h"

#include <array>
#include <cstdint>

struct AVDynamicHDRPlus;

// The drawing programs GPU effects share, each in four variants (v: 0 RGBA8, 1 RGBA8 blended
// source-over, 2 RGBA16F, 3 RGBA16F blended; above 3 means 0), built on first use in the current
// QELA context. Every program draws a four-vertex strip of (pos, texCoord) pairs unless its getter
// says otherwise. Owned by a video effect resource manager and used only on its rendering thread
// with its context current.
class CVxSharedDrawPrograms {
public:
    CVxSharedDrawPrograms() = default;
    CVxSharedDrawPrograms(const CVxSharedDrawPrograms&) = delete;
    CVxSharedDrawPrograms& operator=(const CVxSharedDrawPrograms&) = delete;

    // Sampler at binding 0, no uniforms; quads 0 to 3.
    SVxDrawProgramEntry* GetCopyProgram(std::uint32_t variant);
    // Block ubuf { float opacity } at binding 0, sampler at binding 1; quads 0 and 1.
    SVxDrawProgramEntry* GetIdentityProgram(std::uint32_t variant);
    // ubuf { mat4 mvp; float opacity } at binding 0, sampler at binding 1.
    SVxDrawProgramEntry* GetPlainProgram(std::uint32_t variant);
    // ubuf { mat4 mvp; float opacity; float rgbGain } at binding 0, sampler at binding 1.
    SVxDrawProgramEntry* GetRgbGainProgram(std::uint32_t variant);
    // HDR to display light: ubuf { mat4 mvp; float opacity } at 0, uhdrbuf (FillHdrUniforms) at 1,
    // with hdrPlus the tone-mapping lookup texture at 2, the sampler at 3.
    SVxDrawProgramEntry* GetHdrProgram(std::uint32_t variant, bool hdrPlus);
    // A quad with feathered edges: twelve (pos, posOffset, texCoord) vertices drawn through the
    // entry's 42 indices as a triangle list; ubuf { mat4 mvp; vec2 pixelSize; float edgeSize;
    // float opacity; mat3 texMat } at 0, sampler at 1. With scissor the pipeline tests the scissor.
    SVxDrawProgramEntry* GetSmoothProgram(std::uint32_t variant, bool scissor);
    // Colour times the red channel of a second texture: (pos, texCoord, alphaTexCoord) vertices,
    // samplers at bindings 0 and 1.
    SVxDrawProgramEntry* GetSetAlphaProgram(std::uint32_t variant);

    // A dynamic buffer of the entry's uniform block or vertex size for one draw. Staged writes reach
    // buffers only when the command buffer is committed, so draws of one command buffer that shared
    // a buffer would all see the last data written.
    static CVxRefPtr<CQelBuffer> NewUniformBuffer(const SVxDrawProgramEntry& entry);
    static CVxRefPtr<CQelBuffer> NewVertexBuffer(const SVxDrawProgramEntry& entry);

    // The 8-byte block { int transferFunc; float displayMaxLuminance } of the download's HDR
    // packing: transfer 1 (PQ) and 2 (HLG) are kept, others become 0; the luminance is 100. A new
    // buffer per call, for the reason NewUniformBuffer gives.
    static CVxRefPtr<CQelBuffer> GetHdrTransferUniforms(std::int32_t type);
    // The 32-byte uhdrbuf block of the HDR programs for a frame's transfer, "hdr-info" floats
    // (mastering luminance at 0, content light level at 2; may be null) and HDR10+ record (may be
    // null). A new buffer per call.
    static CVxRefPtr<CQelBuffer> FillHdrUniforms(
        std::int32_t transfer, const float* hdrInfo, const AVDynamicHDRPlus* hdrPlus, bool tonemapToSDR);
    // The 4096 x 1 single-channel float tone-mapping texture of the record's first window, in the
    // current context; false without output when the curve, the format or the upload fails.
    static bool CreateHdrPlusLutTexture(const AVDynamicHDRPlus* hdrPlus, CVxRefPtr<CQelTexture>* out);
    // Notes that a render pass stored the texture's rows bottom-up, as OpenGL does; other back ends
    // keep their rows as drawn.
    static void MarkTextureRendered(CQelTexture* texture);

private:
    using Variants = std::array<SVxDrawProgramEntry, 4>;
    struct SShape;

    SVxDrawProgramEntry* Build(
        Variants& entries, std::uint32_t variant, const char* vertex, const char* fragment, const SShape& shape);
    bool PrepareQuads();
    bool PrepareSmoothIndices();

    Variants m_copy;
    Variants m_identity;
    Variants m_plain;
    Variants m_rgbGain;
    std::array<Variants, 2> m_hdr;
    std::array<Variants, 2> m_smooth;
    Variants m_setAlpha;
    std::array<CVxRefPtr<CQelBuffer>, 4> m_quads;
    CVxRefPtr<CQelBuffer> m_smoothIndices;
};
