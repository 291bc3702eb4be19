/*
 * Turns the values of a character animation at the track's time into text animators for the glyphs
 * it changes. The builder walks the layout line by line, has a CVxCharAnimationContext evaluate
 * the transform, opacity and blurs of a glyph, and passes them to glyphAnimator. The finished list
 * replaces the one in the track state.
 */
#include "VxCharAnimationAnimators.h"

#include "CVxCharAnimationContext.h"
#include "CVxMatrix4x4.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboardTextDesc.h"
#include "EVxTextAnimProperty.h"
#include "VxTextTrackPositioner.h"

#include <cmath>

namespace {

constexpr float kUnchanged = 0.0001f;

CVxTextAnimator* glyphAnimator(
    std::int32_t glyphNumber, const CVxTransform& transform, float opacity, float blurX, float blurY)
{
    // Opacity counts as unchanged within 0.0001 of 1, and a blur up to 0.0001, so an opacity of
    // 0.99995 with no transform or blur gives null.
    if (transform.isIdentity() && std::fabs(opacity - 1) <= kUnchanged && blurX <= kUnchanged && blurY <= kUnchanged)
        return nullptr;
    auto* animator = new CVxTextAnimator();
    // Glyph number 7 gets the range 7 to 8.
    animator->addSelector(new CVxTextAnimator::RangeSelector(float(glyphNumber), float(glyphNumber + 1)));
    if (!transform.isIdentity())
        animator->setProperty(VxTextAnimTransform, CVxVariant(CVxMatrix4x4(transform)));
    if (std::fabs(opacity - 1) >= kUnchanged)
        animator->setProperty(VxTextAnimOpacity, CVxVariant(opacity));
    if (blurX > kUnchanged)
        animator->setProperty(VxTextAnimBlurHorizontal, CVxVariant(blurX));
    if (blurY > kUnchanged)
        animator->setProperty(VxTextAnimBlurVertical, CVxVariant(blurY));
    return animator;
}

} // namespace

void BuildCharAnimationAnimators(const CVxStoryboardCharAnimationDesc& desc, SVxTextTrackState& trackState,
    CVxExpressionVarCtx* expressionVariables, const CVxString& timingList, SVxTextTrackContext& textContext)
{
    CVxTextLayout* layout = textContext.layout();
    // On this return the track keeps the animator list it had.
    if (!layout || !trackState.textDesc || !trackState.textDesc->charAnimation)
        return;
    const CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner = CreateTextTrackPositioner(
        *trackState.textDesc, kVxStoryboardLayoutFontSize, textContext.textBox, textContext.renderScale);
    // The positioner is declared first and so outlives the context, which is handed a reference to
    // it.
    CVxCharAnimationContext context(textContext, trackState, expressionVariables, timingList, *positioner);
    CVxRefPtr<CVxTextAnimatorList> list(new CVxTextAnimatorList(VxCharAnimationList));
    const SVxTextGlyphIndex& index = layout->getGlyphIndex();
    for (std::int32_t line = 0; line < layout->lineCount(); ++line) {
        for (std::int32_t glyph = 0; glyph < layout->glyphCount(line); ++glyph) {
            const SVxGlyphKey key { line, glyph };
            // The selector range counts by the layout's glyphNumber, so the line and glyph pair
            // has to be translated; a glyph without an entry is logged and left out.
            const SVxTextGlyphEntry* entry = index.find(key);
            if (!entry) {
                CVxMessageLogger().info() << "Line index = " << line << "glyph index in line = " << glyph
                                          << "can't be found in text layout.";
                continue;
            }
            CVxTransform transform;
            float opacity = 1;
            context.EvaluateTransform(key, desc, transform, opacity);
            float blurX = 0;
            float blurY = 0;
            context.EvaluateBlur(key, desc, blurX, blurY);
            list->append(glyphAnimator(entry->glyphNumber, transform, opacity, blurX, blurY));
        }
    }
    trackState.animatorList = list->animators().empty() ? nullptr : list;
}
