#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxTextLayoutSpanList.h"
#include "SVxTextTrackDesc.h"

#include <vector>

// The style spans of a caption description turned into the spans a layout is made with. Codes
// without a layout span, and spans whose value is missing, make none; a ratio within 0.0005 of 1
// changes nothing and makes none either. A negative start reads 0 and an end before the start
// covers one character. Pure; any thread.

// Null when no layout span comes out.
CVxRefPtr<CVxTextLayoutSpanList> buildCaptionSpanList(const std::vector<SVxCaptionTextSpan>& spans);
