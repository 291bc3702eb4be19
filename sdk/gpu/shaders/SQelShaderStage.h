#pragma once

#include "CQelShader.h"

#include <cstdint>

enum EQelShaderSlot : std::int32_t { QelSlotVertex = 0, QelSlotFragment = 1, QelSlotCompute = 2 };

enum EQelShaderStageFlag : std::int32_t {
    // Samples external images on OpenGL ES.
    QelStageExternalImages = 1,
    // A fragment stage whose output feeds the advanced blend equations.
    QelStageAdvancedBlend = 2,
};

// One loaded shader in its pipeline slot; the shader is null when loading failed.
struct SQelShaderStage {
    std::int32_t slot = QelSlotVertex;
    CVxRefPtr<CQelShader> shader;
    std::int32_t flags = 0;
};
