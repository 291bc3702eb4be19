#pragma once

#include <cstdint>

// Capability word A.
enum EQelOglCapabilityA : std::uint32_t {
    QelOglReadDrawFramebuffers = 1u << 0, // separate read and draw framebuffers, framebuffer blit
    QelOglDrawBuffers = 1u << 1,
    QelOglMultisampledTextures = 1u << 2,
    QelOglFullNonPowerOfTwo = 1u << 3,
    QelOglES = 1u << 4,
    QelOglPrimitiveRestartFixedIndex = 1u << 5,
    QelOglBGRAPixels = 1u << 6,
    QelOglBGRATextures = 1u << 7,
    QelOglSizedFormats = 1u << 8,
    QelOglRGTextures = 1u << 9,
    QelOglRGBA16Textures = 1u << 10,
    QelOglR16Textures = 1u << 11,
    QelOglRG16Textures = 1u << 12,
    QelOglHalfFloatTextures = 1u << 13,
    QelOglFloatTextures = 1u << 14,
    QelOglHalfFloatRendering = 1u << 15,
    QelOglFloatRendering = 1u << 16,
    QelOglDepthTextures = 1u << 17,
    QelOglStencilTextures = 1u << 18,
    QelOglPackedDepthStencil = 1u << 19,
    QelOglSRGBFramebuffers = 1u << 20,
    QelOglCoreProfile = 1u << 21,
    QelOglUniformBuffers = 1u << 22,
    QelOglVertexArrays = 1u << 23,
    QelOglCompatibility = 1u << 24,
    QelOglElementIndexUint = 1u << 25,
    QelOglDepth24 = 1u << 26,
    QelOglDepth32FStencil8 = 1u << 27,
    QelOglInstancedAttributes = 1u << 28,
    QelOglBaseVertex = 1u << 29,
    QelOglCompute = 1u << 30,
};

// Capability word B.
enum EQelOglCapabilityB : std::uint32_t {
    QelOglMapBufferRange = 1u << 0,
    QelOglRenderToMipLevels = 1u << 1,
    QelOglVersion3Api = 1u << 2,
    QelOglIntegerAttributes = 1u << 3,
    QelOglStandardDerivatives = 1u << 4,
    QelOglProgramBinaries = 1u << 5,
    QelOglPixelBuffers = 1u << 7,
    QelOglPixelRowLength = 1u << 8,
    QelOglTextureStorage = 1u << 9,
    QelOglTextureStorageMultisample = 1u << 10,
    QelOglSampleShading = 1u << 11,
    QelOglBlendMinMax = 1u << 12,
    QelOglAdvancedBlend = 1u << 13,
    QelOglAdvancedBlendCoherent = 1u << 14,
    QelOglAdvancedBlendNV = 1u << 15,
    QelOglDesktop33Api = 1u << 16,
    QelOglFenceSync = 1u << 17,
    QelOglCopyImage = 1u << 18,
    QelOglExternalImagesESSL3 = 1u << 19,
    QelOglSamplerObjects = 1u << 20,
    QelOglShaderTextureLod = 1u << 21,
    QelOglTextureSwizzleClass = 1u << 22,
    QelOglVertexTextureFetch = 1u << 23,
};

enum EQelOglMultisampleKind : std::int32_t {
    QelOglMultisampleCore = 1, // multisampled render buffers and blit
    QelOglMultisampleEXT = 2, // the EXT framebuffer-multisample pair
    QelOglMultisampleRenderToTexture = 4,
};

// What one OpenGL context can do, as probed at initialisation, and the capability queries of the
// rendering abstraction that answer from it.
struct SQelOglCapabilities {
    std::uint32_t a = QelOglFullNonPowerOfTwo;
    std::uint32_t b = 0;
    int major = 2;
    int minor = 0;

    std::int32_t maxTextureSize = 2048;
    std::int32_t maxDrawBuffers = 1;
    std::int32_t maxColorAttachments = 1;
    std::int32_t maxVertexAttributes = 8;
    std::int32_t maxCombinedTextureUnits = 8;
    std::int32_t maxFragmentTextureUnits = 8;
    std::int32_t maxCombinedUniformBlocks = 0;
    std::int32_t maxCombinedStorageBlocks = 0;
    std::int32_t uniformBufferOffsetAlignment = 1;
    std::int32_t multisampleKinds = 0;
    std::int32_t maxSamples = 1;
    std::int32_t maxComputeWorkGroupCount = 0;
    std::int32_t maxComputeWorkGroupInvocations = 0;
    std::int32_t maxComputeWorkGroupSize[3] = { 0, 0, 0 };

    // Every bit of the mask is set.
    bool HasA(std::uint32_t mask) const { return (a & mask) == mask; }
    bool HasB(std::uint32_t mask) const { return (b & mask) == mask; }
    bool IsES() const { return HasA(QelOglES); }
    bool IsCoreProfile() const { return HasA(QelOglCoreProfile); }
    bool AtLeast(int wantedMajor, int wantedMinor) const
    {
        return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
    }

    // The answers of CQelContext's queries; ids and formats as CQelContext and QelTextureFormat.h
    // number them.
    bool IsFeatureSupported(std::int32_t feature) const;
    std::int32_t GetLimit(std::int32_t limit) const;
    bool IsTextureFormatSupported(std::int32_t format) const;
    bool IsRenderBufferFormatSupported(std::int32_t format) const;
    // Modes 0 to 19; coherent (may be null) tells whether no blend barrier is needed.
    bool IsAdvancedBlendModeSupported(std::int32_t mode, bool* coherent) const;
};
