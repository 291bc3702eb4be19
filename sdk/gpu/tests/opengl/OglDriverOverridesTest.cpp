// Capability branches that llvmpipe does not take by itself, driven through Mesa's version and
// extension overrides in child processes: the driver reads them only at start-up.
#include "CGLCallLog.h"
#include "CQelSyncObject.h"
#include "CVxOpenGLExtensionList.h"
#include "GpuChildProcess.h"
#include "LoadQelShaderStage.h"
#include "OglContextTest.h"
#include "TestShaderVariants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Writes no 0x prefix; the parent reads the text back with base 16. Eight digits and the
// terminator are the most a 32-bit value needs.
std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%x", value);
    return text;
}

// The comma goes in front of each value but the first, so { 300, 100 } gives "300,100" and an
// empty list gives an empty text. The scenarios compare candidate lists in this form.
std::string joined(const std::vector<std::int32_t>& values)
{
    std::string text;
    for (const std::int32_t value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

// A fragment stage that samples an external image, in both ES dialects.
SQelShaderStage externalImageStage()
{
    // Both variants declare the image as sampler2D with a name that starts with OES_, the mark by
    // which the source builder turns the sampler into an external one. The two dialects need
    // separate texts because GLSL ES 1.00 has varying, texture2D and gl_FragColor where 3.00 has
    // in, out and texture.
    const SShaderVariant es100 = GlslVariant(100, true,
        "#version 100\nprecision mediump float;\nuniform sampler2D OES_image;\nvarying vec2 uv;\n"
        "void main() { gl_FragColor = texture2D(OES_image, uv); }\n");
    const SShaderVariant es300 = GlslVariant(300, true,
        "#version 300 es\nprecision mediump float;\nuniform sampler2D OES_image;\nin vec2 uv;\nout vec4 color;\n"
        "void main() { color = texture(OES_image, uv); }\n");
    return { QelSlotFragment, ShaderWithVariants(4, { es100, es300 }), QelStageExternalImages };
}

// Sends what the context found out about itself to the parent as pairs of name and text. The
// context must be current, since the later part creates GL objects and compiles shaders.
void reportContext(CQelOglContext& context)
{
    const SQelOglCapabilities& caps = context.GetCapabilities();
    ReportToParent("version", std::to_string(caps.major) + "." + std::to_string(caps.minor));
    ReportToParent("es", std::to_string(caps.IsES()));
    ReportToParent("core", std::to_string(caps.IsCoreProfile()));
    ReportToParent("a", hex(caps.a));
    ReportToParent("b", hex(caps.b));
    ReportToParent("candidates", joined(QelGlslVersionCandidates(caps)));
    ReportToParent("vao", std::to_string(context.GetDefaultVertexArray() != 0));
    ReportToParent("drawBuffers", std::to_string(caps.maxDrawBuffers));
    ReportToParent("barrier", std::to_string(bool(context.GetOptionalEntryPoints().blendBarrier)));
    ReportToParent("extensions", std::to_string(!CVxOpenGLExtensionList().names().empty()));

    // The log has to watch glFinish before the sync object is requested, or the fallback would go
    // unnoticed.
    CGLCallLog log(*context.GL());
    VX_WATCH_GL(log, glFinish);
    VX_WATCH_GL(log, glBindBuffer);
    CVxRefPtr<CQelSyncObject> fence(context.CreateSyncObject());
    // An object means a real fence. Null together with exactly one glFinish means the context
    // waited for the GPU instead. Anything else is reported as "?", which matches no scenario.
    ReportToParent("sync",
        fence                                                         ? "fence"
            : log.Take() == std::vector<std::string> { "glFinish()" } ? "finished"
                                                                      : "?");
    fence.reset();
    // Empties the log so that the count below covers the one BindBuffer call and nothing from the
    // fence.
    log.Take();
    // OpenGL ES 2.0 has no pixel pack target, so the scenario for it expects that no glBindBuffer
    // call gets through.
    context.BindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    ReportToParent("packBinds", std::to_string(log.Take().size()));

    // One program takes both shaders. It is not linked here, because just the results of compiling
    // and attaching are reported.
    const GLuint program = context.GL()->glCreateProgram();
    // Desktop contexts do not send these two keys, so a desktop scenario must not list them; the
    // parent would see "missing".
    if (caps.IsES()) {
        const SQelShaderStage external = externalImageStage();
        ReportToParent("externalVersion", std::to_string(context.BuildGLSLSource(external).version));
        ReportToParent("externalCompiled", std::to_string(context.CompileAndAttachShader(program, external)));
    }
    // Tried on every context, with or without compute support: the scenarios for GL 3.3 and ES 3.0
    // expect the attempt to be refused with 0.
    const SQelShaderStage compute = LoadQelShaderStage(":/shaders/QelTestFill.comp.zvc", QelSlotCompute, 0);
    ReportToParent("compute", std::to_string(context.CompileAndAttachShader(program, compute)));
    context.GL()->glDeleteProgram(program);
}

// One set of driver overrides and what the child should report under it. Keys left out of reports
// are not compared. The masks name bits of the two capability words that must all be set or all be
// clear, and a mask of 0 checks nothing.
struct SScenario {
    std::vector<std::pair<std::string, std::string>> environment;
    std::int32_t flags;
    std::map<std::string, std::string> reports;
    std::uint32_t aSet = 0;
    std::uint32_t aClear = 0;
    std::uint32_t bSet = 0;
    std::uint32_t bClear = 0;
};

} // namespace

// Not a test on its own: the scenarios below run it in a child process.
TEST(OglDriverOverridesTest, DISABLED_ReportTheContext)
{
    // The parent passes the context flags as a decimal number in the environment; without the
    // variable the context is made with flags 0.
    const char* flags = std::getenv("TARNELO_GL_FLAGS");
    const auto context = MakeTestOglContext(flags ? std::atoi(flags) : 0);
    // Sent before the assertion, so the parent can tell a context that could not be created, "0",
    // from a child that reported nothing.
    ReportToParent("created", std::to_string(context != nullptr));
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());
    reportContext(*context);
    context->DoneCurrent();
}

TEST(OglDriverOverridesTest, OlderAndNarrowerDriversTakeTheirBranches)
{
    const std::string gl = "MESA_GL_VERSION_OVERRIDE";
    const std::string gles = "MESA_GLES_VERSION_OVERRIDE";
    const std::string extensions = "MESA_EXTENSION_OVERRIDE";
    // Each row gives the environment, the flags, the expected reports, then the bits set and clear
    // in a and the bits set and clear in b. The first two rows differ in the core profile flag
    // alone: both ask for 3.3, but with the flag the candidates lose 120, the compatibility bit
    // must be clear and a default vertex array exists.
    const SScenario scenarios[] = {
        { { { gl, "3.3" } }, 0,
            { { "version", "3.3" }, { "core", "0" }, { "candidates", "330,150,140,130,120" }, { "vao", "0" },
                { "compute", "0" } },
            QelOglVertexArrays | QelOglInstancedAttributes | QelOglBaseVertex | QelOglCompatibility,
            QelOglCompute | QelOglPrimitiveRestartFixedIndex | QelOglStencilTextures, QelOglDesktop33Api, 0 },
        { { { gl, "3.3" } }, VxOpenGLCoreProfile,
            { { "version", "3.3" }, { "core", "1" }, { "candidates", "330,150,140,130" }, { "vao", "1" } },
            QelOglCoreProfile, QelOglCompatibility, 0, 0 },
        // Below 3.2 no profile is asked for.
        { { { gl, "3.0" } }, VxOpenGLCoreProfile,
            { { "version", "3.0" }, { "core", "0" }, { "candidates", "130,120" } }, QelOglVertexArrays,
            QelOglUniformBuffers | QelOglBaseVertex, QelOglVersion3Api, QelOglDesktop33Api },
        { { { gl, "2.1" } }, 0, { { "version", "2.1" }, { "candidates", "120" }, { "extensions", "1" } },
            QelOglDrawBuffers, QelOglVertexArrays, 0, QelOglVersion3Api | QelOglIntegerAttributes },
        { { { gl, "3.1" }, { extensions, "-GL_ARB_sync" } }, 0, { { "version", "3.1" }, { "sync", "finished" } }, 0, 0,
            0, QelOglFenceSync },
        { { { gles, "3.0" } }, VxOpenGLES2,
            { { "version", "3.0" }, { "es", "1" }, { "candidates", "300,100" }, { "externalVersion", "300" },
                { "externalCompiled", "1" }, { "compute", "0" }, { "sync", "fence" } },
            QelOglES | QelOglSizedFormats, QelOglCompute, QelOglExternalImagesESSL3, QelOglCopyImage },
        // Mesa's override hides the extension from the list only; what the compiler then accepts varies.
        { { { gles, "3.0" }, { extensions, "-GL_OES_EGL_image_external_essl3" } }, VxOpenGLES2,
            { { "externalVersion", "100" } }, 0, 0, 0, QelOglExternalImagesESSL3 },
        { { { gles, "2.0" } }, VxOpenGLES2,
            { { "version", "2.0" }, { "candidates", "100" }, { "drawBuffers", "1" }, { "packBinds", "0" },
                { "externalVersion", "100" }, { "externalCompiled", "1" } },
            0, QelOglDrawBuffers | QelOglVertexArrays, 0, QelOglPixelBuffers },
        { { { extensions, "-GL_KHR_blend_equation_advanced_coherent" } }, VxOpenGLCoreProfile, { { "barrier", "1" } },
            0, 0, QelOglAdvancedBlend, QelOglAdvancedBlendCoherent },
    };
    for (const SScenario& scenario : scenarios) {
        // A copy, because the flags are added to the overrides while the scenario stays constant.
        std::vector<std::pair<std::string, std::string>> environment = scenario.environment;
        environment.emplace_back("TARNELO_GL_FLAGS", std::to_string(scenario.flags));
        // Names the overrides and flags in each failure message, since all scenarios share the
        // same checks.
        std::string label;
        for (const auto& [name, value] : environment)
            label += name + "=" + value + " ";
        // Each scenario gets a fresh process, so the overrides of one cannot affect the next.
        const std::map<std::string, std::string> reports
            = RunGpuChild("OglDriverOverridesTest.DISABLED_ReportTheContext", environment);
        // This must stop the test rather than note a failure, because the at() calls below throw
        // when a key is absent.
        ASSERT_EQ(reports.count("created") ? reports.at("created") : "no report", "1") << label;
        EXPECT_EQ(reports.at("exit"), "0") << label;
        for (const auto& [name, value] : scenario.reports)
            EXPECT_EQ(reports.count(name) ? reports.at(name) : "missing", value) << name << " of " << label;
        // Turns the text written by hex back into a number: "1f" becomes 31.
        const std::uint32_t a = std::uint32_t(std::stoul(reports.at("a"), nullptr, 16));
        const std::uint32_t b = std::uint32_t(std::stoul(reports.at("b"), nullptr, 16));
        // Comparing with the mask itself demands all of its bits; a test for nonzero would pass
        // with just one of them. The clear masks are compared with 0, so a single stray bit fails.
        EXPECT_EQ(a & scenario.aSet, scenario.aSet) << label;
        EXPECT_EQ(a & scenario.aClear, 0u) << label;
        EXPECT_EQ(b & scenario.bSet, scenario.bSet) << label;
        EXPECT_EQ(b & scenario.bClear, 0u) << label;
    }
}
