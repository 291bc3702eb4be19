#pragma once

#include "CVxString.h"

class CVxXmlStreamWriter;

// Streaming edits of caption descriptions and of the fragments that caption packages give: one
// reading pass each, no document tree. Text that cannot be read keeps what was copied before the
// error, its open elements closed. Pure; any thread.

// The named attribute of the fragment's last "charAnimationDesc" element; empty without one.
CVxString VxReadCharAnimationDescAttribute(const CVxString& fragment, const char* attribute);

// Copies the fragment's first top-level element (start and end tags with their attributes, and
// character data) into writer; nothing else.
void VxCopyXmlFragment(CVxXmlStreamWriter& writer, const CVxString& fragment);

// The description written again with every elementName element dropped and the fragment put in the
// place of the first, or as the last child of the first "textTrack" when there was none. An empty
// fragment removes them all. Comments are dropped; the declaration is written when writeDocument.
CVxString VxReplaceDescriptionElement(
    const CVxString& description, const char* elementName, const CVxString& fragment, bool writeDocument);
inline CVxString VxReplaceComplexRender(const CVxString& description, const CVxString& fragment, bool writeDocument)
{
    return VxReplaceDescriptionElement(description, "complexRender", fragment, writeDocument);
}
inline CVxString VxReplaceSpanList(const CVxString& description, const CVxString& fragment, bool writeDocument)
{
    return VxReplaceDescriptionElement(description, "spanList", fragment, writeDocument);
}

// The fragment's "track" elements with all they hold, and the rest (comments included).
void VxSplitTrackElements(const CVxString& fragment, CVxString& trackPart, CVxString& rest);
