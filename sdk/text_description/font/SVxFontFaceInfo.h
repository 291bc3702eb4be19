#pragma once

#include "CVxString.h"

#include <cstdint>
#include <unordered_map>

// What a font file tells about one face without the font being loaded: its names and three style
// hints. Plain value.
struct SVxFontFaceInfo {
    CVxString familyName; // the first non-empty name ID 1
    CVxString styleName; // the first non-empty name ID 2 ("Bold", "Italic", ...)
    CVxString typographicFamilyName; // name ID 16
    CVxString postScriptName; // name ID 6
    // Every name of the three kinds by language key (Macintosh numbering; 0 for English and for
    // names without a language); filled only when all names are collected. The first name met for
    // a key stays.
    std::unordered_map<std::int32_t, CVxString> familyNames;
    std::unordered_map<std::int32_t, CVxString> typographicFamilyNames;
    std::unordered_map<std::int32_t, CVxString> postScriptNames;
    std::uint16_t macStyle = 0; // from 'head'; 0 without the table
    std::uint16_t weightClass = 0; // usWeightClass of 'OS/2'; 0 without the table
    std::uint8_t panoseWeight = 0; // the PANOSE weight byte of 'OS/2'; 0 without the table
};
