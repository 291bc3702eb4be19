#pragma once

#include "CQelBuffer.h"
#include "SVxDrawProgramEntry.h"

#include <array>
#include <cstdint>

// The drawing programs GPU effects share: a plain copy and a copy scaled by an opacity, each in
// four variants (v: 0 RGBA8, 1 RGBA8 blended source-over, 2 RGBA16F, 3 RGBA16F blended; above 3
// means 0), built on first use in the current QELA context. Owned by a video effect resource
// manager and used only on its rendering thread with its context current.
class CVxSharedDrawPrograms {
public:
    CVxSharedDrawPrograms() = default;
    CVxSharedDrawPrograms(const CVxSharedDrawPrograms&) = delete;
    CVxSharedDrawPrograms& operator=(const CVxSharedDrawPrograms&) = delete;

    // Sampler at binding 0, no uniforms; quads 0 to 3.
    SVxDrawProgramEntry* GetCopyProgram(std::uint32_t variant);
    // Block ubuf { float opacity } at binding 0, sampler at binding 1; quads 0 and 1.
    SVxDrawProgramEntry* GetIdentityProgram(std::uint32_t variant);

    // A dynamic uniform buffer of the entry's block size for one draw. Staged writes reach buffers
    // only when the command buffer is committed, so draws of one command buffer that shared a
    // buffer would all see the last data written.
    static CVxRefPtr<CQelBuffer> NewUniformBuffer(const SVxDrawProgramEntry& entry);

private:
    using Variants = std::array<SVxDrawProgramEntry, 4>;

    SVxDrawProgramEntry* Build(
        Variants& entries, std::uint32_t variant, const char* vertex, const char* fragment, std::int32_t uniformSize);
    bool PrepareQuads();

    Variants m_copy;
    Variants m_identity;
    std::array<CVxRefPtr<CQelBuffer>, 4> m_quads;
};
