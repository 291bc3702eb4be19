#pragma once

#include "VxOpenGL.h"

#include <array>
#include <cstdint>

// Validity bits of the first set.
enum EQelOglTrackedState1 : std::uint32_t {
    QelTrackedDrawBuffers = 1u << 0,
    QelTrackedReadBuffer = 1u << 1,
    QelTrackedViewport = 1u << 2,
    QelTrackedClearColor = 1u << 3,
    QelTrackedColorMask = 1u << 4,
    QelTrackedBlend = 1u << 5,
    QelTrackedBlendEquations = 1u << 6,
    QelTrackedBlendFunctions = 1u << 7,
    QelTrackedBlendColor = 1u << 8,
    QelTrackedDepthTest = 1u << 9,
    QelTrackedDepthRange = 1u << 10,
    QelTrackedClearDepth = 1u << 11,
    QelTrackedDepthFunc = 1u << 12,
    QelTrackedDepthMask = 1u << 13,
    QelTrackedPolygonOffsetFill = 1u << 14,
    QelTrackedPolygonOffset = 1u << 15,
    QelTrackedStencilTest = 1u << 16,
    QelTrackedClearStencil = 1u << 17,
    QelTrackedStencilMaskFront = 1u << 18,
    QelTrackedStencilMaskBack = 1u << 19,
    QelTrackedStencilFuncFront = 1u << 20,
    QelTrackedStencilFuncBack = 1u << 21,
    QelTrackedStencilOpFront = 1u << 22,
    QelTrackedStencilOpBack = 1u << 23,
    QelTrackedScissorTest = 1u << 24,
    QelTrackedCullFace = 1u << 25,
    QelTrackedCulledFace = 1u << 26,
    QelTrackedFrontFace = 1u << 27,
    QelTrackedVertexArray = 1u << 28,
    QelTrackedActiveTexture = 1u << 29,
    QelTrackedUnpackAlignment = 1u << 30,
    QelTrackedUnpackRowLength = 1u << 31,
};

// Validity bits of the second set.
enum EQelOglTrackedState2 : std::uint32_t {
    QelTrackedPackAlignment = 1u << 0,
    QelTrackedPackRowLength = 1u << 1,
    QelTrackedProgram = 1u << 2,
    QelTrackedArrayBuffer = 1u << 3, // the buffer bindings follow in EQelOglTrackedBuffer order
    QelTrackedProgramPointSize = 1u << 10,
};

// The buffer targets that are tracked, in the order of their validity bits.
enum EQelOglTrackedBuffer : int {
    QelTrackedBufferArray = 0,
    QelTrackedBufferElementArray,
    QelTrackedBufferUniform,
    QelTrackedBufferShaderStorage,
    QelTrackedBufferPixelUnpack,
    QelTrackedBufferPixelPack,
    QelTrackedBufferCount,
};

// What one attachment of the context's draw framebuffer holds.
struct SQelOglAttachmentRecord {
    bool valid = false;
    bool renderBuffer = false;
    GLuint nameOrTarget = 0; // the render buffer, or the texture target
    GLuint texture = 0;
    GLint level = 0;
    GLsizei samples = 0;
};

struct SQelOglVertexAttributeRecord {
    bool divisorValid = false;
    GLuint divisor = 0;
    bool enabledValid = false;
    bool enabled = false;
};

struct SQelOglSamplerRecord {
    bool valid = false;
    GLuint sampler = 0;
};

// The last value each tracked GL state was set to. A value counts only while its validity bit or
// flag is set; all are clear at first.
struct SQelOglTrackedState {
    static constexpr int kAttachments = 6; // colour 0 to 3, depth, stencil
    static constexpr int kVertexAttributes = 8;
    static constexpr int kTextureUnits = 12;
    static constexpr int kDrawBuffers = 4;

    std::uint32_t valid1 = 0;
    std::uint32_t valid2 = 0;

    GLsizei drawBufferCount = 0;
    std::array<GLenum, kDrawBuffers> drawBuffers {};
    GLenum readBuffer = 0;
    std::array<GLint, 4> viewport {};
    std::array<GLfloat, 4> clearColor {};
    std::array<bool, 4> colorMask {};
    bool blend = false;
    std::array<GLenum, 2> blendEquations {}; // RGB, alpha
    std::array<GLenum, 4> blendFunctions {}; // source RGB, destination RGB, source alpha, destination alpha
    std::array<GLfloat, 4> blendColor {};
    bool depthTest = false;
    std::array<GLfloat, 2> depthRange {};
    GLfloat clearDepth = 0;
    GLenum depthFunc = 0;
    bool depthMask = false;
    bool polygonOffsetFill = false;
    std::array<GLfloat, 2> polygonOffset {}; // factor, units
    bool stencilTest = false;
    GLint clearStencil = 0;
    // Front, then back.
    std::array<GLuint, 2> stencilMask {};
    std::array<std::array<GLuint, 3>, 2> stencilFunc {}; // function, reference, mask
    std::array<std::array<GLenum, 3>, 2> stencilOp {}; // stencil-fail, depth-fail, depth-pass
    bool scissorTest = false;
    bool cullFace = false;
    GLenum culledFace = 0;
    bool programPointSize = false;
    GLenum frontFace = 0;
    GLuint vertexArray = 0;
    GLuint activeTexture = 0;
    GLint unpackAlignment = 0;
    GLint unpackRowLength = 0;
    GLint packAlignment = 0;
    GLint packRowLength = 0;
    GLuint program = 0;
    std::array<GLuint, QelTrackedBufferCount> buffers {};

    std::array<SQelOglAttachmentRecord, kAttachments> attachments {};
    std::array<SQelOglVertexAttributeRecord, kVertexAttributes> vertexAttributes {};
    std::array<SQelOglSamplerRecord, kTextureUnits> samplers {};

    // Clears every validity bit and flag.
    void Forget()
    {
        valid1 = 0;
        valid2 = 0;
        attachments = {};
        vertexAttributes = {};
        samplers = {};
    }
};
