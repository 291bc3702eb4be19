/*
 * Takes a caption's look as a value record and writes such a record back, touching only what
 * differs from the caption's present state. The writer uses the reader for that comparison, so a
 * new field needs a line in both functions. Packages go first because they can change the single
 * properties, which are then compared and written one by one. Rotation, scale, translation and
 * opacity are left alone where the caption has keyframes for them.
 */
#include "STNCaptionProperty.h"

#include "CTNTimelineCaption.h"

STNCaptionProperty captionPropertyOf(const CTNTimelineCaption& caption)
{
    STNCaptionProperty property;
    property.rendererId = caption.getCaptionRendererId();
    property.contextId = caption.getCaptionContextId();
    property.textColor = caption.getTextColor();
    property.backgroundColor = caption.getBackgroundColor();
    property.outlineColor = caption.getOutlineColor();
    property.fontFamily = caption.getFontFamily();
    property.backgroundRadius = caption.getBackgroundRadius();
    property.drawOutline = caption.isDrawOutline();
    property.outlineWidth = caption.getOutlineWidth();
    property.opacity = caption.getOpacity();
    property.scaleX = caption.getScaleX();
    property.scaleY = caption.getScaleY();
    property.rotation = caption.getRotationZ();
    property.translation = caption.getCaptionTranslation();
    property.bold = caption.isBold();
    property.italic = caption.isItalic();
    property.underline = caption.isUnderline();
    property.textAlignment = caption.getTextAlignment();
    property.verticalLayout = caption.isVerticalLayout();
    property.letterSpacing = caption.getLetterSpacing();
    property.lineSpacing = caption.getLineSpacing();
    property.letterSpacingType = caption.getLetterSpacingType();
    return property;
}

void applyCaptionProperty(CTNTimelineCaption& caption, const STNCaptionProperty& property)
{
    // Each write makes the SDK rewrite the caption's description: what it holds already stays.
    STNCaptionProperty held = captionPropertyOf(caption);
    // One differing id applies both packages again, the renderer before the context. The second
    // reading is needed for the comparisons below: if record and caption both had outline width 4
    // and a package made it 8, the old reading would show 4 against 4 and the 8 would stay.
    if (property.rendererId != held.rendererId || property.contextId != held.contextId) {
        caption.applyCaptionRenderer(property.rendererId);
        caption.applyCaptionContext(property.contextId);
        // A package brings its own look.
        held = captionPropertyOf(caption);
    }
    if (!(property.textColor == held.textColor))
        caption.setTextColor(property.textColor);
    if (property.fontFamily != held.fontFamily)
        caption.setFontFamily(property.fontFamily);
    if (property.drawOutline != held.drawOutline)
        caption.setDrawOutline(property.drawOutline);
    // The numbers are compared exactly, so the smallest difference causes a write.
    if (property.outlineWidth != held.outlineWidth)
        caption.setOutlineWidth(property.outlineWidth);
    if (!(property.outlineColor == held.outlineColor))
        caption.setOutlineColor(property.outlineColor);
    if (!(property.backgroundColor == held.backgroundColor))
        caption.setBackgroundColor(property.backgroundColor);
    if (property.backgroundRadius != held.backgroundRadius)
        caption.setBackgroundRadius(property.backgroundRadius);
    if (property.bold != held.bold)
        caption.setBold(property.bold);
    if (property.italic != held.italic)
        caption.setItalic(property.italic);
    if (property.underline != held.underline)
        caption.setUnderline(property.underline);
    // The keyframes are asked for after the packages are applied, so the answer is the caption's
    // state at this point.
    if (!caption.hasKeyframes("Caption RotZ") && property.rotation != held.rotation)
        caption.setRotationZ(property.rotation);
    // The ScaleX keyframes decide for both axes, and a change of one axis writes both: from 1.0
    // and 1.0 to 1.0 and 1.5, both setters run.
    if (!caption.hasKeyframes("Caption ScaleX") && (property.scaleX != held.scaleX || property.scaleY != held.scaleY)) {
        caption.setScaleX(property.scaleX);
        caption.setScaleY(property.scaleY);
    }
    // As with the scale, the keyframes of the X parameter decide for the whole translation.
    if (!caption.hasKeyframes("Caption TransX")
        && (property.translation.x != held.translation.x || property.translation.y != held.translation.y))
        caption.setCaptionTranslation(property.translation);
    if (!caption.hasKeyframes("Track Opacity") && property.opacity != held.opacity)
        caption.setOpacity(property.opacity);
    // The spacing goes together: its type decides how the numbers read.
    if (property.letterSpacingType != held.letterSpacingType || property.letterSpacing != held.letterSpacing
        || property.lineSpacing != held.lineSpacing) {
        // The type is set before the two numbers, and all three are written even when only the
        // line spacing differs.
        caption.setLetterSpacingType(property.letterSpacingType);
        caption.setLetterSpacing(property.letterSpacing);
        caption.setLineSpacing(property.lineSpacing);
    }
    if (property.textAlignment != held.textAlignment)
        caption.setTextAlignment(property.textAlignment);
    if (property.verticalLayout != held.verticalLayout)
        caption.setVerticalLayout(property.verticalLayout);
}
