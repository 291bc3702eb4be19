#pragma once

#include "CQelPipelineState.h"

#include <cstddef>
#include <cstdint>

// Vertex streams a layer's geometry supplies besides positions and normals.
enum EVxStoryboard3DVertexStream : std::uint32_t {
    VxStoryboard3DTexCoordStream = 0x2,
    VxStoryboard3DTangentStream = 0x10,
};

// What tells two pipelines of one program variant apart.
struct SVxStoryboard3DProgramKey {
    bool multisample = false;
    bool depthTest = false;
    float polygonOffsetFactor = 0;
    float polygonOffsetUnits = 0;
    std::int32_t blendMode = 0; // a FillBlendStateForMode mode
    std::int32_t topology = 0;
    std::int32_t colorFormat = 0;
    std::uint32_t vertexStreams = 0; // EVxStoryboard3DVertexStream bits

    bool operator==(const SVxStoryboard3DProgramKey& other) const;
    bool operator!=(const SVxStoryboard3DProgramKey& other) const { return !(*this == other); }
};

struct SVxStoryboard3DProgramKeyHash {
    std::size_t operator()(const SVxStoryboard3DProgramKey& key) const;
};

// The pipelines of one key: entry 0 culls back faces, entry 1 front faces, both with
// counter-clockwise front faces. An entry the device could not build stays null.
struct SVxStoryboard3DProgramPair {
    CVxRefPtr<CQelGraphicsPipelineState> pipelines[2];
};

// A layer's blending mode ("normal" 0 to "exclusion" 5) as a FillBlendStateForMode mode (1 to 6);
// any other logs and gives 0, blending off.
std::int32_t VxStoryboard3DBlendMode(std::int32_t blendingMode);
