#pragma once

#include "CVxStoryboardParamSet.h"
#include "CVxXmlStreamReader.h"

// The readers of an "effect" element and its "param", "animation" and "key" children. Each is
// called with the reader on its element's start tag and returns with the element read, the reader
// on its end tag. A bad element or value is logged as an error and skipped with its content; the
// surrounding description reads on. Texts and numbers are read the same in every locale.

// Fills set, which must be empty, from the element. The name override, when not empty, stands for
// the "name" attribute; the end element name, when not empty, is the tag that ends the element
// ("effect" otherwise). An unknown name leaves the set empty, and the caller drops it.
void ParseStoryboardEffectElement(CVxStoryboardParamSet* set, CVxXmlStreamReader& reader, double ownerDuration,
    const CVxString& nameOverride = CVxString(), const CVxString& endElementName = CVxString());

void ParseStoryboardParamElement(CVxStoryboardParamSet* set, CVxXmlStreamReader& reader);
void ParseStoryboardAnimationElement(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader);
void ParseStoryboardFloatKey(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader);
void ParseStoryboardStringKey(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader);
void ParseStoryboardArbitraryKey(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader);
