/*
 * Turns the warp element of an XML description into control points of one warp type. The document
 * reader looks for that element and hands over to the element reader, which parses one point per
 * controlPoint element. A single point object is reused throughout, so some values carry over from
 * one element to the next. A badly formed triple costs either its point or the rest of the file,
 * depending on how it is malformed.
 */
#include "VxReadWarpDescription.h"

#include "CVxMessageLogger.h"
#include "CVxStringList.h"
#include "CVxXmlStreamReader.h"
#include "VxWarpTypeNames.h"

namespace {

enum class ETripleRead { Read, Malformed, Unbracketed };

// "(x,y,z)": the text from the first "(" to the next ")", three comma-separated numbers.
ETripleRead readWarpTriple(const CVxStringRef& text, float out[3])
{
    // Text around the parentheses is ignored. "(1,2)" is Malformed for having two parts, and
    // "1,2,3" is Unbracketed.
    const int open = text.indexOf(CVxChar('('));
    const int close = open < 0 ? -1 : text.indexOf(CVxChar(')'), open + 1);
    if (close < 0)
        return ETripleRead::Unbracketed;
    const CVxStringList parts = text.mid(open + 1, close - open - 1).toString().split(CVxChar(','));
    if (parts.size() != 3)
        return ETripleRead::Malformed;
    for (int i = 0; i < 3; ++i)
        out[i] = parts.at(i).toFloat();
    return ETripleRead::Read;
}

// An unknown name yields VxWarpOpNone, which then also replaces the op carried over from the
// previous point.
std::int32_t warpOpFromName(const CVxStringRef& name)
{
    if (name == CVxLatin1String("distortion"))
        return VxWarpOpDistortion;
    if (name == CVxLatin1String("zoom"))
        return VxWarpOpZoom;
    return VxWarpOpNone;
}

// Reads the point's attributes; false when reading must stop (a triple without parentheses).
bool readWarpControlPoint(const CVxXmlStreamAttributes& attributes, SVxWarpControlPoint* point, bool* wellFormed)
{
    if (attributes.hasAttribute(CVxLatin1String("id")))
        point->id = attributes.value(CVxLatin1String("id")).toInt();
    if (attributes.hasAttribute(CVxLatin1String("op")))
        point->op = warpOpFromName(attributes.value(CVxLatin1String("op")));
    CVxStringRef ellipse = attributes.value(CVxLatin1String("ellipse"));
    if (ellipse.isNull())
        ellipse = attributes.value(CVxLatin1String("eclipse"));
    const struct {
        CVxStringRef text;
        float* field;
        const char* message;
    } triples[] = {
        { attributes.value(CVxLatin1String("bias")), point->bias, "Invalid control point!" },
        { attributes.value(CVxLatin1String("trans")), point->trans, "Invalid trans vector!" },
        { ellipse, point->ellipse, "Invalid ellipse param!" },
    };
    *wellFormed = true;
    // Stops at the first bad triple, leaving later ones unread. A wrong number count is logged and
    // drops just this point; missing parentheses drop it and end the reading, though points stored
    // earlier stay.
    for (const auto& triple : triples) {
        if (triple.text.isNull())
            continue;
        switch (readWarpTriple(triple.text, triple.field)) {
        case ETripleRead::Read:
            break;
        case ETripleRead::Malformed:
            CVxMessageLogger().error("%s", triple.message);
            *wellFormed = false;
            return true;
        case ETripleRead::Unbracketed:
            *wellFormed = false;
            return false;
        }
    }
    return true;
}

} // namespace

// The reader must already stand on the warp start element, otherwise the result is empty. It is
// also empty when the element names another type; an element without a type is accepted for any
// warpType.
void ReadWarpDescription(CVxXmlStreamReader& reader, std::int32_t warpType, SVxWarpDescription* out)
{
    out->points.clear();
    out->landmarksType = 0;
    if (reader.tokenType() != CVxXmlStreamReader::StartElement || !(reader.name() == CVxLatin1String("warp")))
        return;
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxStringRef type = attributes.value(CVxLatin1String("type"));
    if (!type.isNull() && warpTypeFromName(type.toString()) != warpType)
        return;
    const CVxStringRef layout = attributes.value(CVxLatin1String("landmarksType"));
    out->landmarksType = layout.isNull() || layout == CVxLatin1String("106") ? VxLandmarks106 : 0;

    // The id and op of a point without them are those of the point before.
    SVxWarpControlPoint point;
    point.warpType = warpType;
    reader.readNext();
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.tokenType();
        if (token == CVxXmlStreamReader::EndElement && reader.name() == CVxLatin1String("warp"))
            return;
        if (token == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String("controlPoint")) {
            // Triples are cleared so that an absent attribute means zeros instead of the previous
            // values. Id and op are not, and even a dropped point passes its own on to the next.
            for (float* triple : { point.bias, point.trans, point.ellipse })
                triple[0] = triple[1] = triple[2] = 0;
            bool wellFormed = false;
            const bool goOn = readWarpControlPoint(reader.attributes(), &point, &wellFormed);
            // Points beyond the maximum are dropped silently while reading continues to the
            // closing warp tag.
            if (wellFormed && out->points.size() < kVxMaxWarpControlPoints)
                out->points.push_back(point);
            if (!goOn)
                return;
        }
        reader.readNext();
    }
}

void ReadWarpDescriptionDocument(CVxXmlStreamReader& reader, std::int32_t warpType, SVxWarpDescription* out)
{
    *out = SVxWarpDescription();
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("warp")) {
            ReadWarpDescription(reader, warpType, out);
            return;
        }
        // Skips the element with all its children, so a warp nested inside another element is not
        // found.
        reader.skipCurrentElement();
    }
}
