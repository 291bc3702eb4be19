#pragma once

// CVxString and CVxLatin1String texts as the stored strings and keys of a JSON block.

#include "CVxString.h"
#include "VxJsonLayout_p.h"

namespace VxJson {

// Whether `text` is stored as Latin-1: short enough and no unit above 255.
bool storesAsLatin1(const CVxString& text);
// Writes `text` in its stored form, zero-filled to a multiple of 4 bytes.
void writeStoredString(char* at, const CVxString& text, bool latin1);
CVxString readStoredString(const SUnits& units);

inline SUnits unitsOf(const CVxString& text)
{
    return { reinterpret_cast<const char*>(text.unicode()), text.size(), false };
}
inline SUnits unitsOf(CVxLatin1String text)
{
    return { text.data(), text.size(), true };
}

} // namespace VxJson
