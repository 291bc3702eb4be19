#pragma once

#include <cstdint>

// The language key of a font name record: the Macintosh language numbering, which the Windows
// language IDs of the common languages are mapped onto; 0 for English and for unknown languages.
std::int32_t VxMacintoshLanguageKey(std::uint16_t languageId);
std::int32_t VxWindowsLanguageKey(std::uint16_t languageId);
