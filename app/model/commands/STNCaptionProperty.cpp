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
    caption.applyCaptionRenderer(property.rendererId);
    caption.applyCaptionContext(property.contextId);
    caption.setTextColor(property.textColor);
    caption.setFontFamily(property.fontFamily);
    caption.setDrawOutline(property.drawOutline);
    caption.setOutlineWidth(property.outlineWidth);
    caption.setOutlineColor(property.outlineColor);
    caption.setBackgroundColor(property.backgroundColor);
    caption.setBackgroundRadius(property.backgroundRadius);
    caption.setBold(property.bold);
    caption.setItalic(property.italic);
    caption.setUnderline(property.underline);
    if (!caption.hasKeyframes("Caption RotZ"))
        caption.setRotationZ(property.rotation);
    if (!caption.hasKeyframes("Caption ScaleX")) {
        caption.setScaleX(property.scaleX);
        caption.setScaleY(property.scaleY);
    }
    if (!caption.hasKeyframes("Caption TransX"))
        caption.setCaptionTranslation(property.translation);
    if (!caption.hasKeyframes("Track Opacity"))
        caption.setOpacity(property.opacity);
    caption.setLetterSpacingType(property.letterSpacingType);
    caption.setLetterSpacing(property.letterSpacing);
    caption.setLineSpacing(property.lineSpacing);
    caption.setTextAlignment(property.textAlignment);
    caption.setVerticalLayout(property.verticalLayout);
}
