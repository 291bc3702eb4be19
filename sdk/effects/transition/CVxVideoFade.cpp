#include "CVxVideoFade_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "SVxInputGeometry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxRectF.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

constexpr std::int32_t kFadeUniformBytes = 12;
constexpr std::int32_t kVertexBytes = 4 * 4 * sizeof(float);

SVxGpuPassProgram layerProgram(bool adds)
{
    SVxGpuPassProgram program;
    program.fragmentShader = "VideoFade.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    program.blend.enable = adds;
    program.blend.colorSrcFactor = QelBlendOne;
    program.blend.colorDstFactor = QelBlendOne;
    program.blend.alphaSrcFactor = QelBlendOne;
    program.blend.alphaDstFactor = QelBlendOne;
    return program;
}

SVxRectF displayRectOf(IVxVideoFrame* frame)
{
    const SVxInputGeometry geometry = VxInputGeometryOfFrame(frame);
    return geometry.displayRect;
}

} // namespace

CVxVideoFade::SLayer::SLayer(bool adds)
    : pipelines(layerProgram(adds))
{
}

VxResult CVxVideoFade::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    // The caller's out values are not preset, so a kept geometry takes all of input 0's.
    if (settings->GetForceIdenticalPosition() && !inputs.empty()) {
        *position = inputs[0].imagePosition;
        *pixelAspectRatio = inputs[0].pixelAspectRatio;
        *proxyScale = inputs[0].proxyScale;
        return VxResultSuccess;
    }
    return GetUnionOutputGeometry(inputs, *defaultGeometry, false, position, pixelAspectRatio, proxyScale);
}

VxResult CVxVideoFade::InitGpuObjects(CQelContext& context)
{
    for (std::uint32_t i = 0; i < m_layers.size(); ++i) {
        m_layers[i].sampler = VxTakeClampSampler(i, QelFilterNearest);
        m_layers[i].vertices.reset(context.CreateBuffer(QelBufferVertex, QelMemoryStatic, kVertexBytes));
    }
    return VxResultSuccess;
}

void CVxVideoFade::PrepareRenderObjects()
{
    EnsurePipelines(0);
}

void CVxVideoFade::ReleaseRenderer()
{
    for (SLayer& layer : m_layers) {
        layer.pipelines.Release();
        layer.sampler.reset();
        layer.vertices.reset();
        layer.uniforms.reset();
    }
}

bool CVxVideoFade::EnsurePipelines(std::uint32_t variant)
{
    bool built = true;
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer) {
        if (!layer->pipelines.Ensure(variant))
            return false;
        if (!layer->uniforms)
            layer->uniforms = VxCreateDynamicBuffer(QelBufferUniform, kFadeUniformBytes);
        built = built && layer->pipelines.Get(variant) && layer->uniforms;
    }
    return built;
}

VxResult CVxVideoFade::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    if (!EnsurePipelines(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    SVxImagePosition position {};
    if (!CQelContext::GetCurrent() || !output->GetTexture() || output->GetImagePosition(&position) < 0)
        return VxResultSuccess;
    // Without the host's programs nothing older may show through.
    if (!VxHasDrawPrograms(resourceManager())) {
        VxClearGpuFrame(output);
        return VxResultSuccess;
    }

    const float progress = float(settings->GetFloatParam(100));
    const bool preMultiply = settings->GetBooleanParam(200);
    const SVxRectF outputRect = displayRectOf(output);
    std::vector<SVxGpuDraw> draws;
    for (std::uint32_t i = 0; i < m_layers.size(); ++i) {
        // 8-bit pictures take the SDR gain on their way into a half-float output.
        const float gain = variant == 1 && !IsHalfFloatGpuFrame(inputs[i]) ? settings->GetSdrToHdrRgbGain() : 1.0f;
        const float weight = i == 0 ? 1.0f - progress : progress;
        draws.push_back(PrepareLayer(m_layers[i], inputs[i], outputRect, weight, preMultiply, gain, variant));
        if (!draws.back().vertices)
            return VxResultSuccess;
    }
    VxRecordGpuPass(output->GetTexture(), position.width, position.height, draws, true);
    return VxResultSuccess;
}

SVxGpuDraw CVxVideoFade::PrepareLayer(SLayer& layer, IVxVideoFrame* input, const SVxRectF& outputRect, float weight,
    bool preMultiply, float gain, std::uint32_t variant)
{
    CQelTexture* texture = input->GetTexture();
    if (!texture || !layer.vertices)
        return {};
    // Clip space of the output, whose centre need not be the origin.
    const float halfWidth = (outputRect.right - outputRect.left) / 2;
    const float halfHeight = (outputRect.top - outputRect.bottom) / 2;
    const float centreX = (outputRect.right + outputRect.left) / 2;
    const float centreY = (outputRect.top + outputRect.bottom) / 2;
    const SVxRectF r = displayRectOf(input);
    const float left = (r.left - centreX) / halfWidth;
    const float right = (r.right - centreX) / halfWidth;
    const float top = (r.top - centreY) / halfHeight;
    const float bottom = (r.bottom - centreY) / halfHeight;
    const float topV = texture->IsFlipped() == 1 ? 1.0f : 0.0f;
    const float vertices[16]
        = { left, top, 0, topV, left, bottom, 0, 1 - topV, right, top, 1, topV, right, bottom, 1, 1 - topV };
    if (!layer.vertices->UploadData(0, vertices, kVertexBytes))
        return {};
    VxWriteUniforms(layer.uniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteFloat(weight);
        writer.WriteInt(preMultiply ? 1 : 0);
        writer.WriteFloat(gain);
    });
    return SVxGpuDraw { layer.pipelines.Get(variant), layer.vertices.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, layer.uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, layer.sampler.get()),
        } };
}
