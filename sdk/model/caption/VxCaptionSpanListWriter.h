#pragma once

#include "CVxString.h"
#include "CVxVariant.h"
#include "SVxTextTrackDesc.h"

#include <functional>
#include <map>
#include <vector>

// The span list of caption descriptions written from span entries, and the complex renders it
// carries collected by their internal keys ("SDK:internalComplexRender" and the render's number in
// document order, the values the span reader gives complexRender spans). Pure; any thread.

using VxComplexRenderMap = std::map<CVxString, CVxString>;

// The span type codes (VxCaptionSpanList.h) that the writer and the captions treat apart.
constexpr int kVxOutlineWidthSpan = 3;
constexpr int kVxComplexRenderSpan = 13;

// The prefix of internal complex render keys.
const CVxString& VxInternalComplexRenderPrefix();

// A span value as description text: booleans "1" or "0", integers in decimal, numbers with six
// significant digits, colours as four such numbers; empty for other values.
CVxString VxSpanValueText(const CVxVariant& value);

// A "spanList" element with one "span" per entry; empty without entries. A complexRender span holds
// the description renderOf gives its value (nothing when empty); an outline width is written whole,
// as the span reader halves it.
CVxString VxWriteSpanListFragment(
    const std::vector<SVxCaptionTextSpan>& spans, const std::function<CVxString(const CVxString& value)>& renderOf);

// Adds the complex renders of the description's span list under their internal keys; a key already
// present keeps its description.
void VxCollectComplexRenders(const CVxString& description, VxComplexRenderMap& map);
