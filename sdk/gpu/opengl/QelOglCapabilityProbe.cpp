#include "QelOglCapabilityProbe.h"

#include "VxOpenGLCapabilityWords.h"

#include <algorithm>

namespace {

void setIf(std::uint32_t& word, std::uint32_t bits, bool condition)
{
    if (condition)
        word |= bits;
}

template <typename Entry> Entry resolve(IQelOglProbeDriver& driver, const char* name)
{
    return reinterpret_cast<Entry>(driver.Resolve(name));
}

// The probe's view of the version: "ES 3" and "desktop 4.3" are the tests the rules name.
struct SVersionRules {
    const SQelOglProbeInput& in;

    bool es(int major, int minor = 0) const { return in.openGLES && atLeast(major, minor); }
    bool desktop(int major, int minor = 0) const { return !in.openGLES && atLeast(major, minor); }
    bool atLeast(int major, int minor) const { return in.major > major || (in.major == major && in.minor >= minor); }
    bool extensionWord(std::int32_t bit) const { return (in.extensionWord & bit) != 0; }
};

void readLimits(const SVersionRules& v, IQelOglProbeDriver& driver, SQelOglCapabilities& caps)
{
    caps.maxTextureSize = driver.GetInteger(GL_MAX_TEXTURE_SIZE);
    if (v.in.openGLES && v.in.major < 3) {
        caps.maxDrawBuffers = 1;
        caps.maxColorAttachments = 1;
    } else {
        caps.maxDrawBuffers = driver.GetInteger(GL_MAX_DRAW_BUFFERS);
        caps.maxColorAttachments = v.in.major >= 3 ? driver.GetInteger(GL_MAX_COLOR_ATTACHMENTS) : 1;
    }
    caps.maxVertexAttributes = driver.GetInteger(GL_MAX_VERTEX_ATTRIBS);
    caps.maxCombinedTextureUnits = driver.GetInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    caps.maxFragmentTextureUnits = driver.GetInteger(GL_MAX_TEXTURE_IMAGE_UNITS);
    setIf(caps.a, QelOglUniformBuffers, v.es(3) || v.desktop(3, 1));
    if (caps.HasA(QelOglUniformBuffers)) {
        caps.maxCombinedUniformBlocks = driver.GetInteger(GL_MAX_COMBINED_UNIFORM_BLOCKS);
        caps.uniformBufferOffsetAlignment = driver.GetInteger(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT);
    }
}

void probeMultisampling(
    const SVersionRules& v, IQelOglProbeDriver& driver, SQelOglCapabilities& caps, SQelOglOptionalEntryPoints& entries)
{
    caps.multisampleKinds = 0;
    if (driver.HasExtension("GL_EXT_multisampled_render_to_texture")) {
        entries.framebufferTexture2DMultisampleEXT
            = resolve<PFNVXFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC>(driver, "glFramebufferTexture2DMultisampleEXT");
        entries.renderbufferStorageMultisampleEXT
            = resolve<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC>(driver, "glRenderbufferStorageMultisampleEXT");
        if (entries.framebufferTexture2DMultisampleEXT && entries.renderbufferStorageMultisampleEXT)
            caps.multisampleKinds |= QelOglMultisampleRenderToTexture;
    }
    if (v.in.major >= 3) {
        entries.renderbufferStorageMultisample
            = resolve<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>(driver, "glRenderbufferStorageMultisample");
        entries.blitFramebuffer = resolve<PFNGLBLITFRAMEBUFFERPROC>(driver, "glBlitFramebuffer");
        if (entries.renderbufferStorageMultisample && entries.blitFramebuffer)
            caps.multisampleKinds |= QelOglMultisampleCore;
    }
    if (driver.HasExtension("GL_EXT_framebuffer_multisample")) {
        entries.renderbufferStorageMultisampleEXT
            = resolve<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC>(driver, "glRenderbufferStorageMultisampleEXT");
        entries.blitFramebufferEXT = resolve<PFNGLBLITFRAMEBUFFEREXTPROC>(driver, "glBlitFramebufferEXT");
        if (entries.renderbufferStorageMultisampleEXT && entries.blitFramebufferEXT)
            caps.multisampleKinds |= QelOglMultisampleEXT;
    }
    if (v.desktop(3, 2))
        entries.texImage2DMultisample = resolve<PFNGLTEXIMAGE2DMULTISAMPLEPROC>(driver, "glTexImage2DMultisample");
    caps.maxSamples = 1;
    if (caps.multisampleKinds == 0)
        return;
    caps.maxSamples = std::max(driver.GetInteger(GL_MAX_SAMPLES), 1);
    if (caps.maxSamples <= 1)
        caps.multisampleKinds = 0;
}

void probeInvalidation(const SVersionRules& v, IQelOglProbeDriver& driver, SQelOglOptionalEntryPoints& entries)
{
    if (v.es(3) || v.desktop(4, 3))
        entries.invalidateFramebuffer = resolve<PFNGLINVALIDATEFRAMEBUFFERPROC>(driver, "glInvalidateFramebuffer");
    if (!entries.invalidateFramebuffer && driver.HasExtension("GL_EXT_discard_framebuffer"))
        entries.invalidateFramebuffer = resolve<PFNGLINVALIDATEFRAMEBUFFERPROC>(driver, "glDiscardFramebufferEXT");
}

void setFormatBits(const SVersionRules& v, IQelOglProbeDriver& driver, SQelOglCapabilities& caps)
{
    const SQelOglProbeInput& in = v.in;
    const bool es = in.openGLES;
    const bool es3 = v.es(3);
    const bool norm16 = es && driver.HasExtension("GL_EXT_texture_norm16");
    const bool desktopFloat = !es && (in.major >= 3 || driver.HasExtension("GL_ARB_texture_float"));
    const bool desktopFloatRendering = !es
        && (in.major >= 3
            || (driver.HasExtension("GL_ARB_texture_float") && driver.HasExtension("GL_ARB_color_buffer_float")));
    std::uint32_t& a = caps.a;
    setIf(a, QelOglBGRAPixels, v.extensionWord(VxGLBGRATextureFormat));
    setIf(a, QelOglBGRATextures, v.extensionWord(VxGLBGRATextureFormat) && es);
    setIf(a, QelOglSizedFormats, !(es && in.major < 3));
    setIf(a, QelOglRGTextures, (in.featureWord & VxGLRGTextures) != 0);
    setIf(a, QelOglRGBA16Textures, es ? norm16 : in.major >= 2);
    setIf(a, QelOglR16Textures | QelOglRG16Textures, es ? norm16 : in.major >= 3);
    setIf(a, QelOglHalfFloatTextures, es3 || desktopFloat);
    setIf(a, QelOglFloatTextures, (es3 && driver.HasExtension("GL_OES_texture_float_linear")) || desktopFloat);
    setIf(a, QelOglHalfFloatRendering,
        (es3 && (v.atLeast(3, 2) || driver.HasExtension("GL_EXT_color_buffer_half_float"))) || desktopFloatRendering);
    setIf(a, QelOglFloatRendering,
        (es3 && (v.atLeast(3, 2) || driver.HasExtension("GL_EXT_color_buffer_float"))) || desktopFloatRendering);
}

void setObjectBits(
    const SVersionRules& v, IQelOglProbeDriver& driver, SQelOglCapabilities& caps, SQelOglOptionalEntryPoints& entries)
{
    const SQelOglProbeInput& in = v.in;
    std::uint32_t& a = caps.a;
    setIf(a, QelOglDepthTextures, v.es(3) || v.desktop(2));
    setIf(a, QelOglStencilTextures, v.es(3, 1) || v.desktop(4, 4));
    setIf(a, QelOglPackedDepthStencil, v.extensionWord(VxGLPackedDepthStencil));
    setIf(a, QelOglSRGBFramebuffers, v.extensionWord(VxGLSRGBFrameBuffer));
    setIf(a, QelOglVertexArrays, in.major >= 3);
    setIf(a, QelOglCompatibility, in.openGLES || !in.coreProfile);
    setIf(a, QelOglElementIndexUint, v.extensionWord(VxGLElementIndexUint));
    setIf(a, QelOglDepth24, v.extensionWord(VxGLDepth24));
    setIf(a, QelOglDepth32FStencil8, v.es(3) || v.desktop(3, 1));
    setIf(a, QelOglInstancedAttributes, v.es(3) || v.desktop(3, 3));
    setIf(a, QelOglBaseVertex, v.atLeast(3, 2));
    if (caps.HasA(QelOglBaseVertex)) {
        entries.drawElementsBaseVertex = resolve<PFNGLDRAWELEMENTSBASEVERTEXPROC>(driver, "glDrawElementsBaseVertex");
        entries.drawElementsInstancedBaseVertex
            = resolve<PFNGLDRAWELEMENTSINSTANCEDBASEVERTEXPROC>(driver, "glDrawElementsInstancedBaseVertex");
    }
    setIf(a, QelOglCompute, v.es(3, 1) || v.desktop(4, 3));
    if (!caps.HasA(QelOglCompute))
        return;
    caps.maxCombinedStorageBlocks = driver.GetInteger(GL_MAX_COMBINED_SHADER_STORAGE_BLOCKS);
    caps.maxComputeWorkGroupInvocations = driver.GetInteger(GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS);
    caps.maxComputeWorkGroupCount = driver.GetIntegerIndexed(GL_MAX_COMPUTE_WORK_GROUP_COUNT, 0);
    for (GLuint axis = 0; axis < 3; ++axis) {
        caps.maxComputeWorkGroupCount
            = std::min(caps.maxComputeWorkGroupCount, driver.GetIntegerIndexed(GL_MAX_COMPUTE_WORK_GROUP_COUNT, axis));
        caps.maxComputeWorkGroupSize[axis] = driver.GetIntegerIndexed(GL_MAX_COMPUTE_WORK_GROUP_SIZE, axis);
    }
}

void probeAdvancedBlending(
    const SVersionRules& v, IQelOglProbeDriver& driver, SQelOglCapabilities& caps, SQelOglOptionalEntryPoints& entries)
{
    std::uint32_t& b = caps.b;
    if (driver.HasExtension("GL_NV_blend_equation_advanced_coherent"))
        b |= QelOglAdvancedBlend | QelOglAdvancedBlendCoherent | QelOglAdvancedBlendNV;
    else if (driver.HasExtension("GL_NV_blend_equation_advanced"))
        b |= QelOglAdvancedBlend | QelOglAdvancedBlendNV;
    if (!caps.HasB(QelOglAdvancedBlend) && (v.es(3) || v.desktop(3, 1))) {
        // Intel's coherent advanced blending is not trusted: it blends with barriers.
        constexpr std::int32_t kIntel = 4;
        if (driver.HasExtension("GL_KHR_blend_equation_advanced_coherent"))
            b |= QelOglAdvancedBlend | (v.in.vendorId != kIntel ? QelOglAdvancedBlendCoherent : 0u);
        else if (driver.HasExtension("GL_KHR_blend_equation_advanced"))
            b |= QelOglAdvancedBlend;
    }
    if (caps.HasB(QelOglAdvancedBlend) && !caps.HasB(QelOglAdvancedBlendCoherent)) {
        entries.blendBarrier = resolve<PFNGLBLENDBARRIERKHRPROC>(
            driver, caps.HasB(QelOglAdvancedBlendNV) ? "glBlendBarrierNV" : "glBlendBarrierKHR");
    }
}

void setApiBits(
    const SVersionRules& v, IQelOglProbeDriver& driver, SQelOglCapabilities& caps, SQelOglOptionalEntryPoints& entries)
{
    const SQelOglProbeInput& in = v.in;
    const bool es = in.openGLES;
    std::uint32_t& b = caps.b;
    setIf(b, QelOglMapBufferRange, v.extensionWord(VxGLMapBufferRange));
    setIf(b, QelOglRenderToMipLevels, !es || in.major >= 3 || driver.HasExtension("GL_OES_fbo_render_mipmap"));
    setIf(b, QelOglVersion3Api | QelOglIntegerAttributes, in.major >= 3);
    setIf(b, QelOglStandardDerivatives, v.extensionWord(VxGLStandardDerivatives));
    setIf(b, QelOglProgramBinaries,
        v.es(3) || v.desktop(4, 1) || (!es && driver.HasExtension("GL_ARB_get_program_binary")));
    if (caps.HasB(QelOglProgramBinaries) && driver.GetInteger(GL_NUM_PROGRAM_BINARY_FORMATS) < 1)
        b &= ~QelOglProgramBinaries;
    setIf(b, QelOglPixelBuffers, v.es(3) || v.desktop(2, 1));
    setIf(b, QelOglPixelRowLength, !(es && in.major < 3));
    setIf(b, QelOglTextureStorage,
        v.es(3) || v.desktop(4, 2) || driver.HasExtension("GL_ARB_texture_storage")
            || driver.HasExtension("GL_EXT_texture_storage"));
    setIf(caps.a, QelOglSizedFormats, caps.HasB(QelOglTextureStorage));
    setIf(b, QelOglTextureStorageMultisample,
        v.es(3, 1) || v.desktop(4, 3) || (!es && driver.HasExtension("GL_ARB_texture_storage_multisample")));
    setIf(b, QelOglSampleShading, !es && driver.HasExtension("GL_ARB_sample_shading"));
    setIf(b, QelOglBlendMinMax, !(es && in.major < 3) || driver.HasExtension("GL_EXT_blend_minmax"));
    probeAdvancedBlending(v, driver, caps, entries);
    setIf(b, QelOglDesktop33Api, v.desktop(3, 3));
    setIf(b, QelOglFenceSync, v.es(3) || v.desktop(3, 2) || (!es && driver.HasExtension("GL_ARB_sync")));
    setIf(b, QelOglCopyImage, v.es(3, 2) || v.desktop(4, 3) || (!es && driver.HasExtension("GL_ARB_copy_image")));
    if (caps.HasB(QelOglCopyImage)) {
        entries.copyImageSubData = resolve<PFNGLCOPYIMAGESUBDATAPROC>(driver, "glCopyImageSubData");
        if (!entries.copyImageSubData)
            b &= ~QelOglCopyImage;
    }
    setIf(b, QelOglExternalImagesESSL3, es && driver.HasExtension("GL_OES_EGL_image_external_essl3"));
    setIf(
        b, QelOglSamplerObjects, v.es(3) || v.desktop(3, 3) || (!es && driver.HasExtension("GL_ARB_sampler_objects")));
    if (v.desktop(3, 2))
        driver.Enable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    setIf(b, QelOglShaderTextureLod,
        in.major >= 3 || (es && in.major == 2 && driver.HasExtension("GL_EXT_shader_texture_lod")));
    setIf(b, QelOglTextureSwizzleClass, v.es(3) || v.desktop(3, 3));
    setIf(b, QelOglVertexTextureFetch, driver.GetInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS) > 0);
}

} // namespace

void QelProbeOglCapabilities(const SQelOglProbeInput& input, IQelOglProbeDriver& driver,
    SQelOglCapabilities& capabilities, SQelOglOptionalEntryPoints& entries)
{
    const SVersionRules v { input };
    SQelOglCapabilities& caps = capabilities;
    caps.a = 0;
    caps.b = 0;
    caps.major = input.major;
    caps.minor = input.minor;
    setIf(caps.a, QelOglES, input.openGLES);
    setIf(caps.a, QelOglCoreProfile, input.coreProfile);
    setIf(caps.a, QelOglReadDrawFramebuffers,
        input.major >= 3 || driver.HasExtension("GL_EXT_framebuffer_blit")
            || driver.HasExtension("GL_ARB_framebuffer_object"));
    setIf(caps.a, QelOglDrawBuffers, !(input.openGLES && input.major < 3));
    setIf(caps.a, QelOglMultisampledTextures, v.atLeast(4, 0) || v.es(3, 1) || v.desktop(3, 2));
    readLimits(v, driver, caps);
    probeMultisampling(v, driver, caps, entries);
    probeInvalidation(v, driver, entries);
    setIf(caps.a, QelOglFullNonPowerOfTwo,
        (input.featureWord & (VxGLNPOTTextures | VxGLNPOTTextureRepeat)) == (VxGLNPOTTextures | VxGLNPOTTextureRepeat));
    setIf(caps.a, QelOglPrimitiveRestartFixedIndex, v.es(3) || v.desktop(4, 3));
    if (caps.HasA(QelOglPrimitiveRestartFixedIndex))
        driver.Enable(GL_PRIMITIVE_RESTART_FIXED_INDEX);
    setFormatBits(v, driver, caps);
    setObjectBits(v, driver, caps, entries);
    setApiBits(v, driver, caps, entries);
}
