#include "VxOpenGLCapabilityWords.h"

#include "CVxOpenGLExtensionList.h"

namespace {

// A bit that any of up to two extensions sets.
struct SExtensionBit {
    std::int32_t bit;
    const char* name;
    const char* alternative;
};

std::int32_t bitsListed(const CVxOpenGLExtensionList& extensions, std::initializer_list<SExtensionBit> rules)
{
    std::int32_t word = 0;
    for (const SExtensionBit& rule : rules) {
        if (extensions.contains(rule.name) || (rule.alternative && extensions.contains(rule.alternative)))
            word |= rule.bit;
    }
    return word;
}

std::int32_t commonExtensionBits(const CVxOpenGLExtensionList& extensions)
{
    return bitsListed(extensions,
        {
            { VxGLBGRATextureFormat, "GL_EXT_bgra", nullptr },
            { VxGLTextureRectangle, "GL_ARB_texture_rectangle", nullptr },
            { VxGLTextureCompression, "GL_ARB_texture_compression", nullptr },
            { VxGLDDSTextureCompression, "GL_EXT_texture_compression_s3tc", nullptr },
            { VxGLETC1TextureCompression, "GL_OES_compressed_ETC1_RGB8_texture", nullptr },
            { VxGLPVRTCTextureCompression, "GL_IMG_texture_compression_pvrtc", nullptr },
            { VxGLMirroredRepeat, "GL_ARB_texture_mirrored_repeat", nullptr },
            { VxGLStencilTwoSide, "GL_EXT_stencil_two_side", nullptr },
            { VxGLStencilWrap, "GL_EXT_stencil_wrap", nullptr },
            { VxGLNVFloatBuffer, "GL_NV_float_buffer", nullptr },
            { VxGLPixelBufferObject, "GL_ARB_pixel_buffer_object", nullptr },
            { VxGLTextureSwizzle, "GL_ARB_texture_swizzle", "GL_EXT_texture_swizzle" },
            { VxGLStandardDerivatives, "GL_OES_standard_derivatives", nullptr },
        });
}

std::int32_t esExtensionBits(const SVxOpenGLWordInputs& in)
{
    const CVxOpenGLExtensionList& extensions = *in.extensions;
    std::int32_t word = 0;
    if (in.major < 3) {
        word |= VxGLGenerateMipmap
            | bitsListed(extensions,
                {
                    { VxGLPackedDepthStencil, "GL_OES_packed_depth_stencil", nullptr },
                    { VxGLDepth24, "GL_OES_depth24", nullptr },
                    { VxGLFramebufferBlit, "GL_ANGLE_framebuffer_blit", "GL_NV_framebuffer_blit" },
                    { VxGLFramebufferMultisample, "GL_ANGLE_framebuffer_multisample", "GL_NV_framebuffer_multisample" },
                });
    } else {
        word |= VxGLGenerateMipmap | VxGLFramebufferMultisample | VxGLPackedDepthStencil | VxGLPixelBufferObject
            | VxGLFramebufferBlit | VxGLElementIndexUint | VxGLDepth24 | VxGLMapBuffer | VxGLMapBufferRange
            | VxGLTextureSwizzle;
    }
    return word
        | bitsListed(extensions,
            {
                { VxGLMapBuffer, "GL_OES_mapbuffer", nullptr },
                { VxGLElementIndexUint, "GL_OES_element_index_uint", nullptr },
                { VxGLBGRATextureFormat, "GL_IMG_texture_format_BGRA8888", "GL_EXT_texture_format_BGRA8888" },
                { VxGLDiscardFramebuffer, "GL_EXT_discard_framebuffer", nullptr },
                { VxGLTextureNorm16, "GL_EXT_texture_norm16", nullptr },
            });
}

std::int32_t desktopExtensionBits(const SVxOpenGLWordInputs& in)
{
    const CVxOpenGLExtensionList& extensions = *in.extensions;
    std::int32_t word = VxGLElementIndexUint | VxGLDepth24 | VxGLMapBuffer | VxGLTextureNorm16;
    if (in.atLeast(1, 2))
        word |= VxGLBGRATextureFormat;
    if (in.atLeast(1, 4) || extensions.contains("GL_SGIS_generate_mipmap"))
        word |= VxGLGenerateMipmap;
    if (in.major >= 2)
        word |= VxGLStandardDerivatives;
    if (in.major >= 3 || extensions.contains("GL_ARB_framebuffer_object")) {
        word |= VxGLFramebufferMultisample | VxGLPackedDepthStencil | VxGLFramebufferBlit;
    } else {
        word |= bitsListed(extensions,
            {
                { VxGLFramebufferMultisample, "GL_EXT_framebuffer_multisample", nullptr },
                { VxGLFramebufferBlit, "GL_EXT_framebuffer_blit", nullptr },
                { VxGLPackedDepthStencil, "GL_EXT_packed_depth_stencil", nullptr },
            });
    }
    if (in.atLeast(3, 2) || extensions.contains("GL_ARB_geometry_shader4"))
        word |= VxGLGeometryShader;
    if (in.atLeast(3, 3))
        word |= VxGLTextureSwizzle;
    if (in.major >= 3 || extensions.contains("GL_ARB_map_buffer_range"))
        word |= VxGLMapBufferRange;
    if (extensions.contains("GL_EXT_framebuffer_sRGB") && in.framebufferSRGBCapable())
        word |= VxGLSRGBFrameBuffer;
    return word;
}

bool advancedBlendListed(const CVxOpenGLExtensionList& extensions)
{
    return (extensions.contains("GL_KHR_blend_equation_advanced")
               || extensions.contains("GL_NV_blend_equation_advanced"))
        && (extensions.contains("GL_KHR_blend_equation_advanced_coherent")
            || extensions.contains("GL_NV_blend_equation_advanced_coherent"));
}

std::int32_t esFeatureWord(const SVxOpenGLWordInputs& in)
{
    const CVxOpenGLExtensionList& extensions = *in.extensions;
    std::int32_t word = 0xFFF;
    if (extensions.contains("GL_IMG_texture_npot"))
        word |= VxGLNPOTTextures;
    if (extensions.contains("GL_OES_texture_npot"))
        word |= VxGLNPOTTextures | VxGLNPOTTextureRepeat;
    if (in.major >= 3 || extensions.contains("GL_EXT_texture_rg")) {
        const CVxByteArray renderer = in.renderer();
        if (renderer.isNull() || renderer.indexOf("Mesa") < 0)
            word |= VxGLRGTextures;
    }
    if (in.major >= 3) {
        word |= VxGLMultipleRenderTargets | VxGLNPOTTextures | VxGLNPOTTextureRepeat;
        if (in.minor >= 2 && extensions.contains("GL_KHR_blend_equation_advanced_coherent"))
            word |= VxGLBlendEquationAdvanced;
    }
    return word;
}

std::int32_t desktopFeatureWord(const SVxOpenGLWordInputs& in)
{
    const CVxOpenGLExtensionList& extensions = *in.extensions;
    std::int32_t word = advancedBlendListed(extensions) ? VxGLBlendEquationAdvanced : 0;
    if (in.major >= 3 || extensions.contains("GL_ARB_texture_rg"))
        word |= VxGLRGTextures;
    if (in.major >= 3 || extensions.contains("GL_EXT_framebuffer_object")
        || extensions.contains("GL_ARB_framebuffer_object"))
        word |= VxGLFramebuffers | VxGLMultipleRenderTargets;
    if (in.major >= 2)
        return word | 0x3FF7;
    return word
        | bitsListed(extensions,
            {
                { VxGLMultitexture, "GL_ARB_multitexture", nullptr },
                { VxGLShaders, "GL_ARB_shader_objects", nullptr },
                { VxGLBlendColor, "GL_EXT_blend_color", nullptr },
                { VxGLBlendEquationSeparate, "GL_EXT_blend_equation_separate", nullptr },
                { VxGLBlendSubtract, "GL_EXT_blend_subtract", nullptr },
                { VxGLBlendFuncSeparate, "GL_EXT_blend_func_separate", nullptr },
                { VxGLCompressedTextures, "GL_ARB_texture_compression", nullptr },
                { VxGLMultisample, "GL_ARB_multisample", nullptr },
                { VxGLNPOTTextures | VxGLNPOTTextureRepeat, "GL_ARB_texture_non_power_of_two", nullptr },
            });
}

} // namespace

std::int32_t VxComputeOpenGLExtensionWord(const SVxOpenGLWordInputs& inputs)
{
    const std::int32_t common = commonExtensionBits(*inputs.extensions);
    return common | (inputs.openGLES ? esExtensionBits(inputs) : desktopExtensionBits(inputs));
}

std::int32_t VxComputeOpenGLFeatureWord(const SVxOpenGLWordInputs& inputs)
{
    return inputs.openGLES ? esFeatureWord(inputs) : desktopFeatureWord(inputs);
}
