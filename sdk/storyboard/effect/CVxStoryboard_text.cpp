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
#include "IVxVideoFrameAllocator.h"
#include "SVxTextRenderParams.h"
#include "SVxTextTrackDesc.h"
#include "VxGlyphCacheUpdate.h"
#include "VxResolveStoryboardResource.h"
#include "VxTextTrackDrawing.h"
#include "VxTextTrackLayoutRequest.h"
#include "VxTextTrackPreparation.h"

// Pairs with AddCaptionLayout: both use m_captionLayouts with the request as the key, so a layout
// is found again only through a request that the container matches to the one it was added under.
CVxRefPtr<CVxTextLayout> CVxStoryboard::FindCaptionLayout(const SVxTextLayoutRequest& request)
{
    return m_captionLayouts.Find(request);
}

void CVxStoryboard::AddCaptionLayout(const SVxTextLayoutRequest& request, CVxTextLayout* layout)
{
    m_captionLayouts.Add(request, layout);
}

// Fills the caller's request in place from the text, its description and the font scale; nothing
// is stored on the storyboard.
void CVxStoryboard::FillCaptionTextStyle(
    const CVxString& text, const CVxStoryboardTextDesc& textDesc, float fontScale, SVxTextLayoutRequest& request)
{
    FillTextLayoutRequest(text, textDesc, fontScale, request);
}

// Renders the glyphs of the cache's layout ahead of the drawing. Without a text renderer or a
// layout it returns silently, so a caller gets no sign that nothing was prepared.
void CVxStoryboard::PrepareCaptionGlyphs(CVxTextCache& textCache, const SVxStoryboardGlyphPreparation& preparation,
    const VxStoryboardGlyphImageCallback& glyphImage)
{
    CVxTextLayout* layout = textCache.layout();
    if (!m_text || !layout)
        return;
    // The colours the drawing gives the glyphs, so that it finds their layers up to date.
    SVxGlyphColorOverrides overrides;
    // Each colour travels with a flag that says whether it was set explicitly, so a default colour
    // can be told apart from a chosen one.
    overrides.textColor = preparation.color;
    overrides.hasTextColor = preparation.colorExplicitlySet;
    overrides.secondaryColor = preparation.outlineColor;
    overrides.hasSecondaryColor = preparation.outlineColorExplicitlySet;
    // A default-constructed parameter set is used only for its two default colours, which
    // CollectGlyphColorOverrides takes while it fills the override lists from the layout.
    const SVxTextRenderParams defaults;
    CollectGlyphColorOverrides(layout, nullptr, defaults.defaultTextColor, defaults.defaultSecondaryColor,
        overrides.textColors, overrides.secondaryColors);
    // Adapts the caller's callback, which returns the path and writes the frame through a pointer,
    // to the resolver's two output references. With no callback the path is empty and the frame 0.
    // The callback is captured by reference, so the resolver must not be kept beyond this call.
    const VxGlyphImageResolver resolver = [&glyphImage](std::int32_t spanIndex, std::int32_t layerIndex,
                                              std::int32_t imageIndex, CVxString& path, std::int32_t& frame) {
        int first = 0;
        path = glyphImage ? glyphImage(spanIndex, layerIndex, imageIndex, &first) : CVxString();
        frame = first;
    };
    // The feather is passed as 0 when no shadow is drawn, so a leftover feather value has no
    // effect on glyphs without a shadow.
    RenderTextCacheGlyphs(&textCache, {}, &m_text->textResources().glyphLayerRenderer(), &m_text->pathRenderer(),
        preparation.drawShadow ? preparation.shadowFeather : 0, &overrides, resolver, preparation.glyphLimit,
        preparation.drawShadow);
}

// Needs the frame context as well as the settings; if either is null the result is a
// default-constructed folder.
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

// Resolves the name against the folder of the current frame's settings, so the same name can give
// another path once m_frameSettings changes.
CVxString CVxStoryboard::ImagePath(const CVxString& name)
{
    return VxResolveStoryboardResource(ResourceFolder(m_frameSettings), name);
}

// Picks the cache by file suffix. The result is a null texture for an empty path, a missing cache
// or a failed caf lookup, so callers must check it. A caf path never falls back to the image
// cache.
CVxRefPtr<CQelTexture> CVxStoryboard::ImageTexture(const CVxString& path, double time)
{
    CVxRefPtr<CQelTexture> texture;
    if (path.isEmpty())
        return texture;
    if (path.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase)) {
        // The time is scaled by 1000 and rounded to the nearest whole number: 0.0406 becomes 40.6,
        // then 41.1 after adding a half, and is cut to 41. Still images ignore the time.
        SVxCafFrameTexture frame;
        if (m_cafCache && m_cafCache->GetFrameTexture(path, std::int64_t(time * 1000 + 0.5), -1, &frame))
            texture = frame.texture;
    } else if (m_imageCache) {
        m_imageCache->GetTexture(path, &texture, nullptr);
    }
    return texture;
}

// The choice depends on the context that is current at the time of the call, so the one being
// drawn with must be current.
std::int32_t CVxStoryboard::MapBlendMode(std::int32_t storyboardBlendMode, std::int32_t targetKind)
{
    return VxSelectBlendProgramVariant(CQelContext::GetCurrent(), storyboardBlendMode, targetKind);
}

// The lookup uses m_framePixelsPerUnit, which textRenderParams stores, so that must have run for
// this frame first. The returned pointer points into the layout entry and is valid only as long as
// that entry; null means no frame context, no text description or no entry.
SVxTextTrackContext* CVxStoryboard::FindTextTrackContext(const SVxTextTrackState& track)
{
    if (!m_frameContext || !track.textDesc)
        return nullptr;
    SVxStoryboardTextLayoutEntry* entry
        = m_frameContext->textLayouts().Find(track.text, *track.textDesc, *this, m_frameSettings, m_framePixelsPerUnit);
    return entry ? &entry->trackContext : nullptr;
}

SVxStoryboardRenderParams CVxStoryboard::textRenderParams(
    CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state)
{
    // A side effect beyond building the result: FindTextTrackContext reads this scale later, so it
    // must be set before tracks are prepared or drawn.
    m_framePixelsPerUnit = state.outputPixelsPerUnit;
    SVxStoryboardRenderParams params;
    params.time = state.time;
    params.captionDuration = state.captionTiming.duration;
    params.inDuration = state.captionTiming.inDuration;
    params.outDuration = state.captionTiming.outDuration;
    params.sceneRect = state.visibleScene;
    params.targetPosition = state.outputPosition;
    params.scenePixelScale = state.outputPixelsPerUnit;
    params.rgbGain = state.hdrGain;
    params.halfFloatTarget = state.formatIndex == 1;
    params.sceneProjection = state.projection;
    params.passRecorder = state.target;
    params.packageFolder = state.resourceFolder;
    params.maxTextureSize = m_maxTextureSize;
    // The filter manager and the effect context are lent as raw pointers, so the parameters must
    // not outlive them. The frame allocator is not set here; drawTextItem adds it.
    params.effectStage = m_filterManager.get();
    params.effectContext = &context;
    return params;
}

// Prepares the tracks of all items in one go; drawTextItem later picks up each result through
// PreparedTextTrack.
void CVxStoryboard::prepareTextTracks(CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state)
{
    PrepareTextTracks(*this, textRenderParams(context, state), state.items);
}

// Returns false without a text renderer or when a late preparation fails; otherwise the result is
// that of drawBlended.
bool CVxStoryboard::drawTextItem(IVxVideoFrame* target, bool clear, IVxEffectSettings&,
    CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state, CVxStoryboardTrackItem& item)
{
    if (!m_text)
        return false;
    // Left non-const because the allocator is filled in below and the draw callback changes the
    // target format.
    SVxStoryboardRenderParams params = textRenderParams(context, state);
    // Frames of tracks with storyboard effects come from the effect's allocator.
    CVxComPtr<IVxVideoFrameAllocator> allocator;
    IVxVideoFrameAllocator* raw = nullptr;
    if (!item.filters.empty() && resourceManager() && resourceManager()->GetGpuFrameAllocator(&raw) >= 0)
        allocator.reset(raw);
    // Stays null for an item without filters or when the request for an allocator fails. The
    // parameters hold only a raw pointer, so the smart pointer has to live until the drawing is
    // done.
    params.frameAllocator = allocator.get();
    SVxTextTrackState* prepared = PreparedTextTrack(item);
    SVxTextTrackState track;
    if (prepared) {
        // Works on a copy, so setting the transform leaves the prepared state as it was.
        track = *prepared;
        // A sticker's transform joins after the preparation.
        track.transform = CVxMatrix4x4(item.transform);
    } else {
        // An item that the batch did not prepare is prepared here, just before it is drawn.
        track = TextTrackStateOf(item);
        if (!PrepareTextTrack(*this, params, track))
            return false;
    }
    // Runs before drawBlended, so the components are ready when the callback records the text.
    PrepareTextTrackComponents(*this, *m_text, params, track);
    return drawBlended(target, clear, state, item, [&](std::int32_t formatIndex) {
        // drawBlended decides which format the text is really drawn into, so its index replaces
        // the one taken from the state.
        params.halfFloatTarget = formatIndex == 1;
        DrawTextTrack(*this, *m_text, params, track, state.target->commandBuffer());
    });
}
