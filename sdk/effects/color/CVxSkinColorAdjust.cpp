#include "CVxSkinColorAdjust_p.h"

#include "CQelContext.h"
#include "CVxFaceLandmarks2D.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxSkinColorAdjustContext_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxHalvingMean_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxSkinColorPresets_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>

namespace {

// skinColor, scaleFactor, rgbGamma, enhanceFactor, iwRGB, stepLB, stepUB, ifSmooth, lightGamma, blackLight.
constexpr std::int32_t kAdjustUniformBytes = 56;
// Four (pos, texCoord) vertices.
constexpr std::int32_t kSampleQuadBytes = 64;
constexpr float kNoFaceGrey = 0.5f;

const char* const kAssets[]
    = { ":/skincolor/Nature.png", ":/skincolor/fair.zvlut", ":/skincolor/bronze.png", ":/skincolor/Moisturize.png" };

// The table a manual selection runs, or null for a selection the adjustment pass draws.
const char* manualTable(int selected)
{
    switch (selected) {
    case 0:
        return ":/skincolor/Moisturize.png";
    case 6:
        return ":/skincolor/fair.zvlut";
    case 7:
        return ":/skincolor/bronze.png";
    case 8:
        return ":/skincolor/Nature.png";
    default:
        return nullptr;
    }
}

} // namespace

CVxSkinColorAdjust::CVxSkinColorAdjust()
    : m_samplePipelines(VxQuadPassProgram("GetSkinColor.frag.zvc"))
    , m_adjustPipelines(VxQuadPassProgram("SkinColorAdjust.frag.zvc"))
{
}

bool CVxSkinColorAdjust::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return std::fabs(float(settings->GetFloatParam(300))) <= 1e-5f;
}

void CVxSkinColorAdjust::PrepareRenderObjects()
{
    m_samplePipelines.Ensure(0);
    m_adjustPipelines.Ensure(0);
}

VxResult CVxSkinColorAdjust::InitGpuObjects(CQelContext&)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_sampleQuad = VxCreateDynamicBuffer(QelBufferVertex, kSampleQuadBytes);
    m_adjustUniforms = VxCreateDynamicBuffer(QelBufferUniform, kAdjustUniformBytes);
    return VxResultSuccess;
}

void CVxSkinColorAdjust::ReleaseRenderer()
{
    m_samplePipelines.Release();
    m_adjustPipelines.Release();
    m_nearestSampler.reset();
    m_linearSampler.reset();
    m_sampleQuad.reset();
    m_adjustUniforms.reset();
}

VxResult CVxSkinColorAdjust::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    for (const char* asset : kAssets) {
        if (!CVxFile::exists(CVxString(asset))) {
            CVxMessageLogger().warning("SkinColor adjust file doesn't exist!");
            break;
        }
    }
    m_samplePipelines.Ensure(variant);
    m_adjustPipelines.Ensure(variant);
    auto* state = static_cast<CVxSkinColorAdjustContext*>(context);
    if (!m_samplePipelines.Get(variant) || !m_adjustPipelines.Get(variant) || !m_sampleQuad || !m_adjustUniforms
        || !state) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    state->owner = this;
    state->inUse = true;
    const int selected = int(settings->GetIntParam(200));
    const bool automatic = settings->GetBooleanParam(600);
    if (!automatic && manualTable(selected)) {
        if (RenderTable(inputs[0], output, manualTable(selected), settings->GetFloatParam(300)))
            return VxResultSuccess;
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    const bool measureAgain = settings->GetBooleanParam(400);
    state->measureAgain = measureAgain;
    if (measureAgain || !state->Measured()) {
        const VxResult measured = MeasureSkinColour(inputs[0], output, settings, state);
        if (measured < 0)
            return measured;
    }
    return RenderSkinAdjust(inputs[0], output, settings, *state);
}

VxResult CVxSkinColorAdjust::MeasureSkinColour(
    IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, CVxSkinColorAdjustContext* context)
{
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(100, &object);
    const CVxRefPtr<CVxRefCountedObjBase> held(object);
    auto* landmarks = dynamic_cast<CVxFaceLandmarks2D*>(object);
    // A frame without a usable face (no landmarks, not 106 of them, squares without a pixel of skin
    // or a frame too narrow to average) is measured as grey, and the pass reaches every colour alike.
    context->skinColour = { kNoFaceGrey, kNoFaceGrey, kNoFaceGrey };
    context->faceSeen = false;
    if (!landmarks)
        return VxResultSuccess;
    std::array<SVxSkinSquare, 2> squares;
    const SVxImagePosition position = VxFramePosition(output);
    if (!VxSkinSquares(landmarks->points(), &squares) || position.width < 2)
        return VxResultSuccess;

    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    input->GetPixelAspectRatio(&aspect);
    input->GetProxyScale(&proxy);
    const SVxImagePosition frame { position.width, position.width, 0, 0 };
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(input));
    std::array<std::array<std::uint8_t, 4>, 2> means {};
    for (std::size_t i = 0; i < squares.size(); ++i) {
        CVxComPtr<IVxVideoFrame> target;
        const VxResult allocated
            = VxAllocateGpuFrame(resourceManager(), input->GetPixelFormat(), frame, aspect, proxy, &target);
        if (allocated < 0)
            return allocated;
        if (!RenderSampleSquare(variant, input, squares[i], position, target.get())
            || !VxReadMeanColour(target.get(), resourceManager(), m_linearSampler.get(), &means[i]))
            return VxResultFailure;
    }
    std::array<float, 3> colour {};
    if (!VxMeanSkinColour(means, squares, &colour))
        return VxResultSuccess;
    context->skinColour = colour;
    context->faceSeen = true;
    return VxResultSuccess;
}

bool CVxSkinColorAdjust::RenderSampleSquare(std::uint32_t variant, IVxVideoFrame* input, const SVxSkinSquare& square,
    const SVxImagePosition& frame, IVxVideoFrame* target)
{
    const CQelContext* gpu = CQelContext::GetCurrent();
    CQelTexture* source = input->GetTexture();
    if (!gpu || !source || !target->GetTexture())
        return false;
    const float width = float(frame.width);
    const float height = float(frame.height);
    const float left = (square.centerX - square.side / 2) / width;
    const float right = (square.centerX + square.side / 2) / width;
    float top = (square.centerY - square.side / 2) / height;
    float bottom = (square.centerY + square.side / 2) / height;
    if (VxIsRendered(source)) {
        top = 1 - top;
        bottom = 1 - bottom;
    }
    float strip[4][4] = {};
    for (std::uint32_t corner = 0; corner < 4; ++corner) {
        const float* position = gpu->GetQuadCorner(corner);
        const bool upper = corner == 0 || corner == 2;
        const float vertex[4] = { position[0], position[1], corner < 2 ? left : right, upper ? top : bottom };
        std::copy(std::begin(vertex), std::end(vertex), strip[corner]);
    }
    if (!m_sampleQuad->UploadData(0, strip, kSampleQuadBytes))
        return false;
    const SVxGpuDraw draw { m_samplePipelines.Get(variant), m_sampleQuad.get(),
        { SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, source, m_nearestSampler.get()) } };
    return VxRecordGpuPass(target->GetTexture(), frame.width, frame.width, { draw }, false);
}

VxResult CVxSkinColorAdjust::RenderSkinAdjust(
    IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, const CVxSkinColorAdjustContext& context)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    const double intensity = settings->GetFloatParam(300);
    int style = int(settings->GetIntParam(200));
    float scaleFactor = float(intensity);
    bool drawn = false;
    if (settings->GetBooleanParam(600)) {
        // Nothing to tone at no intensity: the caller learns that nothing was drawn.
        if (std::fabs(intensity) <= 1e-12) {
            VxShowInputInstead(input, output, resourceManager());
            return VxResultFailure;
        }
        const SVxSkinAction action = VxNearestSkinAction(int(settings->GetMenuParam(500)), context.skinColour);
        style = action.style;
        scaleFactor = float(action.strength);
        if (action.useTable) {
            const char* path = VxSkinTablePath(action.tableIndex);
            drawn = path && RenderTable(input, output, path, action.strength);
        } else {
            drawn = DrawAdjustPass(variant, input, output, style, scaleFactor, context);
        }
    } else {
        drawn = DrawAdjustPass(variant, input, output, style, scaleFactor, context);
    }
    if (!drawn) {
        VxShowInputInstead(input, output, resourceManager());
        return VxResultFailure;
    }
    return VxResultSuccess;
}

bool CVxSkinColorAdjust::DrawAdjustPass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, int style,
    float scaleFactor, const CVxSkinColorAdjustContext& context)
{
    CQelTexture* source = input->GetTexture();
    CQelBuffer* quad = source ? VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source) : nullptr;
    const SVxImagePosition position = VxFramePosition(output);
    if (!quad || !output->GetTexture())
        return false;
    SVxSkinAdjustStyle values = VxSkinAdjustStyleOf(style);
    if (!context.faceSeen) {
        values.iwRGB = 100;
        values.enhanceFactor = 0;
    }
    if (!VxWriteUniforms(m_adjustUniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec3(context.skinColour.data());
            writer.WriteFloat(scaleFactor);
            writer.WriteVec3(values.rgbGamma.data());
            writer.WriteFloat(values.enhanceFactor);
            writer.WriteFloat(values.iwRGB);
            writer.WriteFloat(values.stepLB);
            writer.WriteFloat(values.stepUB);
            writer.WriteFloat(values.ifSmooth);
            writer.WriteFloat(0.0f);
            writer.WriteFloat(values.blackLight);
        }))
        return false;
    const SVxGpuDraw draw { m_adjustPipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_adjustUniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_nearestSampler.get()),
        } };
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}

bool CVxSkinColorAdjust::RenderTable(IVxVideoFrame* input, IVxVideoFrame* output, const char* path, double strength)
{
    const CVxComPtr<IVxVideoEffect> lut = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "lut");
    IVxEffectSettings* made = nullptr;
    if (lut)
        lut->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> lutSettings(made);
    if (!lutSettings)
        return false;
    lutSettings->SetStringParam(100, CVxString(path));
    lutSettings->SetFloatParam(200, strength);
    IVxVideoFrame* const inputs[] = { input };
    return lut->Render(inputs, 1, output, lutSettings.get(), nullptr, 0) >= 0;
}
