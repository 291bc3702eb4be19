// Tracks that follow a caption's glyphs: the caption's text item, its laid-out glyphs and its
// animation's timing place a following item on the current glyph or pick its CAF frame. Any step
// that fails leaves the item undrawn for the frame.
#include "CVxStoryboard.h"

#include "CVxStoryboardEffectContext.h"
#include "CVxStoryboardGroupItem.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxStoryboardTrackItem.h"
#include "IVxEffectSettings.h"
#include "VxCharAnimationAnimators.h"
#include "VxStoryboardScene.h"
#include "VxTextTrackPositioner.h"

#include <algorithm>
#include <cmath>

// What glyphStep finds out for one item and frame. The pointers are borrowed from the layout entry
// and the caption item, so a step must not outlive the frame it was made for.
struct CVxStoryboard::SGlyphStep {
    SVxTextTrackContext* text = nullptr;
    const CVxStoryboardTextDesc* textDesc = nullptr;
    SVxCaptionAnimationTiming timing;
    std::int32_t visibleCount = 0;
    std::int32_t index = 0;
    double fraction = 0;
};

namespace {

// Blanks and decorations are passed over wherever glyphs are numbered. glyphStep and GetGlyphRect
// must share this test, or the index from one would name another glyph in the other.
bool isCounted(const SVxTextGlyphInfo& info)
{
    return !info.isBlank && !info.isDecoration;
}

SVxRectF unitedRect(const SVxRectF& a, const SVxRectF& b)
{
    // The y axis points up, so the union takes the larger top and the smaller bottom.
    return { std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

} // namespace

CVxStoryboardTrackItem* CVxStoryboard::FindFirstTextItem(std::vector<SVxStoryboardItemEntry>& items)
{
    for (SVxStoryboardItemEntry& entry : items) {
        if (entry.isGroup())
            return FindFirstTextItem(entry.group->children);
        if (entry.track && entry.track->textDesc)
            return entry.track.get();
    }
    return nullptr;
}

// Finds the n-th counted glyph, from 0 and across all lines, and maps its rectangle and its line's
// through the text positioner. It returns false when n is negative or past the last counted glyph.
bool CVxStoryboard::GetGlyphRect(
    SVxTextTrackContext& text, const CVxStoryboardTextDesc& textDesc, std::int32_t n, SVxGlyphPlace& place)
{
    CVxTextLayout* layout = text.layout();
    if (!layout || n < 0)
        return false;
    const CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner
        = CreateTextTrackPositioner(textDesc, kVxStoryboardLayoutFontSize, text.textBox, text.renderScale);
    if (!positioner)
        return false;
    std::int32_t counted = 0;
    for (std::int32_t line = 0; line < layout->lineCount(); ++line) {
        const std::int32_t glyphs = layout->glyphCount(line);
        for (std::int32_t glyph = 0; glyph < glyphs; ++glyph) {
            SVxTextGlyphInfo info;
            // The counter moves on for counted glyphs alone, as the tests before it cut the
            // expression short. In "a b" with n = 1, a is number 0, the blank is skipped without
            // counting, and b matches.
            if (!layout->glyphInfo(line, glyph, &info) || !isCounted(info) || counted++ != n)
                continue;
            place.glyph = MapRectThroughPositioner(*positioner, info.rect);
            const CVxRectF lineRect = layout->lineRect(line);
            if (!lineRect.isNull() && lineRect.width > 0 && lineRect.height > 0) {
                place.line = MapRectThroughPositioner(*positioner, lineRect);
                return true;
            }
            // A line without a rectangle of its own spans its glyphs.
            place.line = place.glyph;
            // Blanks and decorations are included here, unlike in the count, because the line's
            // full extent is wanted.
            for (std::int32_t other = 0; other < glyphs; ++other) {
                SVxTextGlyphInfo otherInfo;
                if (layout->glyphInfo(line, other, &otherInfo))
                    place.line = unitedRect(place.line, MapRectThroughPositioner(*positioner, otherInfo.rect));
            }
            return true;
        }
    }
    return false;
}

// Works out which glyph of the caption the animation has reached at the item's local time, and how
// far it is toward the next. It needs a text item in the render list, a layout with at least one
// counted glyph and an animation in the role the item follows; otherwise it returns false.
bool CVxStoryboard::glyphStep(CVxStoryboardRenderState& state, IVxEffectSettings& settings,
    CVxStoryboardEffectContext& context, const CVxStoryboardTrackItem& item, SGlyphStep& step)
{
    const CVxStoryboardTrackItem* textItem = FindFirstTextItem(state.items);
    if (!textItem)
        return false;
    SVxStoryboardTextLayoutEntry* entry = context.textLayouts().Find(
        textItem->source, *textItem->textDesc, *this, &settings, state.outputPixelsPerUnit);
    CVxTextLayout* layout = entry ? entry->trackContext.layout() : nullptr;
    if (!layout || layout->lineCount() <= 0)
        return false;
    // Both counts go to ComputeGlyphTimeIndex: glyphCount has every glyph of the layout,
    // visibleCount leaves out blanks and decorations. "a b" in one line, laid out as three glyphs,
    // gives 3 and 2.
    std::int32_t glyphCount = 0;
    std::int32_t visibleCount = 0;
    for (std::int32_t line = 0; line < layout->lineCount(); ++line) {
        const std::int32_t glyphs = layout->glyphCount(line);
        glyphCount += glyphs;
        for (std::int32_t glyph = 0; glyph < glyphs; ++glyph) {
            SVxTextGlyphInfo info;
            if (layout->glyphInfo(line, glyph, &info) && isCounted(info))
                ++visibleCount;
        }
    }
    if (visibleCount == 0)
        return false;
    if (!CaptionAnimationTiming(textRenderParams(context, state), *textItem->textDesc, step.timing)
        || step.timing.captionRole != item.glyphMotion.captionRole)
        return false;
    step.text = &entry->trackContext;
    step.textDesc = textItem->textDesc;
    step.visibleCount = visibleCount;
    return ComputeGlyphTimeIndex(step.timing, item.localTime, glyphCount, visibleCount, settings.GetStringParam(3000),
        step.index, step.fraction);
}

bool CVxStoryboard::ComputeGlyphFrameIndex(CVxStoryboardRenderState& state, IVxEffectSettings& settings,
    CVxStoryboardEffectContext& context, const CVxStoryboardTrackItem& item, std::int32_t& frameNumber)
{
    const std::int32_t interval = item.glyphMotion.frameIntervalPerGlyphInCaf;
    SGlyphStep step;
    // The interval is tested before glyphStep runs, so an item without a per-glyph interval costs
    // no layout lookup.
    if (!item.glyphMotion.hasGlyphMotion || interval <= 0 || !glyphStep(state, settings, context, item, step))
        return false;
    frameNumber = GlyphCafFrameNumber(interval, step.index, step.fraction);
    return true;
}

// Turns the glyph reached into a time in the CAF animation. Each failure falls back to
// ownMicroseconds, so the animation then plays by the item's own clock instead of vanishing.
std::int64_t CVxStoryboard::glyphCafMicroseconds(CVxStoryboardRenderState& state, IVxEffectSettings& settings,
    CVxStoryboardEffectContext& context, const CVxStoryboardTrackItem& item, const CVxString& path,
    std::int32_t loopMode, std::int64_t ownMicroseconds)
{
    std::int32_t frameNumber = 0;
    if (!m_cafCache || !ComputeGlyphFrameIndex(state, settings, context, item, frameNumber))
        return ownMicroseconds;
    // The cache knows an animation's frames once it has opened it.
    if (m_cafCache->FrameCount(path) == 0) {
        // The texture is dropped; the call is made to have the file opened, so that the frame
        // count and rate asked for below are known.
        SVxCafFrameTexture frame;
        m_cafCache->GetFrameTexture(path, ownMicroseconds, loopMode, &frame);
    }
    return GlyphCafMicroseconds(frameNumber, m_cafCache->FrameCount(path), m_cafCache->FrameRate(path))
        .value_or(ownMicroseconds);
}

// Moves the item onto the caption's current glyph by changing item.transform. Call it once per
// frame with item.rect already complete, since a second call would add the placement again. On
// false the transform is unchanged.
bool CVxStoryboard::ApplyGlyphMotion(CVxStoryboardRenderState& state, CVxStoryboardTrackItem& item,
    IVxEffectSettings& settings, CVxStoryboardEffectContext& context)
{
    SGlyphStep step;
    if (!glyphStep(state, settings, context, item, step))
        return false;
    const std::int32_t last = step.visibleCount - 1;
    const bool reverse = step.timing.kind == 4;
    // The timing counts kind 4 from the last glyph already.
    const std::int32_t stepNumber = reverse ? last - step.index : step.index;
    // With 5 glyphs and 2 extra steps, steps 0 to 6 are drawn. In reverse, index 4 is step 0,
    // index -2 is step 6, and index -3 is step 7, where the item stops.
    if (stepNumber >= step.visibleCount + step.timing.extraSteps)
        return false;
    // Before the first glyph and after the last the item goes on along the text, a glyph at a time.
    const auto place = [&](std::int32_t number, SVxGlyphPlace& out) {
        const std::int32_t end = std::clamp(number, 0, last);
        if (!GetGlyphRect(*step.text, *step.textDesc, end, out))
            return false;
        // Past either end, the end glyph's rectangle is shifted by its truncated width per step.
        // With last = 4 and a width of 12.7, number 6 moves glyph 4 right by 12 * 2 = 24; number
        // -1 moves glyph 0 left by 12.
        const float shift = std::trunc(out.glyph.right - out.glyph.left) * float(number - end);
        out.glyph.left += shift;
        out.glyph.right += shift;
        return true;
    };
    SVxGlyphPlace current;
    SVxGlyphPlace next;
    // In reverse the next glyph is the one before, so the fraction carries the item backward
    // through the text.
    if (!place(step.index, current) || !place(step.index + (reverse ? -1 : 1), next))
        return false;
    const std::optional<CVxTransform> placement
        = GlyphMotionPlacement(item.glyphMotion, item.rect, current, next, step.textDesc->fontSize, step.fraction);
    if (!placement)
        return false;
    const CVxTransform caption
        = settings.GetBooleanParam(500) ? VxStoryboardCaptionTransform(settings) : CVxTransform();
    // The glyph rectangles were found without the caption transform, so the placement stands
    // between its inverse and the transform itself. With parameter 500 off both are identity and
    // the placement alone is left.
    item.transform = item.transform * caption.inverted() * *placement * caption;
    return true;
}
