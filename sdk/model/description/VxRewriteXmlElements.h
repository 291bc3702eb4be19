#pragma once

#include "CVxString.h"
#include "CVxXmlStreamAttributes.h"

#include <functional>
#include <map>

// Attribute name to new value; a null value drops the attribute.
using VxXmlAttributeReplacements = std::map<CVxString, CVxString>;
using VxXmlElementRule = std::function<void(
    const CVxStringRef& elementName, const CVxXmlStreamAttributes& attributes, VxXmlAttributeReplacements& out)>;

// Copies XML text token by token through the stream reader and writer, letting the rule replace
// attributes of each start element: attributes it does not name keep their order, replacements
// follow them. A fragment (isDocument false) may hold several top-level elements. Comments,
// processing instructions, document types and entity tokens are dropped; a reading error ends the
// copy with what was written, its open elements closed. Pure; any thread.
// onEndElement, when given, hears the name of every element closed.
CVxString VxRewriteXmlElements(const CVxString& text, bool isDocument, const VxXmlElementRule& rule,
    const std::function<void(const CVxStringRef& elementName)>& onEndElement = {});
