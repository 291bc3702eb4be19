#pragma once

#include "CVxGraphParamSet.h"
#include "CVxXmlStreamReader.h"

// Fills the set from an "effectNode" element: the template its "effectName" names, then its
// "param" and "animation" children, until the element's end tag. A missing or unknown name is
// logged and leaves the set without template (the caller drops the node); bad children are logged
// and skipped. The effect duration (milliseconds) bounds the interval wrap modes.
void ParseGraphEffectElement(CVxGraphParamSet* set, CVxXmlStreamReader& reader, double effectDuration);
