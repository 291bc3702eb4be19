#pragma once

#include "CVxPointF.h"
#include "SVxColor.h"

#include <QString>

class CTNTimelineCaption;

// The style and transform of a caption that an apply-to-all edit spreads to the other captions
// bound to the same clip.
struct STNCaptionProperty {
    QString rendererId;
    QString contextId;
    SVxColor textColor;
    SVxColor backgroundColor;
    SVxColor outlineColor;
    QString fontFamily;
    float backgroundRadius = 0.0f;
    bool drawOutline = false;
    float outlineWidth = 0.0f;
    float opacity = 1.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    CVxPointF translation;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int textAlignment = 0;
    bool verticalLayout = false;
    float letterSpacing = 0.0f;
    float lineSpacing = 0.0f;
    int letterSpacingType = 0;
};

STNCaptionProperty captionPropertyOf(const CTNTimelineCaption& caption);
// Packages first (a refusal is passed over), then the look; a transform value whose parameter has
// keyframes on the caption stays as the keyframes make it.
void applyCaptionProperty(CTNTimelineCaption& caption, const STNCaptionProperty& property);
