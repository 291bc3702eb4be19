#pragma once

#include "CVxByteArray.h"

#include <cstdint>
#include <functional>

class CVxOpenGLExtensionList;

// Bits of the extension word.
enum EVxOpenGLExtension : std::int32_t {
    VxGLTextureRectangle = 0x1,
    VxGLGenerateMipmap = 0x2,
    VxGLTextureCompression = 0x4,
    VxGLMirroredRepeat = 0x8,
    VxGLFramebufferMultisample = 0x10,
    VxGLStencilTwoSide = 0x20,
    VxGLStencilWrap = 0x40,
    VxGLPackedDepthStencil = 0x80,
    VxGLNVFloatBuffer = 0x100,
    VxGLPixelBufferObject = 0x200,
    VxGLFramebufferBlit = 0x400,
    VxGLBGRATextureFormat = 0x800,
    VxGLDDSTextureCompression = 0x1000,
    VxGLETC1TextureCompression = 0x2000,
    VxGLPVRTCTextureCompression = 0x4000,
    VxGLElementIndexUint = 0x8000,
    VxGLDepth24 = 0x10000,
    VxGLSRGBFrameBuffer = 0x20000,
    VxGLMapBuffer = 0x40000,
    VxGLGeometryShader = 0x80000,
    VxGLMapBufferRange = 0x100000,
    VxGLDiscardFramebuffer = 0x200000,
    VxGLTextureNorm16 = 0x400000,
    VxGLTextureSwizzle = 0x800000,
    VxGLStandardDerivatives = 0x1000000,
};

// Bits of the feature word.
enum EVxOpenGLFeature : std::int32_t {
    VxGLMultitexture = 0x1,
    VxGLShaders = 0x2,
    VxGLBuffers = 0x4,
    VxGLFramebuffers = 0x8,
    VxGLBlendColor = 0x10,
    VxGLBlendEquation = 0x20,
    VxGLBlendEquationSeparate = 0x40,
    VxGLBlendFuncSeparate = 0x80,
    VxGLBlendSubtract = 0x100,
    VxGLCompressedTextures = 0x200,
    VxGLMultisample = 0x400,
    VxGLStencilSeparate = 0x800,
    VxGLNPOTTextures = 0x1000,
    VxGLNPOTTextureRepeat = 0x2000,
    VxGLRGTextures = 0x8000,
    VxGLMultipleRenderTargets = 0x10000,
    VxGLBlendEquationAdvanced = 0x20000,
};

// What the two words are computed from: the context's kind and version, its extension list, and
// the queries that are made only when a rule needs them.
struct SVxOpenGLWordInputs {
    bool openGLES = false;
    int major = 2;
    int minor = 0;
    const CVxOpenGLExtensionList* extensions = nullptr;
    // glGetBooleanv(GL_FRAMEBUFFER_SRGB_CAPABLE_EXT), asked only with GL_EXT_framebuffer_sRGB.
    std::function<bool()> framebufferSRGBCapable;
    // glGetString(GL_RENDERER), asked only on ES for the RG formats; null when the driver gives none.
    std::function<CVxByteArray()> renderer;

    bool atLeast(int wantedMajor, int wantedMinor) const
    {
        return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
    }
};

std::int32_t VxComputeOpenGLExtensionWord(const SVxOpenGLWordInputs& inputs);
std::int32_t VxComputeOpenGLFeatureWord(const SVxOpenGLWordInputs& inputs);
