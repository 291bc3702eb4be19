// What the storyboard effect does for its text tracks: it answers the text-layout cache and the
// text-track drawing, and draws a text item through the text renderer.
#include "CVxStoryboard.h"

#include "CVxStoryboardDescription.h"
#include "CVxStoryboardEffectContext.h"
#include "CVxStoryboardPassRecorder.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxStoryboardTrackItem.h"
#include "CVxTextRenderer.h"
#include "IVxEffectSettings.h"
#include "SVxTextTrackDesc.h"
#include "VxResolveStoryboardResource.h"
#include "VxTextComponents.h"
#include "VxTextTrackPositioner.h"

#include <algorithm>

namespace {

std::uint32_t layoutAlignment(const CVxStoryboardTextDesc& textDesc)
{
    std::uint32_t horizontal = VxAlignLeft;
    if (textDesc.textAlign == VxTextAlignCenter)
        horizontal = VxAlignHCenter;
    else if (textDesc.textAlign == VxTextAlignRight)
        horizontal = VxAlignRight;
    std::uint32_t vertical = VxAlignVCenter;
    if (textDesc.textVertAlign == VxTextAlignTop)
        vertical = VxAlignTop;
    else if (textDesc.textVertAlign == VxTextAlignBottom)
        vertical = VxAlignBottom;
    return horizontal | vertical;
}

std::uint32_t innerAlignment(const CVxStoryboardTextDesc& textDesc)
{
    if (textDesc.innerTextAlign == VxTextAlignCenter)
        return VxAlignHCenter;
    return textDesc.innerTextAlign == VxTextAlignRight ? VxAlignRight : VxAlignLeft;
}

} // namespace

CVxRefPtr<CVxTextLayout> CVxStoryboard::FindCaptionLayout(const SVxTextLayoutRequest& request)
{
    return m_captionLayouts.Find(request);
}

void CVxStoryboard::AddCaptionLayout(const SVxTextLayoutRequest& request, CVxTextLayout* layout)
{
    m_captionLayouts.Add(request, layout);
}

void CVxStoryboard::FillCaptionTextStyle(
    const CVxString& text, const CVxStoryboardTextDesc& textDesc, float fontScale, SVxTextLayoutRequest& request)
{
    const float scale = fontScale > 0 ? fontScale : 1;
    request.text = text;
    VxFillStoryboardFontRequest(textDesc, float(textDesc.fontSize) / scale, request.font);
    request.disableElegantTextHeight = textDesc.disableElegantTextHeight;
    request.underline = textDesc.underline;
    request.vertical = textDesc.verticalLayout;
    request.alignment = layoutAlignment(textDesc);
    request.innerAlignment = innerAlignment(textDesc);
    request.lineSpacing = textDesc.lineSpacing / scale;
    // A frame caption wraps and fits its text into the text frame; any other text breaks only
    // where it says, and the frame is just the box the layout is placed in.
    request.wrapMode = textDesc.frameCaption ? VxWrapAtWordBoundary : VxWrapManual;
    request.boxWidth = std::max(textDesc.textFrameRight - textDesc.textFrameLeft, 1.0f) / scale;
    request.boxHeight = std::max(textDesc.textFrameTop - textDesc.textFrameBottom, 1.0f) / scale;
}

void CVxStoryboard::PrepareCaptionGlyphs(CVxTextCache&, const SVxStoryboardGlyphPreparation&,
    const VxStoryboardGlyphImageCallback&)
{
    // The renderer brings the glyph cache up to date as it draws, within its budget per frame.
}

SVxStoryboardResourceFolder CVxStoryboard::ResourceFolder(IVxEffectSettings* settings)
{
    if (!m_frameContext || !settings)
        return {};
    return resourceFolder(*m_frameContext, *settings);
}

CVxString CVxStoryboard::CharTimingList()
{
    return CVxString();
}

bool CVxStoryboard::KaraokeOverInDuration()
{
    return false;
}

CVxExpressionVarCtx* CVxStoryboard::ExpressionVariables()
{
    return m_frameContext ? m_frameContext->exprVars() : nullptr;
}

CVxString CVxStoryboard::ImagePath(const CVxString& name)
{
    return VxResolveStoryboardResource(ResourceFolder(m_frameSettings), name);
}

CVxRefPtr<CQelTexture> CVxStoryboard::ImageTexture(const CVxString& path, double time)
{
    CVxRefPtr<CQelTexture> texture;
    if (path.isEmpty())
        return texture;
    if (path.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase)) {
        SVxCafFrameTexture frame;
        if (m_cafCache && m_cafCache->GetFrameTexture(path, std::int64_t(time * 1000 + 0.5), -1, &frame))
            texture = frame.texture;
    } else if (m_imageCache) {
        m_imageCache->GetTexture(path, &texture, nullptr);
    }
    return texture;
}

std::int32_t CVxStoryboard::MapBlendMode(std::int32_t storyboardBlendMode, std::int32_t targetKind)
{
    return VxSelectBlendProgramVariant(CQelContext::GetCurrent(), storyboardBlendMode, targetKind);
}

SVxTextTrackContext* CVxStoryboard::FindTextTrackContext(const SVxTextTrackState& track)
{
    return m_drawnText.track == &track ? m_drawnText.context : nullptr;
}

bool CVxStoryboard::drawTextItem(IVxVideoFrame* target, bool clear, IVxEffectSettings& settings,
    CVxStoryboardEffectContext& context, SVxStoryboardRenderState& state, CVxStoryboardTrackItem& item)
{
    if (!m_text)
        return false;
    SVxStoryboardTextLayoutEntry* entry
        = context.textLayouts().Find(item.source, *item.textDesc, *this, &settings, state.outputPixelsPerUnit);
    CVxTextLayout* layout = entry ? entry->trackContext.layout() : nullptr;
    if (!layout)
        return false;
    const CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner
        = CreateTextTrackPositioner(*item.textDesc, 256, entry->trackContext.textBox, entry->trackContext.renderScale);
    SVxTextCamera camera;
    camera.left = state.visibleScene.left;
    camera.right = state.visibleScene.right;
    camera.bottom = state.visibleScene.bottom;
    camera.top = state.visibleScene.top;
    camera.area = state.outputPosition;
    const std::unique_ptr<CVxTextRenderer> renderer
        = CVxTextRenderer::Create(layout, positioner.get(), nullptr, CVxMatrix4x4(item.transform), camera);
    if (!renderer)
        return false;

    SVxTextTrackState track;
    track.textDesc = item.textDesc;
    track.time = item.localTime;
    track.transform = CVxMatrix4x4(item.transform);
    track.opacity = float(item.opacity);
    track.blendMode = item.blendingMode;
    SVxStoryboardRenderParams params;
    params.time = item.localTime;
    params.captionDuration = state.captionTiming.duration;
    params.inDuration = state.captionTiming.inDuration;
    params.outDuration = state.captionTiming.outDuration;
    params.sceneRect = state.visibleScene;
    params.targetPosition = state.outputPosition;
    params.scenePixelScale = state.outputPixelsPerUnit;
    params.rgbGain = state.hdrGain;
    params.sceneProjection = state.projection;
    params.passRecorder = state.target;
    m_drawnText = { &track, &entry->trackContext };
    const bool drawn = drawBlended(target, clear, state, item, [&](std::int32_t formatIndex) {
        params.halfFloatTarget = formatIndex == 1;
        DrawTextComponentsDirect(*this, *m_text, params, track, VxTextBodyAndShadowComponents, *renderer,
            state.target->commandBuffer());
    });
    m_drawnText = {};
    return drawn;
}
