#pragma once

#include "SQelVertexLayout.h"

#include <cstddef>
#include <cstdint>

// The sixteen program variants of the 3D storyboard, each with a pipeline cache of its own.
enum EVxStoryboard3DProgramVariant : std::int32_t {
    VxStoryboard3DNoShading,
    VxStoryboard3DBicubicNoShading,
    VxStoryboard3DStandardShading,
    VxStoryboard3DBicubicStandardShading,
    VxStoryboard3DAdvancedShading,
    VxStoryboard3DBoneAnimationNoShading,
    VxStoryboard3DBoneAnimationStandardShading,
    VxStoryboard3DBoneAnimationAdvancedShading,
    VxStoryboard3DPBRBasic,
    VxStoryboard3DBicubicPBRBasic,
    VxStoryboard3DBoneAnimationPBRBasic,
    VxStoryboard3DPBRAdvanced,
    VxStoryboard3DBoneAnimationPBRAdvanced,
    VxStoryboard3DShadowMapping,
    VxStoryboard3DBicubicShadowMapping,
    VxStoryboard3DBoneAnimationShadowMapping,
};
constexpr std::size_t kVxStoryboard3DProgramVariantCount = 16;

// How a variant's vertex stage reads the layer's streams.
enum EVxStoryboard3DVertexLayout : std::int32_t {
    VxStoryboard3DLayoutPlain,
    VxStoryboard3DLayoutLit,
    VxStoryboard3DLayoutTangent,
    VxStoryboard3DLayoutPatch,
    VxStoryboard3DLayoutBonePlain,
    VxStoryboard3DLayoutBoneLit,
    VxStoryboard3DLayoutBoneTangent,
    VxStoryboard3DLayoutQuad,
};

struct SVxStoryboard3DProgramSource {
    const char* vertexShader; // resource paths
    const char* fragmentShader;
    EVxStoryboard3DVertexLayout layout;
};

const SVxStoryboard3DProgramSource& VxStoryboard3DProgramSource(EVxStoryboard3DProgramVariant variant);

// The layout with the texture-coordinate and tangent streams per vertex when vertexStreams says the
// geometry has them, else constant (the draw binds a one-vertex fallback).
SQelVertexLayout VxStoryboard3DVertexLayout(EVxStoryboard3DVertexLayout layout, std::uint32_t vertexStreams);
