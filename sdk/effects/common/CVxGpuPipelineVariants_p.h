#pragma once

#include "CQelPipelineState.h"
#include "SQelBlendState.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SQelVertexLayout.h"

#include <array>
#include <cstdint>

// What a pass's pipelines are built from: its two stages in the resource bundles, the layout of its
// vertices and the blending of its one colour attachment.
struct SVxGpuPassProgram {
    const char* vertexShader = "DrawIdentityTexture2DCommon.vert.zvc";
    const char* fragmentShader = nullptr;
    // The half-float variant's own fragment stage, where it differs.
    const char* halfFloatFragmentShader = nullptr;
    SQelVertexLayout vertexLayout;
    SQelBlendState blend;
    // The channels the pass writes: bit 0 red ... bit 3 alpha.
    std::uint32_t colorWriteMask = 0xF;
    std::int32_t topology = QelTriangleStrip;
    // Front faces wind counter-clockwise.
    std::int32_t cullMode = QelCullNone;
};

// The stride-16 (pos, texCoord) layout of the standard quad.
SQelVertexLayout VxStandardQuadLayout();
// The pass of a fragment stage over the standard quad, with the shared vertex stage.
SVxGpuPassProgram VxQuadPassProgram(const char* fragmentShader);
// Vertices of that many two-float attributes one after the other, at locations 0 up, in one
// per-vertex binding.
SQelVertexLayout VxFloatPairsLayout(std::uint32_t pairs);

// The description of the program's pipeline for a colour target of the texture format (stages that
// fail to load are left out, so the pipeline built from it fails).
SQelGraphicsPipelineDesc VxPassPipelineDesc(std::int32_t textureFormat, const SVxGpuPassProgram& program);

// The pipelines of one pass, one per output variant (0 RGBA8, 1 RGBA16F targets), built on first
// use and kept. Used on its effect's rendering thread with the effect's QELA context current.
class CVxGpuPipelineVariants {
public:
    explicit CVxGpuPipelineVariants(SVxGpuPassProgram program)
        : m_program(program)
    {
    }

    // False only without a current context. A pipeline that fails to build leaves its slot empty and
    // is tried again on the next call, so a failed build still answers true.
    bool Ensure(std::uint32_t variant);
    // The variant's pipeline when it was built, else null.
    CQelGraphicsPipelineState* Get(std::uint32_t variant) const;
    void Release();

private:
    SVxGpuPassProgram m_program;
    std::array<CVxRefPtr<CQelGraphicsPipelineState>, 2> m_pipelines;
};
