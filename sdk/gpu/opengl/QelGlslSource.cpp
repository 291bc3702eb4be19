#include "QelGlslSource.h"

#include "CVxMessageLogger.h"

namespace {

std::vector<std::int32_t> desktopCandidates(const SQelOglCapabilities& caps)
{
    std::vector<std::int32_t> versions;
    if (caps.major >= 4) {
        const int top = caps.AtLeast(4, 6) ? 6 : caps.minor;
        for (int minor = top; minor >= 0; --minor)
            versions.push_back(400 + 10 * minor);
    }
    const std::int32_t older[] = { 330, 150, 140, 130 };
    const int olderCount = caps.major >= 4 ? 4 : caps.AtLeast(3, 3) ? 4 : caps.AtLeast(3, 0) ? caps.minor + 1 : 0;
    versions.insert(versions.end(), std::end(older) - olderCount, std::end(older));
    if (!caps.IsCoreProfile())
        versions.push_back(120);
    return versions;
}

std::vector<std::int32_t> esCandidates(const SQelOglCapabilities& caps)
{
    if (caps.AtLeast(3, 2) || caps.major > 3)
        return { 320, 310, 300, 100 };
    if (caps.AtLeast(3, 1))
        return { 310, 300, 100 };
    if (caps.AtLeast(3, 0))
        return { 300, 100 };
    return { 100 };
}

bool skips(const SQelOglCapabilities& caps, const SQelShaderStage& stage, std::int32_t version)
{
    const bool es = caps.IsES();
    if (es && (stage.flags & QelStageExternalImages) && !caps.HasB(QelOglExternalImagesESSL3) && version > 100)
        return true;
    return (stage.flags & QelStageAdvancedBlend) && caps.HasB(QelOglAdvancedBlend) && !caps.HasB(QelOglAdvancedBlendNV)
        && version < (es ? 300 : 140);
}

void addAdvancedBlendLines(const SQelOglCapabilities& caps, CVxByteArray& source)
{
    QelInsertAfterFirstLine(source,
        caps.HasB(QelOglSampleShading) ? "#extension GL_KHR_blend_equation_advanced : require\n"
                                         "#extension GL_ARB_sample_shading : require\n"
                                         "layout(blend_support_all_equations) out;\n"
                                       : "#extension GL_KHR_blend_equation_advanced : require\n"
                                         "layout(blend_support_all_equations) out;\n");
}

} // namespace

std::vector<std::int32_t> QelGlslVersionCandidates(const SQelOglCapabilities& capabilities)
{
    return capabilities.IsES() ? esCandidates(capabilities) : desktopCandidates(capabilities);
}

void QelInsertAfterFirstLine(CVxByteArray& source, const char* text)
{
    const int newline = source.indexOf('\n');
    if (newline >= 0)
        source.insert(newline + 1, text);
}

int QelMarkExternalSamplers(CVxByteArray& source)
{
    static const char kSampler[] = "sampler2D";
    static const char kExternal[] = "samplerExternalOES";
    int replaced = 0;
    for (int lineStart = 0, newline; (newline = source.indexOf('\n', lineStart)) >= 0; lineStart = newline + 1) {
        const int sampler = source.indexOf(kSampler, lineStart);
        if (sampler < 0 || sampler > newline)
            continue;
        const int external = source.indexOf("OES_", sampler + int(sizeof(kSampler)) - 1);
        if (external < 0 || external > newline)
            continue;
        source.replace(sampler, int(sizeof(kSampler)) - 1, kExternal);
        newline += int(sizeof(kExternal) - sizeof(kSampler));
        ++replaced;
    }
    return replaced;
}

SQelGlslSource QelBuildGlslSource(
    const SQelOglCapabilities& caps, const std::vector<std::int32_t>& candidates, const SQelShaderStage& stage)
{
    SQelGlslSource built;
    if (!stage.shader)
        return built;
    const bool es = caps.IsES();
    for (const std::int32_t version : candidates) {
        if (skips(caps, stage, version))
            continue;
        const SQelShaderCode code = stage.shader->FindVariant({ QelSourceGLSL, version, es ? QelShaderKeyES : 0 });
        if (code.source.isEmpty())
            continue;
        built.source = code.source;
        built.version = version;
        built.uniformBlocks = (code.flags & QelCodeUniformBlocks) != 0;
        built.underscoreMembers = (code.flags & QelCodeFlattenedMembers) != 0;
        if ((stage.flags & QelStageAdvancedBlend) && stage.slot == QelSlotFragment && caps.HasB(QelOglAdvancedBlend)
            && !caps.HasB(QelOglAdvancedBlendNV))
            addAdvancedBlendLines(caps, built.source);
        if (es && (stage.flags & QelStageExternalImages) && QelMarkExternalSamplers(built.source) > 0) {
            QelInsertAfterFirstLine(built.source,
                version >= 300 && caps.HasB(QelOglExternalImagesESSL3)
                    ? "#extension GL_OES_EGL_image_external_essl3 : enable\n"
                    : "#extension GL_OES_EGL_image_external : require\n");
        }
        return built;
    }
    CVxMessageLogger().error("Failed to find a glsl shader source!");
    return built;
}
