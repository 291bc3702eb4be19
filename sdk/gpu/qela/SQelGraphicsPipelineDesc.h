#pragma once

#include "SQelBlendState.h"
#include "SQelRenderTargetLayout.h"
#include "SQelShaderStage.h"
#include "SQelVertexLayout.h"

#include <cstdint>
#include <vector>

enum EQelStencilOperation : std::int32_t {
    QelStencilZero = 0,
    QelStencilKeep = 1,
    QelStencilReplace = 2,
    QelStencilIncrement = 3,
    QelStencilDecrement = 4,
    QelStencilInvert = 5,
    QelStencilIncrementWrap = 6,
    QelStencilDecrementWrap = 7,
};

enum EQelTopology : std::int32_t {
    QelTriangleList = 0,
    QelTriangleStrip = 1,
    QelTriangleFan = 2,
    QelLineList = 3,
    QelLineStrip = 4,
    QelPointList = 5,
};

enum EQelCullMode : std::int32_t { QelCullNone = 0, QelCullFront = 1, QelCullBack = 2 };

struct SQelStencilFace {
    std::int32_t compare = 7; // always
    std::int32_t failOperation = QelStencilKeep;
    std::int32_t depthFailOperation = QelStencilKeep;
    std::int32_t passOperation = QelStencilKeep;
};

// Everything a graphics pipeline is made from. A plain value that its creator owns; it holds a
// reference to the shader of each stage slot.
struct SQelGraphicsPipelineDesc {
    // One write mask of all channels and one default blend state per colour format.
    explicit SQelGraphicsPipelineDesc(const SQelRenderTargetLayout& layout);

    // Into the slot the stage names; stages above 2 are ignored.
    void SetShaderStage(const SQelShaderStage& stage);
    // Ignored for an index without a colour format.
    void SetBlendState(std::uint32_t index, const SQelBlendState& state);
    void SetColorWriteMask(std::uint32_t index, std::uint32_t mask);
    void SetVertexLayout(const SQelVertexLayout& layout) { vertexLayout = layout; }

    SQelRenderTargetLayout targetLayout;
    std::vector<std::uint32_t> colorWriteMasks; // bit 0 red ... bit 3 alpha
    std::vector<SQelBlendState> blendStates;
    std::int32_t sampleCount = 1;
    bool scissorTest = false;
    bool depthTest = false;
    bool depthWrite = true;
    std::int32_t depthCompare = 1; // less
    bool stencilTest = false;
    // The reference comes from the command buffer's SetStencilReference.
    bool dynamicStencilReference = false;
    std::uint32_t stencilWriteMask = 0xFFFFFFFFu;
    std::uint32_t stencilReadMask = 0xFFFFFFFFu;
    std::int32_t stencilReference = 0;
    // The OpenGL back end applies the first to back faces and the second to front faces.
    SQelStencilFace firstStencilFace;
    SQelStencilFace secondStencilFace;
    SQelShaderStage shaderStages[3]
        = { { QelSlotVertex, nullptr, 0 }, { QelSlotFragment, nullptr, 0 }, { QelSlotCompute, nullptr, 0 } };
    SQelVertexLayout vertexLayout;
    std::int32_t topology = QelTriangleStrip;
    std::int32_t cullMode = QelCullNone;
    bool clockwiseFrontFaces = false;
    std::int32_t depthBias = 0;
    float slopeScaledDepthBias = 0;
};

// A compute pipeline is made from its one stage, in the compute slot.
struct SQelComputePipelineDesc {
    SQelShaderStage stage { QelSlotCompute, nullptr, 0 };
};
