/*
 * Builds GLSL sources from shader stages whose variants are short texts made here, and compares
 * the resulting text or version without a GL context. The path under test leads from capabilities
 * to a list of candidate versions, then to the first candidate for which the stage has a fitting
 * variant, and last to edits of that text for external images or advanced blending. The order of
 * the candidates decides the result, so some tests pass a short list by hand. A search that finds
 * nothing is checked through the captured debug output.
 */
#include "QelGlslSource.h"
#include "TestShaderVariants.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

// Describes a context by its kind, version and capability bits. The ES bit is added to a here, so
// callers do not pass it themselves; the limits keep their defaults.
SQelOglCapabilities capabilities(bool es, int major, int minor, std::uint32_t a = 0, std::uint32_t b = 0)
{
    SQelOglCapabilities caps;
    caps.a = a | (es ? QelOglES : 0u);
    caps.b = b;
    caps.major = major;
    caps.minor = minor;
    return caps;
}

std::string text(const CVxByteArray& bytes)
{
    // The size is passed along, so the whole array is compared and not just the part before a zero
    // byte.
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// A fragment stage that has a variant of each version.
SQelShaderStage stageWith(std::vector<std::int32_t> versions, bool es, std::int32_t flags, const char* body = "")
{
    // The version line has no "es" even for ES variants: what marks a variant as ES is the
    // argument to GlslVariant. That is why the expected texts below begin with "#version 300"
    // alone.
    std::vector<SShaderVariant> variants;
    for (const std::int32_t version : versions)
        variants.push_back(GlslVariant(version, es, "#version " + std::to_string(version) + "\n" + body));
    return { QelSlotFragment, ShaderWithVariants(4, variants), flags };
}

} // namespace

TEST(QelGlslSourceTest, CandidatesFollowTheContextVersionAndProfile)
{
    using Versions = std::vector<std::int32_t>;
    struct SCase {
        SQelOglCapabilities caps;
        Versions expected;
    };
    // From 3.3 on, desktop GLSL numbers match the GL version; before that 3.2 goes with 150, 3.1
    // with 140, 3.0 with 130 and 2.1 with 120. Contexts newer than the known versions get the full
    // list, so ES 4.0 equals ES 3.2 and GL 5.0 equals 4.6. A core profile drops 120, and the ES
    // lists end with 100.
    const SCase cases[] = {
        { capabilities(true, 3, 2), { 320, 310, 300, 100 } },
        { capabilities(true, 4, 0), { 320, 310, 300, 100 } },
        { capabilities(true, 3, 1), { 310, 300, 100 } },
        { capabilities(true, 3, 0), { 300, 100 } },
        { capabilities(true, 2, 0), { 100 } },
        { capabilities(false, 4, 6), { 460, 450, 440, 430, 420, 410, 400, 330, 150, 140, 130, 120 } },
        { capabilities(false, 5, 0), { 460, 450, 440, 430, 420, 410, 400, 330, 150, 140, 130, 120 } },
        { capabilities(false, 4, 5, QelOglCoreProfile), { 450, 440, 430, 420, 410, 400, 330, 150, 140, 130 } },
        { capabilities(false, 4, 0), { 400, 330, 150, 140, 130, 120 } },
        { capabilities(false, 3, 3, QelOglCoreProfile), { 330, 150, 140, 130 } },
        { capabilities(false, 3, 2), { 150, 140, 130, 120 } },
        { capabilities(false, 3, 1), { 140, 130, 120 } },
        { capabilities(false, 3, 0), { 130, 120 } },
        { capabilities(false, 2, 1), { 120 } },
    };
    for (const SCase& c : cases)
        EXPECT_EQ(QelGlslVersionCandidates(c.caps), c.expected) << c.caps.major << "." << c.caps.minor;
}

TEST(QelGlslSourceTest, InsertsAfterTheFirstLineOnly)
{
    struct SCase {
        const char* source;
        const char* expected;
    };
    // The insertion point is just behind the first newline. A text without a newline has no such
    // point and stays as it is, which the last two cases show.
    const SCase cases[] = {
        { "#version 300 es\nvoid main() {}\n", "#version 300 es\n#x\nvoid main() {}\n" },
        { "#version 300 es\n", "#version 300 es\n#x\n" },
        { "#version 300 es", "#version 300 es" },
        { "", "" },
    };
    for (const SCase& c : cases) {
        CVxByteArray source(c.source);
        // The array is changed in place.
        QelInsertAfterFirstLine(source, "#x\n");
        EXPECT_EQ(text(source), c.expected);
    }
}

TEST(QelGlslSourceTest, MarksSamplersWhoseLineNamesAnExternalImage)
{
    struct SCase {
        const char* source;
        int replaced;
        const char* expected;
    };
    // A sampler is replaced if OES_ follows it before the end of its line, even inside a comment.
    // OES_ ahead of the sampler or on the next line does not count, and neither does a last line
    // without a newline. The return value is the number of samplers replaced: 2 in the last case,
    // where the middle line stays.
    const SCase cases[] = {
        { "uniform sampler2D OES_tex;\n", 1, "uniform samplerExternalOES OES_tex;\n" },
        { "uniform sampler2D tex; // like OES_tex\n", 1, "uniform samplerExternalOES tex; // like OES_tex\n" },
        { "uniform sampler2D tex;\nuniform float OES_scale;\n", 0,
            "uniform sampler2D tex;\nuniform float OES_scale;\n" },
        { "OES_first sampler2D tex;\n", 0, "OES_first sampler2D tex;\n" },
        { "uniform sampler2D OES_last;", 0, "uniform sampler2D OES_last;" },
        { "uniform sampler2D OES_a;\nuniform sampler2D b;\nuniform sampler2D OES_c;\n", 2,
            "uniform samplerExternalOES OES_a;\nuniform sampler2D b;\nuniform samplerExternalOES OES_c;\n" },
    };
    for (const SCase& c : cases) {
        CVxByteArray source(c.source);
        EXPECT_EQ(QelMarkExternalSamplers(source), c.replaced) << c.source;
        EXPECT_EQ(text(source), c.expected);
    }
}

TEST(QelGlslSourceTest, ExternalImagesOnESWithoutTheESSL3ExtensionTakeGLSL100)
{
    const SQelOglCapabilities es30 = capabilities(true, 3, 0);
    // Both dialects are present, so the version chosen depends on the capabilities and not on
    // which variant exists.
    const SQelShaderStage stage = stageWith({ 100, 300 }, true, QelStageExternalImages, "uniform sampler2D OES_tex;\n");
    const SQelGlslSource built = QelBuildGlslSource(es30, QelGlslVersionCandidates(es30), stage);
    // The candidates are 300 and 100. 300 is passed over because its dialect would need the ESSL3
    // extension, which this context lacks.
    EXPECT_EQ(built.version, 100);
    EXPECT_EQ(text(built.source),
        "#version 100\n#extension GL_OES_EGL_image_external : require\nuniform samplerExternalOES OES_tex;\n");

    // The same stage with the extension bit set keeps 300, and the inserted line names the ESSL3
    // extension with "enable" in place of "require".
    const SQelOglCapabilities withESSL3 = capabilities(true, 3, 0, 0, QelOglExternalImagesESSL3);
    const SQelGlslSource essl3 = QelBuildGlslSource(withESSL3, QelGlslVersionCandidates(withESSL3), stage);
    EXPECT_EQ(essl3.version, 300);
    EXPECT_EQ(text(essl3.source),
        "#version 300\n#extension GL_OES_EGL_image_external_essl3 : enable\nuniform samplerExternalOES OES_tex;\n");

    // Without a sampler to change, no extension line; on the desktop nothing changes at all.
    const SQelShaderStage plain = stageWith({ 100, 300 }, true, QelStageExternalImages, "uniform sampler2D tex;\n");
    EXPECT_EQ(text(QelBuildGlslSource(withESSL3, QelGlslVersionCandidates(withESSL3), plain).source),
        "#version 300\nuniform sampler2D tex;\n");
    // The sampler name carries the mark, but external images are handled on ES alone.
    const SQelOglCapabilities desktop = capabilities(false, 3, 3);
    const SQelShaderStage desktopStage
        = stageWith({ 330 }, false, QelStageExternalImages, "uniform sampler2D OES_t;\n");
    EXPECT_EQ(text(QelBuildGlslSource(desktop, QelGlslVersionCandidates(desktop), desktopStage).source),
        "#version 330\nuniform sampler2D OES_t;\n");
}

TEST(QelGlslSourceTest, KHRAdvancedBlendingSkipsOldDialectsAndDeclaresTheLayout)
{
    const std::uint32_t khr = QelOglAdvancedBlend;
    const SQelOglCapabilities desktop = capabilities(false, 4, 5, 0, khr);
    const SQelShaderStage stage = stageWith({ 100, 120, 140 }, false, QelStageAdvancedBlend);
    // The candidates are given in rising order to put 120 first. It is skipped although the stage
    // has it, because the KHR form does not accept so old a dialect, and 140 is taken.
    const SQelGlslSource built = QelBuildGlslSource(desktop, { 120, 140 }, stage);
    EXPECT_EQ(built.version, 140);
    EXPECT_EQ(text(built.source),
        "#version 140\n#extension GL_KHR_blend_equation_advanced : require\nlayout(blend_support_all_equations) "
        "out;\n");

    // Both extension lines must precede the layout declaration, since GLSL allows #extension only
    // before the first token that is not a preprocessor directive.
    const SQelOglCapabilities sampleShading = capabilities(false, 4, 5, 0, khr | QelOglSampleShading);
    EXPECT_EQ(text(QelBuildGlslSource(sampleShading, { 140 }, stage).source),
        "#version 140\n#extension GL_KHR_blend_equation_advanced : require\n#extension GL_ARB_sample_shading : "
        "require\nlayout(blend_support_all_equations) out;\n");

    // The NVIDIA form takes any dialect and needs no declaration; so does a context without it.
    const SQelOglCapabilities nvidia = capabilities(false, 4, 5, 0, khr | QelOglAdvancedBlendNV);
    EXPECT_EQ(text(QelBuildGlslSource(nvidia, { 120, 140 }, stage).source), "#version 120\n");
    EXPECT_EQ(text(QelBuildGlslSource(capabilities(false, 4, 5), { 120 }, stage).source), "#version 120\n");

    // ES 3.2 offers 320, 310, 300 and 100. The stage has variants for the last two, and 300 comes
    // first.
    const SQelOglCapabilities es = capabilities(true, 3, 2, 0, khr);
    const SQelShaderStage esStage = stageWith({ 100, 300 }, true, QelStageAdvancedBlend);
    EXPECT_EQ(QelBuildGlslSource(es, QelGlslVersionCandidates(es), esStage).version, 300);

    // A vertex stage is skipped the same way but gets no declaration.
    SQelShaderStage vertex = stage;
    // The flags and variants stay the same, so any difference from the results above comes from
    // the slot.
    vertex.slot = QelSlotVertex;
    EXPECT_EQ(text(QelBuildGlslSource(desktop, { 120, 140 }, vertex).source), "#version 140\n");
}

TEST(QelGlslSourceTest, ReportsTheChosenVariantsFlags)
{
    // Each variant carries its own code flag, so the flags in the result reveal which one was
    // taken.
    const SQelShaderStage stage { QelSlotVertex,
        ShaderWithVariants(0,
            { GlslVariant(150, false, "#version 150\n", QelCodeUniformBlocks),
                GlslVariant(120, false, "#version 120\n", QelCodeFlattenedMembers) }),
        0 };
    const SQelGlslSource blocks = QelBuildGlslSource(capabilities(false, 3, 3), { 150, 120 }, stage);
    EXPECT_TRUE(blocks.uniformBlocks);
    EXPECT_FALSE(blocks.underscoreMembers);
    // No variant has version 140, so the search moves on to 120 and its flag is reported instead.
    const SQelGlslSource flattened = QelBuildGlslSource(capabilities(false, 3, 3), { 140, 120 }, stage);
    EXPECT_FALSE(flattened.uniformBlocks);
    EXPECT_TRUE(flattened.underscoreMembers);
}

using QelGlslSourceLogTest = LoggerTest;

TEST_F(QelGlslSourceLogTest, AStageWithoutAFittingVariantHasNoSource)
{
    const SQelOglCapabilities core = capabilities(false, 4, 5, QelOglCoreProfile);
    // The candidates of a core profile end at 130, so a stage with nothing but 120 cannot be
    // served.
    const SQelShaderStage only120 = stageWith({ 120 }, false, 0);
    SQelGlslSource built;
    EXPECT_EQ(debugOutputOf([&] { built = QelBuildGlslSource(core, QelGlslVersionCandidates(core), only120); }),
        "Failed to find a glsl shader source!\n");
    EXPECT_TRUE(built.source.isEmpty());

    // An ES variant does not serve the desktop of the same number, nor the other way round.
    const SQelShaderStage es300 = stageWith({ 300 }, true, 0);
    // The list is given by hand because 300 is in no desktop list; the numbers match, and the
    // variant is refused for its kind alone.
    EXPECT_EQ(debugOutputOf([&] { built = QelBuildGlslSource(capabilities(false, 4, 5), { 300 }, es300); }),
        "Failed to find a glsl shader source!\n");

    // A stage with no shader at all also gives an empty source, but without a message, unlike a
    // shader that lacks a fitting variant.
    const SQelShaderStage none { QelSlotFragment, nullptr, 0 };
    EXPECT_EQ(debugOutputOf([&] { built = QelBuildGlslSource(core, { 450 }, none); }), "");
    EXPECT_TRUE(built.source.isEmpty());
}
