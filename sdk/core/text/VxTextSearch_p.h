#pragma once

// The searches and prefix tests of CVxString and CVxStringRef over plain unit ranges, with their
// rules for positions, null and empty text. Internal.

#include "CVxChar.h"
#include "CVxLatin1String.h"
#include "CVxVarLengthArray.h"
#include "VxNamespace.h"

class CVxString;
class CVxStringRef;

namespace VxTextSearch {

// The units of a string or slice as the searches see them.
struct Span {
    const CVxChar* units;
    int size;
    bool isNull;
};
Span spanOf(const CVxString& string);
// A slice is clamped to its string; one without a string, or of a null string, is null and empty.
Span spanOf(const CVxStringRef& slice);

// A Latin-1 or UTF-8 needle as UTF-16: 256 units on the stack, one heap buffer beyond.
using NeedleBuffer = CVxVarLengthArray<CVxChar, 256>;

// A negative from counts from the end. The unit searches clamp what is still negative to 0; the text
// searches fail on it.
int indexOfUnit(Span haystack, int from, CVxChar ch, Vx::CaseSensitivity cs);
int lastIndexOfUnit(Span haystack, int from, CVxChar ch, Vx::CaseSensitivity cs);
int indexOf(Span haystack, int from, Span needle, Vx::CaseSensitivity cs);
int lastIndexOf(Span haystack, int from, Span needle, Vx::CaseSensitivity cs);
// Latin-1 needles are widened first; a haystack shorter than the needle gives -1 at once.
int indexOfLatin1(Span haystack, int from, CVxLatin1String needle, Vx::CaseSensitivity cs);
int lastIndexOfLatin1(Span haystack, int from, CVxLatin1String needle, Vx::CaseSensitivity cs);
// Overlapping occurrences count; an empty needle occurs size + 1 times.
int count(Span haystack, Span needle, Vx::CaseSensitivity cs);

enum class Edge { Start, End };
// Whether the text starts (ends) with the needle; a null needle counts as empty, except that a
// null text starts only with a null needle.
bool hasAtEdge(Span text, Span needle, Edge edge, Vx::CaseSensitivity cs);
bool hasUnitAtEdge(Span text, CVxChar ch, Edge edge, Vx::CaseSensitivity cs);
bool hasLatin1AtEdge(Span text, CVxLatin1String needle, Edge edge, Vx::CaseSensitivity cs);

} // namespace VxTextSearch
