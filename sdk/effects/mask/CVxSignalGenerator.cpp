#include "CVxSignalGenerator_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxFirstInputGeometry_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxRectF.h"
#include "VxRowOrderMatrix_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"
#include "VxWarpTime_p.h"
#include "VxWarpWrap_p.h"

#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t kGridSide = 201;
constexpr std::uint32_t kGridCells = kGridSide - 1;
constexpr std::int32_t kSignalUniformBytes = 72;

constexpr std::int32_t kStartTime = 100;
constexpr std::int32_t kPeriod = 200;
constexpr std::int32_t kAmplitude = 300;
constexpr std::int32_t kThreshold = 400;
constexpr std::int32_t kRepeat = 500;
constexpr std::int32_t kAngle = 600;
constexpr std::int32_t kCoordinateSystem = 700;

SVxGpuPassProgram SignalProgram()
{
    SVxGpuPassProgram program;
    program.vertexShader = "SignalGenerator.vert.zvc";
    program.fragmentShader = "CopyTexture2DCommon.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    program.topology = QelTriangleList;
    return program;
}

// The wave moves vertices across its direction of travel: sideways for 90 and 270 degrees.
bool MovesSideways(IVxEffectSettings* settings)
{
    const int angle = int(settings->GetFloatParam(kAngle));
    return angle == 90 || angle == 270;
}

} // namespace

CVxSignalGenerator::CVxSignalGenerator()
    : m_pipelines(SignalProgram())
{
}

bool CVxSignalGenerator::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    const float period = float(settings->GetFloatParam(kPeriod));
    const float amplitude = float(settings->GetFloatParam(kAmplitude));
    const float threshold = float(settings->GetFloatParam(kThreshold));
    return std::fabs(period) <= 0.00001f || std::fabs(amplitude) <= 0.00001f || threshold >= amplitude;
}

VxResult CVxSignalGenerator::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxDefaultGeometry* defaultGeometry, SVxImagePosition* position, SVxRational* pixelAspectRatio,
    SVxRational* proxyScale)
{
    const float amplitude = float(settings->GetFloatParam(kAmplitude));
    const float threshold = float(settings->GetFloatParam(kThreshold));
    const float excess = amplitude - threshold;
    // Only display units reach beyond the frame; in normalised units the picture keeps its size.
    const bool grows = std::fabs(excess) > 0.00001f && amplitude > threshold
        && settings->GetMenuParam(kCoordinateSystem) != 0;
    const bool sideways = MovesSideways(settings);
    const auto reach = [&](const SVxInputGeometry& input, SVxRectF& grown) {
        if (!grows)
            return false;
        const float r = 2 * excess;
        if (sideways)
            VxOffsetRectF(input.displayRect, -r, r, 0, 0, grown);
        else
            VxOffsetRectF(input.displayRect, 0, 0, -r, r, grown);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, reach))
        return VxResultSuccess;
    return CVxBuiltinGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

VxResult CVxSignalGenerator::InitGpuObjects(CQelContext& context)
{
    // Rows from the top, columns from the left: position and texture coordinate of each vertex.
    std::vector<float> vertices;
    vertices.reserve(std::size_t(kGridSide) * kGridSide * 4);
    for (std::uint32_t i = 0; i < kGridSide; ++i) {
        for (std::uint32_t j = 0; j < kGridSide; ++j) {
            const float step = 0.005f;
            vertices.insert(vertices.end(), { 2 * step * float(j) - 1, 1 - 2 * step * float(i), step * float(j),
                                                1 - step * float(i) });
        }
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(std::size_t(kGridCells) * kGridCells * 6);
    for (std::uint32_t r = 0; r < kGridCells; ++r) {
        for (std::uint32_t c = 0; c < kGridCells; ++c) {
            const std::uint32_t k = kGridSide * r + c;
            indices.insert(indices.end(), { k, k + 1, k + kGridSide, k + 1, k + kGridSide + 1, k + kGridSide });
        }
    }
    m_vertices = VxCreateStaticBuffer(QelBufferVertex, vertices.data(), vertices.size() * sizeof(float));
    m_indices = VxCreateStaticBuffer(QelBufferIndex, indices.data(), indices.size() * sizeof(std::uint32_t));
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kSignalUniformBytes);
    context.FlushPendingUploads();
    return VxResultSuccess;
}

void CVxSignalGenerator::ReleaseRenderer()
{
    m_pipelines.Release();
    m_vertices.reset();
    m_indices.reset();
    m_uniforms.reset();
}

VxResult CVxSignalGenerator::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    CQelTexture* input = inputs[0]->GetTexture();
    CQelTexture* target = output->GetTexture();
    if (!m_pipelines.Get(variant) || !input || !target || !m_vertices || !m_indices || !m_uniforms) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    const SVxImagePosition position = VxFramePosition(output);
    float amplitude = float(settings->GetFloatParam(kAmplitude));
    float threshold = float(settings->GetFloatParam(kThreshold));
    const bool sideways = MovesSideways(settings);
    if (settings->GetMenuParam(kCoordinateSystem) == 1) {
        // Display units to normalised ones: half the frame across the direction of the moves.
        SVxRational proxy { 1, 1 };
        output->GetProxyScale(&proxy);
        const float extent = float(sideways ? position.width : position.height);
        const float scale = 1.0f / (extent * float(proxy.den) / float(proxy.num) * 0.5f);
        amplitude *= scale;
        threshold *= scale;
    }
    const std::int64_t milliseconds = VxCurrentRenderTime(settings) / 1000;
    float time = (float(milliseconds) - float(settings->GetFloatParam(kStartTime))) / 1000.0f;
    const int angle = int(settings->GetFloatParam(kAngle));
    const bool horizontal = angle == 0 || angle == 180;
    if (angle == 180 || angle == 270)
        time = -time;
    VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
        // The grid's coordinates are those of a rendered texture.
        writer.WriteMat3(VxRowOrderMatrix(VxIsRendered(input)));
        writer.WriteFloat(1.0f / float(settings->GetFloatParam(kPeriod)));
        writer.WriteFloat(time);
        writer.WriteFloat(amplitude);
        writer.WriteFloat(threshold);
        writer.WriteFloat(settings->GetBooleanParam(kRepeat) ? 1.0f : 0.0f);
        writer.WriteFloat(horizontal ? 1.0f : 0.0f);
    });
    const std::int32_t wrap = VxSupportedWrap(QelWrapRepeat);
    const CVxRefPtr<CQelSampler> sampler = VxTakeSampler(0, QelFilterLinear, wrap, wrap);
    SVxGpuDraw draw { m_pipelines.Get(variant), m_vertices.get(), {}, m_indices.get(), kGridCells * kGridCells * 6 };
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, input, sampler.get()));
    draw.bindings.push_back(SQelResourceBinding::UniformBuffer(1, QelStageMaskVertex, m_uniforms.get()));
    VxRecordGpuPass(target, position.width, position.height, { draw }, true);
    return VxResultSuccess;
}
