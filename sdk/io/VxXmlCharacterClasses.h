#pragma once

// Character classes and name tests of XML 1.0 (Appendix B) and Namespaces in XML. The tables cover
// the Basic Multilingual Plane only, as the appendix does. No state, no side effects.

#include "CVxString.h"
#include "CVxStringRef.h"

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
