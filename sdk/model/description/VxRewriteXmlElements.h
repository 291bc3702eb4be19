#pragma once

#include "CVxString.h"
#include "CVxXmlStreamAttributes.h"

#include <functional>
#include <map>

// Attribute name to new value; a null value drops the attribute.
using VxXmlAttributeReplacements = std::map<CVxString, CVxString>;
using VxXmlElementRule = std::function<void(
    const CVxStringRef& elementName, const CVxXmlStreamAttributes& attributes, VxXmlAttributeReplacements& out)>;

// What the comments of an animation description say: the comment " hasConstraint " marks a
// constrained animation, " hasKaraoke " a karaoke one, and any other comment names the karaoke mode
// (trimmed; the last wins). Only the outputs given are filled; each is cleared first.
struct SVxXmlCommentMarks {
    bool* hasConstraint = nullptr;
    bool* hasKaraoke = nullptr;
    CVxString* karaokeMode = nullptr;
};

// How a copy runs beyond its rule.
struct SVxXmlRewriteOptions {
    // The XML declaration and the document's end are written (a document's copy).
    bool writeDocument = false;
    SVxXmlCommentMarks comments;
    // Hears the name of every element closed.
    std::function<void(const CVxStringRef& elementName)> onEndElement;
};

// The text up to its first character that XML never holds (a NUL, most control characters, a lone
// surrogate): the stream reader would read on past it inside a name, and the writer write that name
// without it (so that "sou\0rce" became "source"). Every pass over package text reads this much and
// stops there as at a reading error.
CVxString VxReadableXmlText(const CVxString& text);
// The fragment's readable text inside one root element of its own, so that the stream reader takes
// several top-level elements; the reader tells that root apart by its name.
CVxString VxWrapXmlFragment(const CVxString& fragment);
bool VxIsXmlFragmentRoot(const CVxStringRef& name);

// Copies XML text token by token through the stream reader and writer, letting the rule replace
// attributes of each start element: attributes it does not name keep their order, replacements
// follow them. A fragment (isDocument false) may hold several top-level elements. Comments,
// processing instructions, document types and entity tokens are dropped; a reading error ends the
// copy with what was written, its open elements closed. Pure; any thread.
CVxString VxRewriteXmlElements(
    const CVxString& text, bool isDocument, const VxXmlElementRule& rule, const SVxXmlRewriteOptions& options);
CVxString VxRewriteXmlElements(const CVxString& text, bool isDocument, const VxXmlElementRule& rule,
    const std::function<void(const CVxStringRef& elementName)>& onEndElement = {});
