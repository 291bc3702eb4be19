#pragma once

// The token stream of an XML reader written as one line, for tables of documents in the tests:
// "SD" start of document, "<name a=v>" start tag with its attributes (a default one marked "*"),
// "</name>", "C(text)", "!(comment)", "?(target|data)", "DTD", "&name", "ED" end of document, and
// "ERROR <kind> <message>" for an error, after which nothing more is read.

#include "CVxXmlStreamReader.h"

#include <string>

std::string VxXmlTokenStream(CVxXmlStreamReader& reader);
std::string VxXmlCurrentToken(const CVxXmlStreamReader& reader);
