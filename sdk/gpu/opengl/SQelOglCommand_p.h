#pragma once

#include "VxOpenGL.h"

#include <cstdint>

class CQelGraphicsRenderTarget;
class CQelOglBuffer;
class CQelOglComputePipelineState;
class CQelOglGraphicsPipelineState;
class CQelOglRenderBuffer;
class CQelOglShaderResourceBindings;
class CQelOglTexture;

// The kinds of recorded commands.
enum EQelOglCommand : std::int32_t {
    QelOglCommandBeginPass = 0,
    QelOglCommandGraphicsPipeline = 1,
    QelOglCommandBindings = 2,
    QelOglCommandVertexBuffers = 3,
    QelOglCommandIndexBuffer = 4,
    QelOglCommandViewport = 5,
    QelOglCommandScissor = 6,
    QelOglCommandClear = 7,
    QelOglCommandBlendColor = 8,
    QelOglCommandStencilReference = 9,
    QelOglCommandDraw = 10,
    QelOglCommandDrawIndexed = 11,
    QelOglCommandResolve = 12,
    QelOglCommandEndPass = 13,
    QelOglCommandComputePipeline = 14,
    QelOglCommandDispatch = 15,
    QelOglCommandClearTexture = 16,
    QelOglCommandCopyTexture = 17,
    QelOglCommandGenerateMipmap = 18,
};

// Rectangles are in GL rows, counted from the bottom. Pointers are borrowed: the command buffer's
// base holds the objects until the commit.
struct SQelOglPassCommand {
    CQelGraphicsRenderTarget* target;
};

struct SQelOglPipelineCommand {
    CQelOglGraphicsPipelineState* pipeline;
    std::int32_t stencilReference;
};

struct SQelOglBindingsCommand {
    CQelOglGraphicsPipelineState* graphics;
    CQelOglComputePipelineState* compute;
    CQelOglShaderResourceBindings* bindings;
};

struct SQelOglVertexBufferEntry {
    CQelOglBuffer* buffer;
    std::uint32_t offset;
    std::int32_t binding;
};

struct SQelOglVertexBuffersCommand {
    static constexpr int kMaxEntries = 4;
    CQelOglGraphicsPipelineState* pipeline;
    SQelOglVertexBufferEntry entries[kMaxEntries];
    std::uint32_t count;
};

struct SQelOglIndexBufferCommand {
    CQelOglBuffer* buffer;
    std::uint32_t offset;
    GLenum type;
};

struct SQelOglViewportCommand {
    float x, y, width, height, minDepth, maxDepth;
};

struct SQelOglScissorCommand {
    std::int32_t x, y, width, height;
};

struct SQelOglClearCommand {
    GLbitfield mask;
    float color[4];
    float depth;
    std::int32_t stencil;
    // The scissor of a clear limited to an area (GL rows); a zero width clears everything.
    std::int32_t area[4];
};

struct SQelOglBlendColorCommand {
    float rgba[4];
};

struct SQelOglStencilReferenceCommand {
    CQelOglGraphicsPipelineState* pipeline;
    std::int32_t reference;
};

struct SQelOglDrawCommand {
    CQelOglGraphicsPipelineState* pipeline;
    CQelGraphicsRenderTarget* target;
    std::uint32_t count;
    std::uint32_t first;
    std::uint32_t instanceCount;
    std::uint32_t firstInstance;
    std::int32_t vertexOffset;
};

struct SQelOglResolveCommand {
    CQelOglTexture* sourceTexture;
    CQelOglRenderBuffer* sourceRenderBuffer;
    GLenum sourceTarget;
    std::int32_t sourceLevel;
    std::int32_t x, y, width, height;
    std::int32_t destinationX, destinationY;
    CQelOglTexture* destination;
    std::uint32_t destinationFace;
    std::uint32_t destinationLevel;
};

struct SQelOglComputePipelineCommand {
    CQelOglComputePipelineState* pipeline;
};

struct SQelOglDispatchCommand {
    CQelOglShaderResourceBindings* bindings;
    std::uint32_t x, y, z;
};

struct SQelOglClearTextureCommand {
    CQelOglTexture* texture;
    float color[4];
    std::int32_t x, y, width, height;
    std::uint32_t face;
    std::uint32_t level;
    bool partial;
};

struct SQelOglCopyTextureCommand {
    CQelOglTexture* source;
    std::uint32_t sourceFace, sourceLevel;
    std::int32_t sourceX, sourceY, width, height;
    CQelOglTexture* destination;
    std::uint32_t destinationFace, destinationLevel;
    std::int32_t destinationX, destinationY;
};

struct SQelOglMipmapCommand {
    CQelOglTexture* texture;
};

// One fixed-size record: its kind and the payload of that kind.
struct SQelOglCommand {
    std::int32_t kind;
    union {
        SQelOglPassCommand pass;
        SQelOglPipelineCommand pipeline;
        SQelOglBindingsCommand bindings;
        SQelOglVertexBuffersCommand vertexBuffers;
        SQelOglIndexBufferCommand indexBuffer;
        SQelOglViewportCommand viewport;
        SQelOglScissorCommand scissor;
        SQelOglClearCommand clear;
        SQelOglBlendColorCommand blendColor;
        SQelOglStencilReferenceCommand stencilReference;
        SQelOglDrawCommand draw;
        SQelOglResolveCommand resolve;
        SQelOglComputePipelineCommand computePipeline;
        SQelOglDispatchCommand dispatch;
        SQelOglClearTextureCommand clearTexture;
        SQelOglCopyTextureCommand copyTexture;
        SQelOglMipmapCommand mipmap;
    };
};

static_assert(sizeof(SQelOglCommand) <= 88, "a record is its kind and at most 80 bytes of payload");
