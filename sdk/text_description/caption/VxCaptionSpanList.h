#pragma once

#include "CVxString.h"
#include "SVxTextTrackDesc.h"

#include <cstdint>
#include <vector>

class CVxXmlStreamReader;

// The "spanList" element of caption descriptions: one empty "span" per style span, with the
// attributes "type", "start", "end" and the type's value attribute, or for a complexRender span a
// "complexRender" child. Codes, words and value attributes of the span types:
//   0 "fontSizeRatio" float          5 "weight" integer 100-900   10 "outlineOpacity" text
//   1 "color" colour                 6 "italic" bool              11 "shadowOpacity" text
//   2 "outlineColor" colour          7 "underline" bool           12 "normalText" "outlineWidth" float
//   3 "outlineWidth" float, halved   8 "opacity" text             13 "complexRender" (a child)
//   4 "fontFamily" text              9 "bodyOpacity" text
// Nothing here keeps state; any thread.

// The word of a code; empty for other codes.
CVxString captionSpanTypeName(int type);
// The code of a word; -1 for a word that is not known.
int captionSpanTypeFromName(const CVxString& word);
// The attribute that carries the code's value; empty outside 0 to 13.
CVxString captionSpanValueAttribute(int type);

// Appends the spans of the first "spanList" element of the description. The complex renders of
// complexRender spans are prepared for fontHeight (scaled when designed at another height, solid
// body-and-outline layers split).
void readCaptionSpanList(const CVxString& description, float fontHeight, std::vector<SVxCaptionTextSpan>& spans);
// With the reader just past a "spanList" start tag: appends the spans up to the list's end tag or
// the end of the input. A complexRender span without a readable "complexRender" child is dropped
// with the message "Create complex reader error!"; the spans after it are kept.
void readCaptionSpans(CVxXmlStreamReader& reader, float fontHeight, std::vector<SVxCaptionTextSpan>& spans);
// With the reader on a start element: the first "complexRender" element inside it, as XML text,
// read up to the element's end. Empty when the element ends without one; the reader then stands
// on the element's end tag.
CVxString captureComplexRenderElement(CVxXmlStreamReader& reader);
