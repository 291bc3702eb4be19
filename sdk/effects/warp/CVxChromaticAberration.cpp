#include "CVxChromaticAberration_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxChromaticShift_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxRowOrderMatrix_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"
#include "VxWarpWrap_p.h"

#include <array>
#include <cmath>

namespace {

constexpr std::int32_t kChromaticUniformBytes = 64;
constexpr std::int32_t kShiftUniformBytes = 24;
// The shifts, then the blending mode and the grey switch.
constexpr std::int32_t kDirectUniformBytes = 48;
constexpr std::int32_t kShiftVertexBytes = 5 * 7 * 4;
constexpr std::int32_t kShiftIndexBytes = 12 * 4;

constexpr std::int32_t kUseSeparated = 800;

// The shift mesh's program, the fringes kept apart or added straight onto the input.
SVxGpuPassProgram ShiftProgram(const char* fragmentShader)
{
    SVxGpuPassProgram program;
    program.vertexShader = "ChromaticAberration.vert.zvc";
    program.fragmentShader = fragmentShader;
    const SQelVertexBinding binding { 28, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 }, { 2, 16, 0, 2, -1 } };
    program.vertexLayout.SetBindings(&binding, &binding + 1);
    program.vertexLayout.SetAttributes(std::begin(attributes), std::end(attributes));
    // The diffuse strength fans from the centre in four triangles; the plain one is two.
    program.topology = QelTriangleList;
    return program;
}

SVxGpuPassProgram BlendProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "ChromaticAberrationBlend.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

std::array<std::array<float, 2>, 3> ShiftsOf(IVxEffectSettings* settings)
{
    std::array<std::array<float, 2>, 3> shifts {};
    const bool separated = settings->GetBooleanParam(kUseSeparated);
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const std::int32_t index = std::int32_t(channel);
        if (separated) {
            shifts[channel] = { float(settings->GetFloatParam(900 + 200 * index)),
                float(settings->GetFloatParam(1000 + 200 * index)) };
        } else {
            settings->GetPosition2DParam(100 + 100 * index, shifts[channel].data());
        }
    }
    return shifts;
}

// "lighten" and "darken" as the blend programs' switches.
std::array<float, 2> BlendingOf(IVxEffectSettings* settings)
{
    const CVxString mode = settings->GetStringParam(400);
    return { mode == CVxString("lighten") ? 1.0f : 0.0f, mode == CVxString("darken") ? 1.0f : 0.0f };
}

EVxShiftVariation VariationOf(IVxEffectSettings* settings)
{
    const CVxString mode = settings->GetStringParam(500);
    if (mode.compare(CVxLatin1String("increment"), Vx::IgnoreCase) == 0)
        return EVxShiftVariation::Increment;
    if (mode.compare(CVxLatin1String("decrement"), Vx::IgnoreCase) == 0)
        return EVxShiftVariation::Decrement;
    if (mode.compare(CVxLatin1String("diffuse"), Vx::IgnoreCase) == 0)
        return EVxShiftVariation::Diffuse;
    return EVxShiftVariation::Uniform;
}

} // namespace

CVxChromaticAberration::CVxChromaticAberration()
    : m_shiftPipelines(ShiftProgram("ChromaticAberration.frag.zvc"))
    , m_directPipelines(ShiftProgram("ChromaticAberrationDirect.frag.zvc"))
    , m_blendPipelines(BlendProgram())
{
}

bool CVxChromaticAberration::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    const bool separated = settings->GetBooleanParam(kUseSeparated);
    if (!separated) {
        for (std::int32_t id : { 100, 200, 300 }) {
            float shift[2] = {};
            settings->GetPosition2DParam(id, shift);
            if (std::fabs(shift[0]) > 1e-5f || std::fabs(shift[1]) > 1e-5f)
                return false;
        }
        return true;
    }
    for (std::int32_t id = 900; id <= 1400; id += 100) {
        if (std::fabs(settings->GetFloatParam(id)) > 1e-12)
            return false;
    }
    return true;
}

VxResult CVxChromaticAberration::InitGpuObjects(CQelContext&)
{
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kChromaticUniformBytes);
    m_vertices = VxCreateDynamicBuffer(QelBufferVertex, kShiftVertexBytes);
    m_indices = VxCreateDynamicBuffer(QelBufferIndex, kShiftIndexBytes);
    return VxResultSuccess;
}

void CVxChromaticAberration::PrepareRenderObjects()
{
    m_directPipelines.Ensure(0);
    m_shiftPipelines.Ensure(0);
    m_blendPipelines.Ensure(0);
}

void CVxChromaticAberration::ReleaseRenderer()
{
    m_shiftPipelines.Release();
    m_directPipelines.Release();
    m_blendPipelines.Release();
    m_uniforms.reset();
    m_vertices.reset();
    m_indices.reset();
}

bool CVxChromaticAberration::DrawShift(
    IVxVideoFrame* input, IVxVideoFrame* shift, IVxEffectSettings* settings, bool direct)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(shift));
    CVxGpuPipelineVariants& pipelines = direct ? m_directPipelines : m_shiftPipelines;
    pipelines.Ensure(variant);
    CQelTexture* source = input->GetTexture();
    CQelTexture* target = shift->GetTexture();
    if (!pipelines.Get(variant) || !source || !target || !m_uniforms || !m_vertices || !m_indices)
        return false;
    const bool uploaded = !VxIsRendered(source);
    std::array<std::array<float, 2>, 3> shifts = ShiftsOf(settings);
    const SVxChromaticShiftMesh mesh = VxChromaticShiftMesh(shifts, uploaded, VariationOf(settings));
    if (!m_vertices->UploadData(0, mesh.vertices.data(), std::int32_t(mesh.vertices.size() * sizeof(float)))
        || !m_indices->UploadData(0, mesh.indices.data(), std::int32_t(mesh.indices.size() * sizeof(std::uint32_t))))
        return false;
    VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
        // An upload's v runs downwards, the shifts' y upwards.
        for (std::array<float, 2>& channel : shifts) {
            if (uploaded)
                channel[1] = -channel[1];
            writer.WriteVec2(channel.data());
        }
        if (direct) {
            writer.WriteVec2(BlendingOf(settings).data());
            writer.WriteFloat(settings->GetBooleanParam(700) ? 1.0f : 0.0f);
        }
    });
    const std::int32_t wrap = VxSupportedWrap(VxWrapByName(settings->GetStringParam(550), QelWrapClampToEdge));
    const CVxRefPtr<CQelSampler> sampler = VxTakeSampler(0, QelFilterLinear, wrap, wrap);
    SVxGpuDraw draw { pipelines.Get(variant), m_vertices.get(), {}, m_indices.get(),
        std::uint32_t(mesh.indices.size()) };
    draw.bindings.push_back(SQelResourceBinding::UniformBuffer(
        0, QelStageMaskFragment, m_uniforms.get(), 0, direct ? kDirectUniformBytes : kShiftUniformBytes));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, sampler.get()));
    const SVxImagePosition position = VxFramePosition(shift);
    return VxRecordGpuPass(target, position.width, position.height, { draw }, false);
}

bool CVxChromaticAberration::DrawBlend(
    IVxVideoFrame* input, IVxVideoFrame* shift, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_blendPipelines.Ensure(variant);
    CQelTexture* source = input->GetTexture();
    CQelTexture* fringes = shift->GetTexture();
    CQelTexture* target = output->GetTexture();
    CVxSharedDrawPrograms* programs = resourceManager()->GetDrawingPrograms();
    if (!m_blendPipelines.Get(variant) || !source || !fringes || !target || !programs || !m_uniforms)
        return false;
    const std::array<float, 2> blending = BlendingOf(settings);
    // The fringes' quad draws them upright; the input follows through (u, v) -> (u, 1 - v) where its
    // rows run the other way.
    const bool sameRows = VxIsRendered(source) == VxIsRendered(fringes);
    VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteVec2(blending.data());
        writer.WriteFloat(settings->GetBooleanParam(700) ? 1.0f : 0.0f);
        writer.WriteMat3(VxRowOrderMatrix(sameRows));
    });
    const CVxRefPtr<CQelSampler> inputSampler = VxTakeClampSampler(0, QelFilterNearest);
    const CVxRefPtr<CQelSampler> fringeSampler = VxTakeClampSampler(1, QelFilterNearest);
    SVxGpuDraw draw { m_blendPipelines.Get(variant), VxStandardQuad(programs, variant, fringes), {} };
    draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, inputSampler.get()));
    draw.bindings.push_back(
        SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, fringes, fringeSampler.get()));
    const SVxImagePosition position = VxFramePosition(output);
    return VxRecordGpuPass(target, position.width, position.height, { draw }, false);
}

VxResult CVxChromaticAberration::Blur(
    IVxVideoFrame* shift, IVxVideoFrame* output, float radius, CVxComPtr<IVxVideoFrame>* blurred)
{
    const VxResult allocated = VxAllocateIntermediateFrame(resourceManager(), output, blurred);
    if (allocated < 0)
        return allocated;
    return VxRenderGaussianBlur(videoEffect(), resourceManager(), creationFlag(), shift, blurred->get(), radius);
}

VxResult CVxChromaticAberration::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const float radius = float(settings->GetFloatParam(600));
    VxResult result = VxResultSuccess;
    if (std::fabs(double(radius)) <= 1e-12) {
        if (!DrawShift(inputs[0], output, settings, true))
            result = VxResultFailure;
    } else {
        CVxComPtr<IVxVideoFrame> shift;
        result = VxAllocateIntermediateFrame(resourceManager(), output, &shift);
        if (result >= 0 && !DrawShift(inputs[0], shift.get(), settings, false))
            result = VxResultFailure;
        CVxComPtr<IVxVideoFrame> blurred;
        if (result >= 0)
            result = Blur(shift.get(), output, radius, &blurred);
        if (result >= 0 && !DrawBlend(inputs[0], blurred.get(), output, settings))
            result = VxResultFailure;
    }
    if (result < 0)
        VxShowInputInstead(inputs[0], output, resourceManager());
    return result < 0 ? result : VxResultSuccess;
}
