#pragma once

// What both forms of the "compoundCaption" element write and read alike, from and into the
// timeline's and a track's wrappers.

#include "CTNCompoundCaptionLook.h"
#include "CVxPointF.h"
#include "CVxXmlStreamWriter.h"
#include "SVxColor.h"
#include "TNElementValues_p.h"
#include "TNItemTransformElement_p.h"

#include <QString>

#include <cstdint>

struct SCompoundCaptionValues {
    QString displayName;
    std::int64_t inPoint = 0;
    std::int64_t duration = 0;
    CVxPointF anchor;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    CVxPointF translation;
    // A whole number for the timeline's, the float form for a track's.
    QString zValue;
    QString packageId;
    float opacity = 1.0f;
    bool clipAffinity = false;
};

// The attributes from "displayName" to "clipAffinity".
void writeCompoundCaptionAttributes(CVxXmlStreamWriter& writer, const SCompoundCaptionValues& values);
// A "captionItem" for each of the caption's items.
void writeCompoundCaptionItems(CVxXmlStreamWriter& writer, const CTNCompoundCaptionLook& caption);
// One "captionItem"; an index the package does not have is refused by the model and changes
// nothing.
void applyCompoundCaptionItem(const CVxXmlStreamAttributes& attributes, CTNCompoundCaptionLook& caption);

template <typename Caption> SCompoundCaptionValues compoundCaptionValues(const Caption& caption, const QString& zValue)
{
    return { caption.displayName, caption.getInPoint(), caption.getDuration(), caption.getAnchorPoint(),
        caption.getScaleX(), caption.getScaleY(), caption.getRotationZ(), caption.getCaptionTranslation(), zValue,
        caption.getPackageId(), caption.getOpacity(), caption.isClipAffinityEnabled() };
}

// The attributes both forms apply alike, each only when present.
template <typename Caption>
void applyCompoundCaptionAttributes(const CVxXmlStreamAttributes& attributes, Caption& caption)
{
    if (hasAttribute(attributes, "displayName"))
        caption.displayName = textAttribute(attributes, "displayName");
    applyItemTransform(attributes, caption);
    if (hasAttribute(attributes, "opacity"))
        caption.setOpacity(numberAttribute(attributes, "opacity"));
    if (hasAttribute(attributes, "clipAffinity"))
        caption.setClipAffinityEnabled(flagAttribute(attributes, "clipAffinity"));
}
