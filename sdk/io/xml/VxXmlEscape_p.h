#pragma once

// Text as the XML writer puts it into a document. Every character that XML 1.0 forbids (C0 controls
// other than tab, line feed and carriage return, lone surrogates, U+FFFE and U+FFFF) is dropped, so
// that the reader accepts whatever the writer wrote. No state, no side effects.

#include "CVxString.h"

enum class EVxXmlEscape {
    None, // names and comments: nothing is escaped
    CharacterData, // "<", ">", "&", the double quote and carriage return as references
    AttributeValue, // as character data, and line feed and tab as references too, so they survive
                    // the reader's attribute-value normalisation
};

// The most bytes or units one unit of input becomes ("&quot;").
constexpr int kVxXmlEscapeGrowth = 6;

// Escape `count` units into `out`, which has room for kVxXmlEscapeGrowth times as many, and return
// the end of what was written. A high surrogate that ends the units is dropped as a lone one would
// be, so callers that cut a text into pieces do not cut between the units of a pair.
char* VxXmlEscapeToUtf8(char* out, const unsigned short* units, int count, EVxXmlEscape how);
unsigned short* VxXmlEscapeToUtf16(unsigned short* out, const unsigned short* units, int count, EVxXmlEscape how);

// Comment text that the reader accepts: forbidden characters dropped, a blank put between two dashes
// and after a final dash, which would otherwise end the comment or make it malformed.
CVxString VxXmlCommentText(const CVxString& text);
