#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "SVxHueCorrection.h"

#include <array>
#include <cstdint>

// The four programs of the hue correction, each with a pipeline per target format (0 RGBA8, 1
// RGBA16F) and a dynamic uniform buffer, made on first use in the current QELA context, and the
// writing of their uniform blocks. Used on the rendering thread of that context.
class CVxHueCorrectionPrograms {
public:
    enum EProgram { Correction = 0, Weight = 1, MeanFilter = 2, Execute = 3, ProgramCount = 4 };

    // Null when it cannot be made.
    CQelGraphicsPipelineState* Pipeline(EProgram program, std::uint32_t format);
    // The program's uniform buffer holding the values (Mean filter: the sampling step); null when
    // it cannot be made or written.
    CQelBuffer* Uniforms(EProgram program, const SVxHueCorrection& values);
    // The step of one pass of the mean filter: across or down a target of the size.
    CQelBuffer* MeanFilterUniforms(bool across, std::uint32_t width, std::uint32_t height);
    void Release();

private:
    CQelBuffer* uniformBuffer(EProgram program);

    std::array<std::array<CVxRefPtr<CQelGraphicsPipelineState>, 2>, ProgramCount> m_pipelines;
    std::array<CVxRefPtr<CQelBuffer>, ProgramCount> m_uniforms;
};
