#include "VxTextTrackTag.h"

#include "CVxLatin1String.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "VxCaptionXml_p.h"
#include "VxStartTag.h"

#include <algorithm>

namespace {

using CAttributeList = std::vector<std::pair<CVxString, CVxString>>;

// One entry per name, at its first place, with its last value: a tag must not hold a name twice.
CAttributeList withUniqueNames(const CAttributeList& attributes)
{
    CAttributeList unique;
    for (const auto& attribute : attributes) {
        const auto same = std::find_if(unique.begin(), unique.end(),
            [&](const std::pair<CVxString, CVxString>& kept) { return kept.first == attribute.first; });
        if (same == unique.end())
            unique.push_back(attribute);
        else
            same->second = attribute.second;
    }
    return unique;
}

bool isSet(const CAttributeList& attributes, const CVxStringRef& name)
{
    return std::any_of(attributes.begin(), attributes.end(),
        [&](const std::pair<CVxString, CVxString>& attribute) { return attribute.first == name; });
}

bool namesReadBack(const CVxString& tag, const std::vector<CVxString>& names)
{
    CVxXmlStreamReader reader(tag);
    if (!VxReadToFirstStartElement(reader))
        return false;
    const CVxXmlStreamAttributes read = reader.attributes();
    if (read.size() != int(names.size()))
        return false;
    for (int i = 0; i < read.size(); ++i) {
        if (!(read.at(i).qualifiedName() == names[std::size_t(i)]))
            return false;
    }
    return true;
}

// The tag written again with the attributes set at its end; the tag itself when the reader finds no
// start element in it or its names do not survive the writing.
CVxString rewriteTag(const CVxString& tag, const CAttributeList& attributes)
{
    CVxXmlStreamReader reader(tag);
    if (!VxReadToFirstStartElement(reader))
        return tag;
    CVxString rewritten;
    CVxXmlStreamWriter writer(&rewritten);
    writer.writeStartElement(reader.qualifiedName().toString());
    std::vector<CVxString> names;
    const CVxXmlStreamAttributes old = reader.attributes();
    for (int i = 0; i < old.size(); ++i) {
        if (isSet(attributes, old.at(i).qualifiedName()))
            continue;
        names.push_back(old.at(i).qualifiedName().toString());
        writer.writeAttribute(names.back(), old.at(i).value().toString());
    }
    for (const auto& attribute : attributes) {
        names.push_back(attribute.first);
        writer.writeAttribute(attribute.first, attribute.second);
    }
    writer.writeEndElement();
    // The writer drops characters that XML forbids, which the reader lets through in names: such a
    // name would come out as another one, maybe as one the tag already holds.
    if (!namesReadBack(rewritten, names))
        return tag;
    // The writer closes the empty element; an opening tag stays an opening tag.
    if (!tag.endsWith(CVxLatin1String("/>"))) {
        rewritten.chop(2);
        rewritten += CVxChar('>');
    }
    return rewritten;
}

} // namespace

void splitTextTrackTag(const CVxString& description, CVxString& before, CVxString& tag, CVxString& after)
{
    const SVxStartTagPlace place = VxFindStartTag(description, CVxString::fromLatin1("textTrack"));
    if (place.start < 0) {
        before = description;
        tag = CVxString();
        after = CVxString();
        return;
    }
    before = description.left(place.start);
    tag = description.mid(place.start, place.length);
    after = description.mid(place.start + place.length);
}

CVxString setTextTrackAttributeList(const CVxString& description, const CAttributeList& attributes)
{
    if (attributes.empty())
        return description;
    CVxString before;
    CVxString tag;
    CVxString after;
    splitTextTrackTag(description, before, tag, after);
    if (tag.isEmpty())
        return description;
    return before + rewriteTag(tag, withUniqueNames(attributes)) + after;
}

CVxString setTextTrackAttribute(const CVxString& description, const CVxString& name, const CVxString& value)
{
    return setTextTrackAttributeList(description, { { name, value } });
}

CVxString setTextTrackAttributes(const CVxString& description, const std::map<CVxString, CVxString>& attributes)
{
    return setTextTrackAttributeList(description, CAttributeList(attributes.begin(), attributes.end()));
}

CVxString alignmentWord(int alignment)
{
    static const char* const kWords[] = { "left", "center", "right", "top", "bottom", "vcenter" };
    return CVxString::fromLatin1(alignment >= 1 && alignment <= 5 ? kWords[alignment] : kWords[0]);
}

CVxString letterSpacingTypeWord(bool absolute)
{
    return CVxString::fromLatin1(absolute ? "absolute" : "percentage");
}
