#include "VxOpenGLCapabilityWords.h"
#include "CVxOpenGLExtensionList.h"

#include <gtest/gtest.h>

namespace {

struct SContextKind {
    bool es;
    int major;
    int minor;
};

SVxOpenGLWordInputs inputsFor(SContextKind kind, const CVxOpenGLExtensionList& extensions, bool srgbCapable = false,
    const char* renderer = "llvmpipe")
{
    SVxOpenGLWordInputs inputs;
    inputs.openGLES = kind.es;
    inputs.major = kind.major;
    inputs.minor = kind.minor;
    inputs.extensions = &extensions;
    inputs.framebufferSRGBCapable = [srgbCapable] { return srgbCapable; };
    inputs.renderer = [renderer] { return CVxByteArray(renderer); };
    return inputs;
}

std::int32_t extensionWord(SContextKind kind, std::initializer_list<const char*> names, bool srgbCapable = false)
{
    const CVxOpenGLExtensionList extensions(names);
    return VxComputeOpenGLExtensionWord(inputsFor(kind, extensions, srgbCapable));
}

std::int32_t featureWord(SContextKind kind, std::initializer_list<const char*> names, const char* renderer = "llvmpipe")
{
    const CVxOpenGLExtensionList extensions(names);
    return VxComputeOpenGLFeatureWord(inputsFor(kind, extensions, false, renderer));
}

constexpr SContextKind kDesktop46 { false, 4, 6 };
constexpr SContextKind kDesktop21 { false, 2, 1 };
constexpr SContextKind kDesktop13 { false, 1, 3 };
constexpr SContextKind kES2 { true, 2, 0 };
constexpr SContextKind kES30 { true, 3, 0 };
constexpr SContextKind kES31 { true, 3, 1 };
constexpr SContextKind kES32 { true, 3, 2 };

} // namespace

TEST(VxOpenGLCapabilityWordsTest, TheExtensionWordFollowsVersionAndList)
{
    EXPECT_EQ(extensionWord(kDesktop46, {}), 0x1DD8C92);
    EXPECT_EQ(extensionWord(kDesktop46, { "GL_EXT_texture_compression_s3tc", "GL_ARB_texture_rectangle" }),
        0x1DD8C92 | VxGLDDSTextureCompression | VxGLTextureRectangle);
    // sRGB framebuffers need the extension and a capable framebuffer.
    EXPECT_EQ(extensionWord(kDesktop46, { "GL_EXT_framebuffer_sRGB" }, true), 0x1DD8C92 | VxGLSRGBFrameBuffer);
    EXPECT_EQ(extensionWord(kDesktop46, { "GL_EXT_framebuffer_sRGB" }, false), 0x1DD8C92);
    EXPECT_EQ(extensionWord(kDesktop46, {}, true), 0x1DD8C92);

    // Below 3.0 the framebuffer bits come from the extensions one by one.
    const std::int32_t desktop21 = 0x458000 | VxGLBGRATextureFormat | VxGLGenerateMipmap | VxGLStandardDerivatives;
    EXPECT_EQ(extensionWord(kDesktop21, {}), desktop21);
    EXPECT_EQ(extensionWord(kDesktop21, { "GL_EXT_framebuffer_blit", "GL_EXT_packed_depth_stencil" }),
        desktop21 | VxGLFramebufferBlit | VxGLPackedDepthStencil);
    EXPECT_EQ(extensionWord(
                  kDesktop21, { "GL_ARB_framebuffer_object", "GL_ARB_geometry_shader4", "GL_ARB_map_buffer_range" }),
        desktop21 | VxGLFramebufferMultisample | VxGLPackedDepthStencil | VxGLFramebufferBlit | VxGLGeometryShader
            | VxGLMapBufferRange);
    EXPECT_EQ(extensionWord(kDesktop13, {}), 0x458000 | VxGLBGRATextureFormat);
    EXPECT_EQ(extensionWord(kDesktop13, { "GL_SGIS_generate_mipmap" }),
        0x458000 | VxGLBGRATextureFormat | VxGLGenerateMipmap);

    EXPECT_EQ(extensionWord(kES2, {}), VxGLGenerateMipmap);
    EXPECT_EQ(extensionWord(kES2,
                  { "GL_OES_mapbuffer", "GL_OES_element_index_uint", "GL_OES_depth24", "GL_NV_framebuffer_blit",
                      "GL_ANGLE_framebuffer_multisample", "GL_EXT_texture_format_BGRA8888" }),
        VxGLGenerateMipmap | VxGLMapBuffer | VxGLElementIndexUint | VxGLDepth24 | VxGLFramebufferBlit
            | VxGLFramebufferMultisample | VxGLBGRATextureFormat);
    EXPECT_EQ(extensionWord(kES30, {}), 0x958692);
    EXPECT_EQ(
        extensionWord(kES30, { "GL_EXT_discard_framebuffer", "GL_EXT_texture_norm16", "GL_OES_standard_derivatives" }),
        0x958692 | VxGLDiscardFramebuffer | VxGLTextureNorm16 | VxGLStandardDerivatives);
}

TEST(VxOpenGLCapabilityWordsTest, TheFeatureWordFollowsVersionAndList)
{
    EXPECT_EQ(featureWord(kDesktop46, {}), 0x1BFFF);
    EXPECT_EQ(featureWord(kDesktop21, {}), 0x3FF7);
    EXPECT_EQ(featureWord(kDesktop21, { "GL_EXT_framebuffer_object", "GL_ARB_texture_rg" }), 0x3FF7 | 0x8000 | 0x10008);
    EXPECT_EQ(
        featureWord(kDesktop13, { "GL_ARB_multitexture", "GL_EXT_blend_subtract", "GL_ARB_texture_non_power_of_two" }),
        VxGLMultitexture | VxGLBlendSubtract | VxGLNPOTTextures | VxGLNPOTTextureRepeat);

    // Advanced blending counts on the desktop only with a coherent form.
    EXPECT_EQ(featureWord(kDesktop46, { "GL_KHR_blend_equation_advanced" }) & VxGLBlendEquationAdvanced, 0);
    EXPECT_NE(featureWord(kDesktop46, { "GL_NV_blend_equation_advanced", "GL_KHR_blend_equation_advanced_coherent" })
            & VxGLBlendEquationAdvanced,
        0);

    EXPECT_EQ(featureWord(kES2, {}), 0xFFF);
    EXPECT_EQ(featureWord(kES2, { "GL_IMG_texture_npot" }), 0xFFF | VxGLNPOTTextures);
    EXPECT_EQ(featureWord(kES2, { "GL_OES_texture_npot", "GL_EXT_texture_rg" }), 0xFFF | 0x3000 | VxGLRGTextures);
    EXPECT_EQ(featureWord(kES30, {}, "Adreno (TM) 530"), 0xFFF | 0x13000 | VxGLRGTextures);
    // Mesa's ES renderers get no RG formats, even on ES 3.0.
    EXPECT_EQ(featureWord(kES30, {}, "Mesa Intel(R) UHD Graphics 620"), 0xFFF | 0x13000);
    EXPECT_EQ(featureWord(kES2, { "GL_EXT_texture_rg" }, nullptr), 0xFFF | VxGLRGTextures);

    const char* coherent = "GL_KHR_blend_equation_advanced_coherent";
    EXPECT_EQ(featureWord(kES31, { coherent, "GL_KHR_blend_equation_advanced" }) & VxGLBlendEquationAdvanced, 0);
    EXPECT_NE(featureWord(kES32, { coherent }) & VxGLBlendEquationAdvanced, 0);
    EXPECT_EQ(featureWord(kES32, { "GL_KHR_blend_equation_advanced", "GL_NV_blend_equation_advanced_coherent" })
            & VxGLBlendEquationAdvanced,
        0);
}
