#include "VxStartTag.h"

#include "CVxXmlStreamReader.h"
#include "VxXmlCharacterClasses.h"

namespace {

// The index of the ">" that closes the tag whose text goes on at from, or -1.
int closingBracket(const CVxString& document, int from)
{
    unsigned short quote = 0;
    for (int i = from; i < document.size(); ++i) {
        const unsigned short ch = document.at(i).unicode();
        if (quote) {
            if (ch == quote)
                quote = 0;
            continue;
        }
        if (ch == '"' || ch == '\'')
            quote = ch;
        else if (ch == '>')
            return i;
        else if (ch == '<')
            return -1;
    }
    return -1;
}

} // namespace

SVxStartTagPlace VxFindStartTag(const CVxString& document, const CVxString& tagName)
{
    if (tagName.isEmpty())
        return {};
    const CVxString needle = CVxString(CVxChar('<')) + tagName;
    for (int start = document.indexOf(needle); start >= 0; start = document.indexOf(needle, start + 1)) {
        const int nameEnd = start + needle.size();
        if (nameEnd < document.size() && VxXmlIsNameChar(document.at(nameEnd).unicode()))
            continue;
        const int end = closingBracket(document, nameEnd);
        if (end < 0)
            return {};
        return { start, end + 1 - start };
    }
    return {};
}

CVxString VxExtractStartTag(const CVxString& document, const CVxString& tagName)
{
    const SVxStartTagPlace place = VxFindStartTag(document, tagName);
    return place.start < 0 ? CVxString() : document.mid(place.start, place.length);
}

std::unordered_map<CVxString, CVxString> VxReadStartTagAttributes(
    const CVxString& tagText, const std::unordered_set<CVxString>& wantedNames)
{
    std::unordered_map<CVxString, CVxString> found;
    CVxXmlStreamReader reader(tagText);
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        if (token == CVxXmlStreamReader::Invalid)
            break;
        if (token != CVxXmlStreamReader::StartElement)
            continue;
        const CVxXmlStreamAttributes attributes = reader.attributes();
        for (int i = 0; i < attributes.size(); ++i) {
            CVxString name = attributes.at(i).name().toString();
            if (wantedNames.count(name))
                found.emplace(std::move(name), attributes.at(i).value().toString());
        }
        break;
    }
    return found;
}
