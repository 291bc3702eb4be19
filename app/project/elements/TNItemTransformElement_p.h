/*
 * Moves the placement attributes of an element onto a caption through its setters, as a template
 * so that unrelated caption classes can share it.
 */
#pragma once

// The placement attributes both caption kinds read alike; an attribute left out keeps its value.

#include "CVxPointF.h"
#include "TNElementValues_p.h"

template <typename Caption>
void applyItemTransform(const CVxXmlStreamAttributes& attributes, Caption& caption)
{
    // One variable serves both points: a setter runs only after pointAttribute has filled it, so
    // the anchor cannot slip into the translation.
    CVxPointF point;
    if (pointAttribute(attributes, "anchorX", "anchorY", &point))
        caption.setAnchorPoint(point);
    if (hasAttribute(attributes, "scaleX"))
        caption.setScaleX(numberAttribute(attributes, "scaleX"));
    if (hasAttribute(attributes, "scaleY"))
        caption.setScaleY(numberAttribute(attributes, "scaleY"));
    if (hasAttribute(attributes, "rotation"))
        caption.setRotationZ(numberAttribute(attributes, "rotation"));
    if (pointAttribute(attributes, "translationX", "translationY", &point))
        caption.setCaptionTranslation(point);
    if (hasAttribute(attributes, "zValue"))
        caption.setZValue(integerAttribute(attributes, "zValue"));
}
