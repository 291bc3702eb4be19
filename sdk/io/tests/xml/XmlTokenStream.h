#pragma once

// The token stream of an XML reader written as one line, for tables of documents in the tests:
// "SD" start of document, "<name a=v>" start tag with its attributes (a default one marked "*"),
// "</name>", "C(text)", "!(comment)", "?(target|data)", "DTD", "&name", "ED" end of document, and
// "ERROR <kind> <message>" for an error, after which nothing more is read.

#include "CVxXmlStreamReader.h"

#include <string>

std::string VxXmlTokenStream(CVxXmlStreamReader& reader);
std::string VxXmlCurrentToken(const CVxXmlStreamReader& reader);
// The token stream of a reader over the bytes of `document`.
std::string VxXmlTokenStream(const std::string& document);

struct SVxXmlDocumentCase {
    const char* document;
    const char* tokens;
};
// Checks the token stream of each document of a table.
void VxExpectXmlTokenStreams(const SVxXmlDocumentCase* begin, const SVxXmlDocumentCase* end);
