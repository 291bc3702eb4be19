#pragma once

#include "CVxString.h"
#include "CVxStringRef.h"
#include "CVxXmlStreamAttributes.h"
#include "CVxXmlStreamWriter.h"

#include <functional>
#include <initializer_list>

// Writing a description again token by token, with a caller choosing the attributes of each start
// element: the edits that follow a caption's duration or size rewrite whole descriptions this way.
// The XML declaration is written first; character data is copied; comments, processing
// instructions, document types and the old declaration are dropped. Pure; any thread.

// Writes the attributes of the start element just opened on writer.
using VxRewriteStartTag = std::function<void(
    const CVxStringRef& name, const CVxXmlStreamAttributes& attributes, CVxXmlStreamWriter& writer)>;
// Told of every end tag, after the element was closed.
using VxRewriteEndTag = std::function<void(const CVxStringRef& name)>;

// The rewritten description in out; false, out untouched, when the description is not well formed
// or its rewriting would not be, so that a caller never stores half a description. An empty description gives the
// declaration alone.
bool rewriteDescription(
    const CVxString& description, const VxRewriteStartTag& startTag, const VxRewriteEndTag& endTag, CVxString& out);

// Every attribute but those named.
void copyAttributesExcept(const CVxXmlStreamAttributes& attributes, std::initializer_list<CVxLatin1String> skipped,
    CVxXmlStreamWriter& writer);
