#pragma once

// Character classes and name tests of XML 1.0 (Appendix B) and Namespaces in XML. The tables cover
// the Basic Multilingual Plane only, as the appendix does. No state, no side effects.

#include "CVxString.h"
#include "CVxStringRef.h"

// Char of XML 1.0: a code point a document may hold at all (surrogate code points never are).
constexpr bool VxXmlIsChar(unsigned codePoint)
{
    return codePoint >= 0x20 ? (codePoint <= 0xD7FF || (codePoint >= 0xE000 && codePoint <= 0xFFFD)
               || (codePoint >= 0x10000 && codePoint <= 0x10FFFF))
                             : codePoint == 0x9 || codePoint == 0xA || codePoint == 0xD;
}
// Letter of Appendix B: BaseChar or Ideographic.
bool VxXmlIsLetter(unsigned short ch);
// NameChar of Appendix B: Letter, Digit, ".", "-", "_", ":", CombiningChar or Extender.
bool VxXmlIsNameChar(unsigned short ch);

// EncName: an ASCII letter, then ASCII letters, digits, ".", "_" and "-".
bool VxXmlIsEncName(const CVxString& name);
// NCName: a Letter or "_", then NameChars other than ":".
bool VxXmlIsNCName(const CVxStringRef& name);
// Every character a PubidChar; the empty text is a valid public id.
bool VxXmlIsPublicId(const CVxString& id);
