#include "CVxBezierMaskPainter_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxFlattenBezierPath_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxRectF.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>

namespace {

constexpr float kShapeTolerance = 0.00001f;
// The box blur's orientations.
constexpr std::uint32_t kBoxBlurHorizontal = 2;
constexpr std::uint32_t kBoxBlurVertical = 1;
// Premultiplied source-over.
constexpr std::int32_t kFillBlendMode = 1;

} // namespace

CVxBezierMaskPainter::CVxBezierMaskPainter() = default;

CVxBezierMaskPainter::~CVxBezierMaskPainter() = default;

bool CVxBezierMaskPainter::Init()
{
    if (!CQelContext::GetCurrent())
        return false;
    m_pathRenderer = std::make_unique<CVxPathRenderer>();
    m_passes.Init();
    return true;
}

void CVxBezierMaskPainter::Prepare()
{
    m_passes.Prepare();
    if (m_pathRenderer)
        m_pathRenderer->PrecompilePipelines();
}

void CVxBezierMaskPainter::Release()
{
    m_pathRenderer.reset();
    m_passes.Release();
}

void CVxBezierMaskPainter::Begin(
    IVxVideoEffect* effect, IVxVideoEffectResourceManager* manager, std::int32_t creationFlag, IVxVideoFrame* output)
{
    m_effect = effect;
    m_manager = manager;
    m_creationFlag = creationFlag;
    m_output = output;
    m_passes.Begin(manager, std::uint32_t(IsHalfFloatGpuFrame(output)));
    const SVxImagePosition position = VxFramePosition(output);
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    output->GetPixelAspectRatio(&aspect);
    output->GetProxyScale(&proxy);
    m_viewport = { 0, 0, std::int32_t(position.width), std::int32_t(position.height) };
    // Paths are in the output's display space, y up.
    const SVxRectF rect = VxImageRectWithAspect(position, aspect, proxy);
    CVxMatrix4x4 ortho;
    ortho.ortho(rect.left, rect.right, rect.bottom, rect.top, -1, 1);
    const CQelContext* context = CQelContext::GetCurrent();
    const CVxMatrix4x4* correction = context ? context->GetCorrectionMatrix() : nullptr;
    m_projection = correction ? *correction * ortho : ortho;
}

CVxComPtr<IVxVideoFrame> CVxBezierMaskPainter::NewMaskFrame() const
{
    CVxComPtr<IVxVideoFrame> frame;
    VxAllocateIntermediateFrame(m_manager, m_output, &frame);
    return frame;
}

bool CVxBezierMaskPainter::Clear(IVxVideoFrame* frame) const
{
    if (!frame->GetTexture())
        return false;
    VxClearGpuFrame(frame);
    return true;
}

CVxComPtr<IVxVideoFrame> CVxBezierMaskPainter::DrawShape(
    const SVxMaskShape& shape, IVxVideoFrame* target, bool lastStep)
{
    const CVxComPtr<IVxVideoFrame> into = VxHeldFrame(target);
    const bool featherX = std::fabs(shape.featherX) > kShapeTolerance;
    const bool featherY = std::fabs(shape.featherY) > kShapeTolerance;
    const float band = std::fabs(2.0f * shape.expansion);
    const bool expand = band > kShapeTolerance;
    const bool shrink = expand && shape.expansion < 0;
    const CVxRefPtr<CVxGraphicsPath> polygon = VxFlattenBezierPath(*shape.nodes);
    if (!polygon)
        return Clear(target) ? into : nullptr;
    // Each step draws into the target when nothing reads its result afterwards.
    const auto stepTarget = [&](bool last) { return last && lastStep ? into : NewMaskFrame(); };

    CVxComPtr<IVxVideoFrame> mask = stepTarget(!shrink && !featherX && !featherY);
    if (!mask || !FillPath(mask.get(), polygon.get(), shape.opacity, shape.antialias, true))
        return nullptr;
    if (expand) {
        const CVxRefPtr<CVxGraphicsPath> outline = polygon->stroke(band, VxStrokeRoundJoin);
        if (!shrink) {
            if (!FillPath(mask.get(), outline.get(), shape.opacity, shape.antialias, false))
                return nullptr;
        } else {
            const CVxComPtr<IVxVideoFrame> edge = NewMaskFrame();
            const CVxComPtr<IVxVideoFrame> shrunk = stepTarget(!featherX && !featherY);
            if (!edge || !shrunk || !FillPath(edge.get(), outline.get(), 1.0f, shape.antialias, true)
                || !m_passes.DrawShrink(mask.get(), edge.get(), shrunk.get()))
                return nullptr;
            mask = shrunk;
        }
    }
    if (featherX) {
        const CVxComPtr<IVxVideoFrame> feathered = stepTarget(!featherY);
        if (!feathered || !RunFeatherPass(mask.get(), feathered.get(), shape.featherX, true))
            return nullptr;
        mask = feathered;
    }
    if (featherY) {
        const CVxComPtr<IVxVideoFrame> feathered = stepTarget(true);
        if (!feathered || !RunFeatherPass(mask.get(), feathered.get(), shape.featherY, false))
            return nullptr;
        mask = feathered;
    }
    return mask;
}

bool CVxBezierMaskPainter::FillPath(
    IVxVideoFrame* target, CVxGraphicsPath* path, float opacity, bool antialias, bool clear)
{
    CQelTexture* texture = target->GetTexture();
    if (!texture || !m_pathRenderer)
        return false;
    SVxPathPaint paint;
    paint.color = { 1, 1, 1, opacity };
    const std::uint32_t flags = (antialias ? VxPathDrawAntialias : 0u) | (clear ? VxPathDrawClear : 0u);
    m_pathRenderer->DrawPath(
        texture, m_viewport, m_projection, kFillBlendMode, flags, path, CVxTransform(), paint);
    return true;
}

bool CVxBezierMaskPainter::RunFeatherPass(IVxVideoFrame* source, IVxVideoFrame* target, float radius, bool horizontal)
{
    const CVxComPtr<IVxVideoEffect> blur = VxBuiltinSubEffect(m_effect, m_manager, m_creationFlag, "box blur");
    IVxEffectSettings* made = nullptr;
    if (blur)
        blur->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> settings(made);
    if (!settings)
        return false;
    settings->SetFloatParam(100, radius);
    settings->SetMenuParam(300, horizontal ? kBoxBlurHorizontal : kBoxBlurVertical);
    IVxVideoFrame* const inputs[] = { source };
    return blur->Render(inputs, 1, target, settings.get(), nullptr, 0) >= 0;
}

