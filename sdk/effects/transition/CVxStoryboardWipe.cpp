#include "CVxStoryboardWipe_p.h"

#include "CQelContext.h"
#include "CVxExpressionVarCtx.h"
#include "CVxMatrix4x4.h"
#include "CVxMessageLogger.h"
#include "CVxSharedDrawPrograms.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardTrackItem.h"
#include "CVxStoryboardWipeEffectContext.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxStoryboardScene.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"
#include "VxWipeLayout_p.h"

namespace {

// The wipe's parameters.
constexpr std::int32_t kMaskFile = 100;
constexpr std::int32_t kOverlayFile = 200;
constexpr std::int32_t kFillMode = 300;
constexpr std::int32_t kStretchTime = 500;
constexpr std::int32_t kNoBackground = 600;
constexpr std::int32_t kMaskText = 700;
constexpr std::int32_t kMaskFolder = 800;
// The storyboard's.
constexpr std::int32_t kStoryboardFile = 100;
constexpr std::int32_t kStoryboardText = 110;
constexpr std::int32_t kStoryboardFolder = 120;
constexpr std::int32_t kStoryboardFillMode = 200;
constexpr std::int32_t kStoryboardNoBackground = 300;
constexpr std::int32_t kStoryboardStretchTime = 400;
// The storyboard's render flag: it draws over its input, which is the output.
constexpr std::int32_t kStoryboardInPlace = 1;

std::uint32_t variantOf(IVxVideoFrame* frame)
{
    return std::uint32_t(IsHalfFloatGpuFrame(frame));
}

SVxDrawProgramEntry* plainProgram(IVxVideoEffectResourceManager* manager, std::uint32_t variant)
{
    CVxSharedDrawPrograms* programs = manager ? manager->GetDrawingPrograms() : nullptr;
    SVxDrawProgramEntry* entry = programs ? programs->GetPlainProgram(variant == 1 ? 2 : 0) : nullptr;
    return entry && entry->pipeline ? entry : nullptr;
}

// A frame of the output's geometry in the given pixel format.
VxResult allocateLike(
    IVxVideoEffectResourceManager* manager, int pixelFormat, IVxVideoFrame* output, CVxComPtr<IVxVideoFrame>* frame)
{
    const SVxInputGeometry geometry = VxInputGeometryOfFrame(output);
    return VxAllocateGpuFrame(
        manager, pixelFormat, geometry.imagePosition, geometry.pixelAspectRatio, geometry.proxyScale, frame);
}

} // namespace

VxResult CVxStoryboardWipe::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings*,
    IVxEffectContext*, std::int32_t, const SVxDefaultGeometry* defaultGeometry, SVxImagePosition* position,
    SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    return GetUnionOutputGeometry(inputs, *defaultGeometry, true, position, pixelAspectRatio, proxyScale);
}

VxResult CVxStoryboardWipe::InitGpuObjects(CQelContext&)
{
    m_mix.TakeSamplers();
    m_clipSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_storyboard = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "storyboard");
    return VxResultSuccess;
}

void CVxStoryboardWipe::PrepareRenderObjects()
{
    m_mix.PreparePipeline();
}

void CVxStoryboardWipe::ReleaseRenderer()
{
    m_mix.Release();
    m_clipSampler.reset();
    m_storyboard.reset();
}

CVxComPtr<IVxEffectSettings> CVxStoryboardWipe::MakeStoryboardSettings(IVxEffectSettings* settings, EStoryboard which)
{
    IVxEffectSettings* made = nullptr;
    if (!m_storyboard || m_storyboard->CreateEffectSettings(&made) < 0 || !made)
        return {};
    const CVxComPtr<IVxEffectSettings> storyboard(made);
    if (which == EStoryboard::Overlay) {
        const CVxString path = settings->GetStringParam(kOverlayFile);
        if (path.isEmpty())
            return {};
        storyboard->SetStringParam(kStoryboardFile, path);
        storyboard->SetBooleanParam(kStoryboardNoBackground, settings->GetBooleanParam(kNoBackground));
    } else {
        const CVxString file = settings->GetStringParam(kMaskFile);
        const CVxString text = settings->GetStringParam(kMaskText);
        const CVxString folder = settings->GetStringParam(kMaskFolder);
        if (!file.isEmpty()) {
            storyboard->SetStringParam(kStoryboardFile, file);
        } else if (text.isEmpty() || folder.isEmpty()) {
            return {};
        } else {
            storyboard->SetStringParam(kStoryboardFolder, folder);
            storyboard->SetStringParam(kStoryboardText, text);
        }
    }
    storyboard->SetMenuParam(kStoryboardFillMode, settings->GetMenuParam(kFillMode));
    if (settings->GetBooleanParam(kStretchTime))
        storyboard->SetBooleanParam(kStoryboardStretchTime, true);
    std::int64_t times[3] = { kVxUnsetTime, kVxUnsetTime, kVxUnsetTime };
    settings->GetTimes(&times[0], &times[1], &times[2]);
    storyboard->SetTimes(times[0], times[1], times[2]);
    storyboard->SetExpressionVarContext(settings->GetExpressionVarContext());
    return storyboard;
}

void CVxStoryboardWipe::LoadDescription(CVxStoryboardWipeEffectContext& context, IVxEffectSettings* settings)
{
    const CVxString file = settings->GetStringParam(kMaskFile);
    if (!file.isEmpty())
        context.LoadStoryboardWipeDescriptionFile(&m_parser, file);
    else
        context.LoadStoryboardWipeDescriptionString(&m_parser, settings->GetStringParam(kMaskText));
    IVxEffectDescriptor* descriptor = nullptr;
    if (m_storyboard && m_storyboard->GetEffectDescriptor(&descriptor) >= 0 && descriptor) {
        context.EnsureSubContexts(descriptor);
        descriptor->Release();
    }
}

void CVxStoryboardWipe::InitEffectContext(
    IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag)
{
    auto* own = dynamic_cast<CVxStoryboardWipeEffectContext*>(context);
    if (!own || !settings || !m_storyboard)
        return;
    LoadDescription(*own, settings);
    const std::pair<EStoryboard, IVxEffectContext*> uses[]
        = { { EStoryboard::Mask, own->firstSubContext() }, { EStoryboard::Overlay, own->secondSubContext() } };
    for (const auto& use : uses) {
        const CVxComPtr<IVxEffectSettings> storyboard = MakeStoryboardSettings(settings, use.first);
        if (use.second && storyboard)
            m_storyboard->InitEffectContext(use.second, storyboard.get(), value, flag);
    }
}

CVxStoryboardWipe::SWipeLayout CVxStoryboardWipe::ComputeWipeLayout(
    IVxVideoFrame* output, IVxEffectSettings* settings, CVxStoryboardWipeEffectContext& context)
{
    SWipeLayout layout;
    LoadDescription(context, settings);
    CVxStoryboardDescription* description = context.description();
    if (!description)
        return layout;
    std::int64_t current = kVxUnsetTime;
    std::int64_t start = kVxUnsetTime;
    std::int64_t end = kVxUnsetTime;
    settings->GetTimes(&current, &start, &end);
    if (current == kVxUnsetTime || start == kVxUnsetTime) {
        CVxMessageLogger().error("Current time or start time is invalid!");
        return layout;
    }
    const double time
        = VxWipeDescriptionTime(current, start, end, settings->GetBooleanParam(kStretchTime), description->duration);
    const SVxRectF ro = VxInputGeometryOfFrame(output).displayRect;
    layout.sceneWindow = VxWipeSceneWindow(
        ro, description->sceneWidth, description->sceneHeight, std::int32_t(settings->GetMenuParam(kFillMode)));
    if (layout.sceneWindow.right == layout.sceneWindow.left || layout.sceneWindow.top == layout.sceneWindow.bottom)
        return layout;
    const auto stateOf = [](const std::unique_ptr<CVxStoryboardTrackItem>& item) -> std::optional<STrackState> {
        if (!item)
            return std::nullopt;
        return STrackState { item->transform, float(item->opacity) };
    };
    if (description->hasWipeSource)
        layout.source = stateOf(description->EvaluateWipeSource(time, context.exprVars()));
    if (description->hasWipeDestination)
        layout.destination = stateOf(description->EvaluateWipeDestination(time, context.exprVars()));
    return layout;
}

CVxComPtr<IVxVideoFrame> CVxStoryboardWipe::DrawWipeTrackFrame(IVxVideoFrame* input, IVxVideoFrame* output,
    const std::optional<STrackState>& state, const SVxRectF& window, std::uint32_t variant)
{
    CVxComPtr<IVxVideoFrame> placed;
    SVxDrawProgramEntry* plain = plainProgram(resourceManager(), variant);
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* texture = input->GetTexture();
    if (!state || !plain || !context || !texture
        || allocateLike(resourceManager(), input->GetPixelFormat(), output, &placed) < 0 || !placed->GetTexture())
        return VxHeldFrame(input);
    const float topV = VxIsRendered(texture) ? 1.0f : 0.0f;
    const float vertices[16] = { window.left, window.top, 0, topV, window.left, window.bottom, 0, 1 - topV,
        window.right, window.top, 1, topV, window.right, window.bottom, 1, 1 - topV };
    CVxMatrix4x4 projection;
    projection.ortho(window.left, window.right, window.bottom, window.top, -1, 1);
    CVxMatrix4x4 mvp = projection * CVxMatrix4x4(state->transform);
    if (const CVxMatrix4x4* correction = context->GetCorrectionMatrix())
        mvp = *correction * mvp;
    const CVxRefPtr<CQelBuffer> vertexBuffer = CVxSharedDrawPrograms::NewVertexBuffer(*plain);
    const CVxRefPtr<CQelBuffer> uniforms = CVxSharedDrawPrograms::NewUniformBuffer(*plain);
    if (!vertexBuffer || !uniforms || !vertexBuffer->UploadData(0, vertices, sizeof(vertices)))
        return VxHeldFrame(input);
    VxWriteUniforms(uniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteMat4(mvp.constData());
        writer.WriteFloat(state->opacity);
    });
    const SVxGpuDraw draw { plain->pipeline.get(), vertexBuffer.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, m_clipSampler.get()),
        } };
    const SVxImagePosition position = VxFramePosition(placed.get());
    VxRecordGpuPass(placed->GetTexture(), position.width, position.height, { draw }, true);
    return placed;
}

CVxComPtr<IVxVideoFrame> CVxStoryboardWipe::DrawMask(IVxVideoFrame* input, IVxVideoFrame* output,
    IVxEffectSettings* settings, CVxStoryboardWipeEffectContext& context, VxResult* result)
{
    // Cleared, the mask shows input 0 wherever the storyboard draws nothing (or there is no mask).
    CVxComPtr<IVxVideoFrame> mask;
    *result = allocateLike(resourceManager(), input->GetPixelFormat(), output, &mask);
    if (*result < 0)
        return {};
    VxClearGpuFrame(mask.get());
    const CVxComPtr<IVxEffectSettings> storyboard = MakeStoryboardSettings(settings, EStoryboard::Mask);
    IVxEffectContext* maskContext = context.firstSubContext();
    if (storyboard && maskContext) {
        IVxVideoFrame* inputs[] = { mask.get() };
        m_storyboard->Render(inputs, 1, mask.get(), storyboard.get(), maskContext, kStoryboardInPlace);
    }
    return mask;
}

VxResult CVxStoryboardWipe::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* effectContext, std::int32_t)
{
    const std::uint32_t variant = variantOf(output);
    if (!m_mix.Ensure(variant))
        return VxResultFailure;
    auto* context = dynamic_cast<CVxStoryboardWipeEffectContext*>(effectContext);
    if (!m_mix.Ready(variant) || !plainProgram(resourceManager(), variant) || !m_storyboard || !context) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    context->UpdateExpressionVars(dynamic_cast<CVxExpressionVarCtx*>(settings->GetExpressionVarContext()));
    const SWipeLayout layout = ComputeWipeLayout(output, settings, *context);
    const CVxComPtr<IVxVideoFrame> source
        = DrawWipeTrackFrame(inputs[0], output, layout.source, layout.sceneWindow, variantOf(inputs[0]));
    const CVxComPtr<IVxVideoFrame> destination
        = DrawWipeTrackFrame(inputs[1], output, layout.destination, layout.sceneWindow, variantOf(inputs[1]));
    VxResult result = VxResultSuccess;
    const CVxComPtr<IVxVideoFrame> mask = DrawMask(inputs[0], output, settings, *context, &result);
    if (!mask) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return result;
    }

    m_mix.Draw(variant, source.get(), destination.get(), mask.get(), output);
    const CVxComPtr<IVxEffectSettings> overlay = MakeStoryboardSettings(settings, EStoryboard::Overlay);
    IVxEffectContext* overlayContext = context->secondSubContext();
    if (overlay && overlayContext) {
        overlay->SetSdrToHdrRgbGain(variant == 1 ? std::max(settings->GetSdrToHdrRgbGain(), 1.0f) : 1.0f);
        IVxVideoFrame* overlayInputs[] = { output };
        m_storyboard->Render(overlayInputs, 1, output, overlay.get(), overlayContext, kStoryboardInPlace);
    }
    return VxResultSuccess;
}
