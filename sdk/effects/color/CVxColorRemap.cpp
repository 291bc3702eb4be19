#include "CVxColorRemap_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "QelTextureFormat.h"
#include "VxColorRemapTable_p.h"

namespace {

constexpr std::int32_t kTableTexels = 256;

SVxLevels levelsAt(IVxEffectSettings* settings, std::int32_t firstId)
{
    return { float(settings->GetFloatParam(firstId)), float(settings->GetFloatParam(firstId + 100)),
        float(settings->GetFloatParam(firstId + 200)), float(settings->GetFloatParam(firstId + 300)) };
}

} // namespace

CVxColorRemap::CVxColorRemap()
    : CVxSinglePassGpuEffect(
        { { "ColorRemap.frag.zvc", kVxUniformInputBytes, "ColorRemap16F.frag.zvc", kVxUniformInputsVertexShader } },
        VxResultFailure)
{
}

VxResult CVxColorRemap::InitGpuObjects(CQelContext& context)
{
    const VxResult result = CVxSinglePassGpuEffect::InitGpuObjects(context);
    m_tableSampler = VxTakeClampSampler(1, QelFilterNearest);
    m_table.reset(context.CreateTexture(QelFormatRGBA8, { kTableTexels, 1 }, 1, 0));
    return result;
}

void CVxColorRemap::ReleaseRenderer()
{
    CVxSinglePassGpuEffect::ReleaseRenderer();
    m_tableSampler.reset();
    m_table.reset();
}

void CVxColorRemap::WriteUniforms(CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame*, IVxEffectSettings* settings)
{
    writer.WriteFloat(float(settings->GetFloatParam(2100)));
}

void CVxColorRemap::AddBindings(std::vector<SQelResourceBinding>& bindings, IVxEffectSettings* settings)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context || !m_table)
        return;
    // Copied, since a later Get may evict an earlier text's table.
    const SVxCurveBytes all = m_curves.Get(settings->GetStringParam(100));
    SVxCurveBytes channelCurves[3];
    SVxColorRemapInputs inputs;
    inputs.all = levelsAt(settings, 500);
    inputs.allCurve = &all;
    for (int c = 0; c < 3; ++c) {
        channelCurves[c] = m_curves.Get(settings->GetStringParam(200 + 100 * c));
        inputs.channels[c] = levelsAt(settings, 900 + 400 * c);
        inputs.channelCurves[c] = &channelCurves[c];
    }
    const std::array<std::uint8_t, 1024> texels = VxColorRemapTable(inputs);
    context->UploadTextureImage(m_table.get(), texels.data(), 4 * kTableTexels, 0, 0, kTableTexels, 1, 0, 0);
    bindings.push_back(
        SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, m_table.get(), m_tableSampler.get()));
}
