#pragma once

#include "CVxString.h"
#include "VxStringHash.h"
#include "VxUiLanguage.h"

#include <unordered_map>

class CVxJsonArray;
class CVxXmlStreamReader;

// A package's translation table: a source text to the text shown in the current language.
using VxTranslationMap = std::unordered_map<CVxString, CVxString>;

// Both readers empty the map first and then take the entries in file order. An entry for
// `language` adds its "originalText" with its "targetText"; an entry for another language adds its
// "originalText" with its "defaultText"; either only when both texts are non-empty and the source
// text is not in the map yet, so the first usable entry for a text wins. Any thread.

// From a JSON "translation" array of objects.
void readJsonTranslations(
    const CVxJsonArray& entries, VxTranslationMap& translations, const CVxString& language = VxUiLanguage());
// From the "entry" children of a "translation" element, the reader standing on its start tag; other
// children are skipped whole. Leaves the reader on the end tag.
void readXmlTranslations(
    CVxXmlStreamReader& reader, VxTranslationMap& translations, const CVxString& language = VxUiLanguage());

// The translation of text, or text itself when the map has none.
CVxString translatedText(const VxTranslationMap& translations, const CVxString& text);
