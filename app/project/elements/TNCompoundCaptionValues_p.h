#pragma once

// What both forms of the "compoundCaption" element write: the timeline's from its wrapper, a
// track's from its SDK compound caption.

#include "CVxPointF.h"
#include "CVxXmlStreamWriter.h"
#include "SVxColor.h"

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
// One "captionItem".
void writeCompoundCaptionItem(
    CVxXmlStreamWriter& writer, int index, const QString& text, const QString& font, const SVxColor& color);
