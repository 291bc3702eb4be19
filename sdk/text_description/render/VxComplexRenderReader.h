#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxStoryboardCaptionComplexRender.h"
#include "CVxString.h"

class CVxXmlStreamReader;

// Reading the "complexRender" element of caption descriptions, storyboard text tracks and caption
// spans. Unknown words and unparsable numbers give the defaults; nothing is logged. Any thread.

// The first top-level "complexRender" element of the text; other top-level elements are skipped
// whole. Null when there is none before the end or an XML error.
CVxRefPtr<CVxStoryboardCaptionComplexRender> ParseComplexRenderDescription(const CVxString& xml);
// With the reader on a "complexRender" start element: reads to its end element. An XML error inside
// ends the reading with the layers read so far.
CVxRefPtr<CVxStoryboardCaptionComplexRender> ParseComplexRenderElement(CVxXmlStreamReader& reader);
// The text of the first "complexRender" element of a longer text, up to its closing tag; a null
// string when either tag is missing.
CVxString ExtractComplexRenderXml(const CVxString& text);
