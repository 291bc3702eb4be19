#pragma once

#include "CVxString.h"
#include "VxStringHash.h"

#include <unordered_map>
#include <unordered_set>

// Reading a few attributes of one element of an XML document without parsing the whole document:
// the element's start tag is cut out as text and only that tag is read.

// The first start tag of the element tagName, from its "<" to the ">" that closes it, or a null
// string. The match is by text, with letter case counting, so an occurrence in a comment counts
// too; a longer name that begins with tagName does not. A ">" inside a quoted attribute value does
// not close the tag, and a tag that meets another "<" or the end of the document before its ">"
// gives a null string.
CVxString VxExtractStartTag(const CVxString& document, const CVxString& tagName);

// Where VxExtractStartTag finds its tag: the index of the "<" and the length up to the closing ">";
// start -1 and length 0 when it finds none.
struct SVxStartTagPlace {
    int start = -1;
    int length = 0;
};
SVxStartTagPlace VxFindStartTag(const CVxString& document, const CVxString& tagName);

// The attributes of the first start element in tagText whose local names are in wantedNames, name
// to value; of a name given twice the first value counts. Reader errors only end the reading, so
// a start tag without its end tag is enough.
std::unordered_map<CVxString, CVxString> VxReadStartTagAttributes(
    const CVxString& tagText, const std::unordered_set<CVxString>& wantedNames);
