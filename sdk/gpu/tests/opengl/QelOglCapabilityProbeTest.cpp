/*
 * Runs the capability probe against a fake driver that answers from tables, so versions,
 * extensions and limits can be combined freely without a GL context. Typically a test fills the
 * driver, makes an input for a desktop or ES version and hands both to probe, which returns the
 * capabilities and the optional entry points. The fake also records what was resolved and enabled,
 * so the questions asked can be checked as well as the answers. What a test leaves unset counts as
 * an absent extension, a name that resolves or a generous limit.
 */
#include "QelOglCapabilityProbe.h"
#include "CQelContext.h"
#include "QelIdentifyGPU.h"
#include "QelTextureFormat.h"
#include "VxOpenGLCapabilityWords.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// A driver of table answers: every name resolves unless listed as missing, and integers not set
// answer the values of a roomy desktop driver.
class CFakeProbeDriver : public IQelOglProbeDriver {
public:
    bool HasExtension(const char* name) override { return extensions.count(name) != 0; }
    // The default of 16 also applies to counts such as samples or binary formats, so a test that
    // wants a capability withdrawn for lack of them must set the integer to 0 or 1 itself.
    std::int32_t GetInteger(GLenum name) override
    {
        const auto found = integers.find(name);
        return found != integers.end() ? found->second : 16;
    }
    std::int32_t GetIntegerIndexed(GLenum name, GLuint index) override
    {
        // The key joins the name with the index, so the three axes of a compute limit can have
        // different values.
        const auto found = indexed.find({ name, index });
        return found != indexed.end() ? found->second : 1024;
    }
    void* Resolve(const char* name) override
    {
        // Recorded whether or not the name is missing, so WasResolved tells that a name was asked
        // for, not that it was found.
        resolved.emplace_back(name);
        // Any pointer that is not null will do as an entry point here. It is no function, so the
        // tests check that it is present and do not call it.
        return missing.count(name) ? nullptr : this;
    }
    // Keeps the order of the calls, which the core context test compares.
    void Enable(GLenum capability) override { enabled.push_back(capability); }

    bool WasResolved(const std::string& name) const
    {
        return std::find(resolved.begin(), resolved.end(), name) != resolved.end();
    }

    std::set<std::string> extensions;
    std::map<GLenum, std::int32_t> integers;
    std::map<std::pair<GLenum, GLuint>, std::int32_t> indexed;
    std::set<std::string> missing;
    std::vector<std::string> resolved;
    std::vector<GLenum> enabled;
};

// Both words are the same for every version. Differences between two desktop inputs therefore come
// from the version, the profile and what the driver answers, not from the words.
SQelOglProbeInput desktop(int major, int minor, bool core = false)
{
    SQelOglProbeInput input;
    input.major = major;
    input.minor = minor;
    input.coreProfile = core;
    input.extensionWord = 0x1DD8C92;
    input.featureWord = 0x1BFFF;
    return input;
}

// Here the words depend on the major version: below 3 the extension word holds mipmap generation
// alone and the feature word is smaller.
SQelOglProbeInput es(int major, int minor)
{
    SQelOglProbeInput input;
    input.openGLES = true;
    input.major = major;
    input.minor = minor;
    input.extensionWord = major >= 3 ? 0x958692 : VxGLGenerateMipmap;
    input.featureWord = major >= 3 ? 0x1BFFF : 0xFFF;
    return input;
}

struct SProbed {
    SQelOglCapabilities caps;
    SQelOglOptionalEntryPoints entries;
};

// The driver is passed by reference, so a caller can look at its records after the probe.
SProbed probe(const SQelOglProbeInput& input, CFakeProbeDriver& driver)
{
    SProbed probed;
    QelProbeOglCapabilities(input, driver, probed.caps, probed.entries);
    return probed;
}

// For tests that need neither special answers nor the records: the driver has the defaults and is
// gone on return.
SProbed probe(const SQelOglProbeInput& input)
{
    CFakeProbeDriver driver;
    return probe(input, driver);
}

} // namespace

TEST(QelOglCapabilityProbeTest, ADesktopCoreContextHasEveryModernCapability)
{
    CFakeProbeDriver driver;
    const SProbed probed = probe(desktop(4, 6, true), driver);
    // The whole words are compared, so a change to any single bit fails here. Adding a capability
    // that such a context has means updating these two numbers.
    EXPECT_EQ(probed.caps.a, 0x7EEFFF6Fu);
    EXPECT_EQ(probed.caps.b, 0xF717BFu);
    EXPECT_FALSE(probed.caps.IsFeatureSupported(17)); // compatibility behaviour
    EXPECT_TRUE(probed.caps.IsFeatureSupported(QelFeatureDesktopGL));
    EXPECT_FALSE(probed.caps.IsTextureFormatSupported(QelFormatBGRA8));
    EXPECT_TRUE(probed.caps.IsTextureFormatSupported(QelFormatLuminance8));
    // The order counts as well: primitive restart comes first, then seamless cube maps.
    EXPECT_EQ(driver.enabled, (std::vector<GLenum> { GL_PRIMITIVE_RESTART_FIXED_INDEX, GL_TEXTURE_CUBE_MAP_SEAMLESS }));
    // Coherent or absent advanced blending needs no barrier.
    EXPECT_FALSE(driver.WasResolved("glBlendBarrierKHR"));
    EXPECT_TRUE(probed.entries.copyImageSubData);
    EXPECT_TRUE(probed.entries.drawElementsBaseVertex);
}

TEST(QelOglCapabilityProbeTest, LimitsComeFromTheDriverWithTheClassDefaults)
{
    CFakeProbeDriver driver;
    driver.integers = { { GL_MAX_TEXTURE_SIZE, 16384 }, { GL_MAX_TEXTURE_IMAGE_UNITS, 6 }, { GL_MAX_SAMPLES, 8 },
        { GL_MAX_COLOR_ATTACHMENTS, 7 }, { GL_MAX_COMPUTE_WORK_GROUP_INVOCATIONS, 512 } };
    // The group count differs by axis, 65535, 300 and 4096, and the single limit reported is the
    // smallest, 300. For the group size only the third axis is set, so X shows the default of 1024
    // and Z shows 64.
    driver.indexed
        = { { { GL_MAX_COMPUTE_WORK_GROUP_COUNT, 0 }, 65535 }, { { GL_MAX_COMPUTE_WORK_GROUP_COUNT, 1 }, 300 },
              { { GL_MAX_COMPUTE_WORK_GROUP_COUNT, 2 }, 4096 }, { { GL_MAX_COMPUTE_WORK_GROUP_SIZE, 2 }, 64 } };
    const SQelOglCapabilities desktopCaps = probe(desktop(4, 5), driver).caps;
    // The last two entries lie outside the known limits and must give 0.
    const std::pair<std::int32_t, std::int32_t> limits[] = { { QelLimitMaxTextureSize, 16384 },
        { QelLimitMaxFragmentTextureUnits, 6 }, { QelLimitMaxColorAttachments, 7 }, { QelLimitMaxSamples, 8 },
        { QelLimitMaxComputeWorkGroupCount, 300 }, { QelLimitMaxComputeWorkGroupInvocations, 512 },
        { QelLimitMaxComputeWorkGroupSizeX, 1024 }, { QelLimitMaxComputeWorkGroupSizeZ, 64 }, { 9, 0 }, { -1, 0 } };
    for (const auto& [limit, expected] : limits)
        EXPECT_EQ(desktopCaps.GetLimit(limit), expected) << limit;

    // ES 2 reads neither draw buffers nor colour attachments, uniform blocks nor compute limits.
    CFakeProbeDriver es2Driver;
    // The driver would answer 7 for the colour attachments and 16 for the draw buffers, so the
    // value 1 for both shows that neither answer was used on ES 2. The texture units, 6, are still
    // read.
    es2Driver.integers = { { GL_MAX_TEXTURE_IMAGE_UNITS, 6 }, { GL_MAX_COLOR_ATTACHMENTS, 7 } };
    const SQelOglCapabilities es2 = probe(es(2, 0), es2Driver).caps;
    EXPECT_EQ(es2.GetLimit(QelLimitMaxFragmentTextureUnits), 6);
    EXPECT_EQ(es2.GetLimit(QelLimitMaxColorAttachments), 1);
    EXPECT_EQ(es2.maxDrawBuffers, 1);
    EXPECT_EQ(es2.uniformBufferOffsetAlignment, 1);
    EXPECT_EQ(es2.GetLimit(QelLimitMaxComputeWorkGroupCount), 0);
    // The two states that the core context switches on are left alone on ES 2.
    EXPECT_TRUE(es2Driver.enabled.empty());
}

TEST(QelOglCapabilityProbeTest, MultisamplingNeedsItsEntryPointsAndMoreThanOneSample)
{
    struct SCase {
        SQelOglProbeInput input;
        std::set<std::string> extensions;
        std::set<std::string> missing;
        std::int32_t maxSamples;
        std::int32_t expectedKinds;
    };
    // Core multisampling goes with the newer versions and the EXT kind with its extension on GL
    // 2.1. Render to texture is independent of both, so ES 3.0 with that extension reports two
    // kinds. Without glBlitFramebuffer, or with a maximum of 1 or 0 samples, no kind remains,
    // whatever the version or extensions offer.
    const SCase cases[] = {
        { desktop(4, 5), {}, {}, 8, QelOglMultisampleCore },
        { desktop(4, 5), {}, { "glBlitFramebuffer" }, 8, 0 },
        { desktop(2, 1), { "GL_EXT_framebuffer_multisample" }, {}, 4, QelOglMultisampleEXT },
        { es(2, 0), { "GL_EXT_multisampled_render_to_texture" }, {}, 4, QelOglMultisampleRenderToTexture },
        { es(3, 0), { "GL_EXT_multisampled_render_to_texture" }, {}, 4,
            QelOglMultisampleRenderToTexture | QelOglMultisampleCore },
        { desktop(4, 5), { "GL_EXT_framebuffer_multisample" }, {}, 1, 0 },
        { desktop(4, 5), {}, {}, 0, 0 },
    };
    for (const SCase& c : cases) {
        CFakeProbeDriver driver;
        driver.extensions = c.extensions;
        driver.missing = c.missing;
        // Set in each case, so the default of 16 samples never takes part.
        driver.integers[GL_MAX_SAMPLES] = c.maxSamples;
        const SQelOglCapabilities caps = probe(c.input, driver).caps;
        EXPECT_EQ(caps.multisampleKinds, c.expectedKinds) << c.input.major << "." << c.input.minor;
        const bool any = c.expectedKinds != 0;
        // With no kind available the limit is 1 and not the driver's answer: the case with 8
        // samples but no blit function expects 1.
        EXPECT_EQ(caps.GetLimit(QelLimitMaxSamples), any ? c.maxSamples : 1);
        // Feature 6 follows the two lowest kind bits and feature 7 the third, so a context can
        // have either without the other.
        EXPECT_EQ(caps.IsFeatureSupported(6), (c.expectedKinds & 3) != 0);
        EXPECT_EQ(caps.IsFeatureSupported(7), (c.expectedKinds & 4) != 0);
    }
}

TEST(QelOglCapabilityProbeTest, AdvancedBlendingAndItsBarrier)
{
    struct SCase {
        SQelOglProbeInput input;
        std::int32_t vendor;
        std::set<std::string> extensions;
        std::uint32_t expectedBits; // of B bits 13 to 15
        const char* barrier; // the barrier entry point resolved, or null
    };
    const char* khr = "GL_KHR_blend_equation_advanced";
    const char* khrCoherent = "GL_KHR_blend_equation_advanced_coherent";
    const std::uint32_t advanced = QelOglAdvancedBlend;
    const std::uint32_t coherent = QelOglAdvancedBlendCoherent;
    const std::uint32_t nv = QelOglAdvancedBlendNV;
    // The first two rows differ in the vendor alone: on Intel the coherent KHR form is treated as
    // plain and needs the barrier, while on AMD it stays coherent and needs none. The KHR form is
    // not used on GL 3.0 or ES 2.0 even if listed. The NV form works on ES 2.0, is preferred when
    // both are listed, and stays coherent on Intel.
    const SCase cases[] = {
        { desktop(4, 5), QelVendorIntel, { khrCoherent }, advanced, "glBlendBarrierKHR" },
        { desktop(4, 5), QelVendorAMD, { khrCoherent }, advanced | coherent, nullptr },
        { desktop(4, 5), 0, { khr }, advanced, "glBlendBarrierKHR" },
        { desktop(3, 0), 0, { khr, khrCoherent }, 0, nullptr },
        { es(3, 0), 0, { khr }, advanced, "glBlendBarrierKHR" },
        { es(2, 0), 0, { khr }, 0, nullptr },
        { desktop(4, 5), 0, { "GL_NV_blend_equation_advanced" }, advanced | nv, "glBlendBarrierNV" },
        { es(2, 0), QelVendorIntel, { "GL_NV_blend_equation_advanced_coherent", khr }, advanced | coherent | nv,
            nullptr },
    };
    for (const SCase& c : cases) {
        CFakeProbeDriver driver;
        driver.extensions = c.extensions;
        // A copy, because the vendor is filled in while the case stays constant.
        SQelOglProbeInput input = c.input;
        input.vendorId = c.vendor;
        const SProbed probed = probe(input, driver);
        // The mask leaves out the bits that other tests cover. The label reads the first extension
        // of the set, so each case must list at least one.
        EXPECT_EQ(probed.caps.b & (advanced | coherent | nv), c.expectedBits) << *c.extensions.begin();
        // The entry point must be present exactly when the case names one, so coherent and absent
        // blending are checked for its absence.
        EXPECT_EQ(bool(probed.entries.blendBarrier), c.barrier != nullptr) << *c.extensions.begin();
        if (c.barrier) {
            EXPECT_TRUE(driver.WasResolved(c.barrier)) << c.barrier;
        }
    }
}

TEST(QelOglCapabilityProbeTest, AdvancedBlendModesBeyondTheKHRSetNeedTheNVIDIAForm)
{
    SQelOglCapabilities caps;
    // Starts as true so that the false expected after the first call shows that the function wrote
    // to it.
    bool coherent = true;
    caps.b = QelOglAdvancedBlend;
    EXPECT_TRUE(caps.IsAdvancedBlendModeSupported(3, &coherent));
    EXPECT_FALSE(coherent);
    // Null is accepted for the second argument when the caller does not ask about coherence. Mode
    // 12 is refused here and accepted below once the NV bit is set.
    EXPECT_FALSE(caps.IsAdvancedBlendModeSupported(12, nullptr));
    EXPECT_FALSE(caps.IsAdvancedBlendModeSupported(20, nullptr));
    EXPECT_FALSE(caps.IsAdvancedBlendModeSupported(-1, nullptr));

    caps.b = QelOglAdvancedBlend | QelOglAdvancedBlendCoherent | QelOglAdvancedBlendNV;
    EXPECT_TRUE(caps.IsAdvancedBlendModeSupported(12, &coherent));
    EXPECT_TRUE(coherent);
    // The coherent bit is enough to support mode 19, without the plain bit. Mode 10 is still
    // refused, and the refusal also sets the flag to false, although the bit is set.
    caps.b = QelOglAdvancedBlendCoherent;
    EXPECT_TRUE(caps.IsAdvancedBlendModeSupported(19, &coherent));
    EXPECT_TRUE(coherent);
    EXPECT_FALSE(caps.IsAdvancedBlendModeSupported(10, &coherent));
    EXPECT_FALSE(coherent);
}

TEST(QelOglCapabilityProbeTest, CapabilitiesThatAFailedQueryOrResolutionWithdraws)
{
    CFakeProbeDriver driver;
    // GL 4.6 includes program binaries and vertex textures, but a count of 0 means that neither
    // can be used, so the answer outweighs the version.
    driver.integers = { { GL_NUM_PROGRAM_BINARY_FORMATS, 0 }, { GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, 0 } };
    // The version promises image copies, yet the capability is dropped when the function cannot be
    // resolved.
    driver.missing = { "glCopyImageSubData" };
    const SQelOglCapabilities caps = probe(desktop(4, 6), driver).caps;
    EXPECT_FALSE(caps.HasB(QelOglProgramBinaries));
    EXPECT_FALSE(caps.HasB(QelOglCopyImage));
    EXPECT_FALSE(caps.IsFeatureSupported(31)); // vertex texture fetch

    // Below their versions, extensions stand in.
    CFakeProbeDriver older;
    // GL 2.1 has none of these in its core, so each capability expected below must come from an
    // extension in this list.
    older.extensions = { "GL_ARB_get_program_binary", "GL_ARB_copy_image", "GL_ARB_sync", "GL_ARB_sampler_objects",
        "GL_ARB_texture_storage", "GL_ARB_texture_float", "GL_ARB_color_buffer_float", "GL_EXT_framebuffer_blit" };
    const SQelOglCapabilities caps21 = probe(desktop(2, 1), older).caps;
    EXPECT_TRUE(caps21.HasB(QelOglProgramBinaries | QelOglCopyImage | QelOglFenceSync | QelOglSamplerObjects));
    EXPECT_TRUE(caps21.HasB(QelOglTextureStorage));
    EXPECT_TRUE(caps21.HasA(QelOglSizedFormats | QelOglReadDrawFramebuffers | QelOglFloatRendering));
    // No extension for vertex arrays is listed, so this one stays off and shows that the others
    // were not granted wholesale.
    EXPECT_FALSE(caps21.HasA(QelOglVertexArrays));
    EXPECT_FALSE(caps21.IsFeatureSupported(32)); // major version 3
    EXPECT_FALSE(caps21.IsTextureFormatSupported(QelFormatDepth32F));
}

TEST(QelOglCapabilityProbeTest, OpenGLESFormatsAndFeatures)
{
    // No extensions are set, so this is the bare ES 2.0 that the extended driver below is compared
    // with.
    CFakeProbeDriver es2Driver;
    const SQelOglCapabilities es2 = probe(es(2, 0), es2Driver).caps;
    EXPECT_FALSE(es2.HasA(QelOglDrawBuffers | QelOglSizedFormats));
    EXPECT_FALSE(es2.HasB(QelOglBlendMinMax | QelOglPixelRowLength | QelOglRenderToMipLevels));
    EXPECT_TRUE(es2.IsTextureFormatSupported(QelFormatLuminance8));
    EXPECT_FALSE(es2.IsTextureFormatSupported(QelFormatRGBA16F));
    EXPECT_FALSE(es2.IsFeatureSupported(QelFeatureDesktopGL));

    CFakeProbeDriver es2Extended;
    // These bring back capabilities that the bare driver lacked. One extension can feed several
    // bits: GL_EXT_texture_norm16 accounts for both the RGBA16 and the R16 textures.
    es2Extended.extensions = { "GL_EXT_texture_storage", "GL_EXT_blend_minmax", "GL_OES_fbo_render_mipmap",
        "GL_EXT_texture_norm16", "GL_EXT_shader_texture_lod" };
    const SQelOglCapabilities extended = probe(es(2, 0), es2Extended).caps;
    EXPECT_TRUE(extended.HasA(QelOglSizedFormats | QelOglRGBA16Textures | QelOglR16Textures));
    EXPECT_TRUE(
        extended.HasB(QelOglTextureStorage | QelOglBlendMinMax | QelOglRenderToMipLevels | QelOglShaderTextureLod));

    SQelOglProbeInput es30 = es(3, 0);
    // BGRA is added and RG removed by hand, against what the version suggests. The two format
    // checks below then show that the probe follows these bits: BGRA8 is supported and RG8 is not,
    // although the context is ES 3.0.
    es30.extensionWord |= VxGLBGRATextureFormat;
    es30.featureWord &= ~VxGLRGTextures; // as on Mesa's ES drivers
    CFakeProbeDriver es3Driver;
    es3Driver.extensions = { "GL_OES_EGL_image_external_essl3" };
    const SQelOglCapabilities caps30 = probe(es30, es3Driver).caps;
    EXPECT_TRUE(caps30.IsTextureFormatSupported(QelFormatBGRA8));
    EXPECT_FALSE(caps30.IsTextureFormatSupported(QelFormatRG8));
    EXPECT_TRUE(caps30.IsTextureFormatSupported(QelFormatRGBA16F));
    EXPECT_FALSE(caps30.IsTextureFormatSupported(QelFormatRGBA32F)); // no float linear filtering
    EXPECT_FALSE(caps30.HasA(QelOglHalfFloatRendering));
    EXPECT_TRUE(caps30.HasB(QelOglExternalImagesESSL3));
    EXPECT_FALSE(caps30.HasB(QelOglCopyImage));
    EXPECT_FALSE(caps30.IsFeatureSupported(QelFeatureComputeShaders));
    EXPECT_FALSE(caps30.IsFeatureSupported(5)); // multisampled textures
    EXPECT_TRUE(caps30.IsFeatureSupported(17));

    // The default driver lists no extensions, so what ES 3.2 gains over 3.0 here, such as float
    // rendering, compute and image copies, comes from the version alone.
    const SQelOglCapabilities caps32 = probe(es(3, 2)).caps;
    EXPECT_TRUE(caps32.HasA(QelOglHalfFloatRendering | QelOglFloatRendering | QelOglCompute | QelOglStencilTextures));
    EXPECT_TRUE(caps32.HasB(QelOglCopyImage));
    EXPECT_TRUE(caps32.IsFeatureSupported(5));
}
