// Reading the "fxParams" element into an effect's wrapper.
#include "TNFxParamsElement.h"

#include "CTNFilter.h"
#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxXmlStreamReader.h"
#include "TNElementValues_p.h"
#include "TNFxValueText_p.h"
#include "TNMaskShapes_p.h"
#include "TNNumberText_p.h"
#include "TNXmlText_p.h"

#include <QVarLengthArray>

#include <limits>
#include <vector>

namespace {

// Tells the effects whose shapes live in "Region Info" from those that are merely limited to a
// region. readMaskShapes uses it to choose the parameter for an empty key and to decide whether a
// keyframe also sets the plain value. A wrapper without an instance counts as having no mask of
// its own.
bool hasOwnMask(const CTNFilter& filter)
{
    const CVxAppFxInstance* instance = filter.getInstance();
    if (!instance)
        return false;
    const CVxByteArray name = instance->descriptor()->getName();
    return name == CVxByteArray("Shape Mask") || name == CVxByteArray("Mask Generator")
        || name == CVxByteArray("Positioner");
}

using Parts = QVarLengthArray<QStringView, 8>;

// A value out of the integer's range reads as 0, as Qt reads it.
int parseInt(QStringView text)
{
    // Parsed in 64 bits and tested before the cast: narrowing 4294967297 directly would typically
    // give 1, while here it gives 0.
    const std::int64_t value = parseInteger(text);
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max() ? int(value) : 0;
}

// The parts of text between commas, empty ones kept.
void splitParts(QStringView text, Parts* parts)
{
    parts->clear();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(',')) {
            parts->append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last comma is a part too, so there is at least one: an empty text gives
    // one empty part, and "1,,2" gives "1", "" and "2".
    parts->append(text.mid(start));
}

std::array<float, 3> positionOf(const Parts& members, int first)
{
    // Starts from zeros, so missing members stay 0: "0.5,0.25" gives 0.5, 0.25, 0. Members after
    // the third are ignored. Keyframes pass 1 as first to step over the time.
    std::array<float, 3> position {};
    for (int i = first; i < members.size() && i - first < 3; ++i)
        position[std::size_t(i - first)] = float(parseNumber(members[i]));
    return position;
}

void setPlainValue(CTNFilter& filter, int type, const char* name, QStringView value)
{
    switch (type) {
    case VxParamTypeBoolean:
        filter.setBoolVal(name, parseFlag(value));
        return;
    case VxParamTypeFloat:
        filter.setFloatVal(name, value.toFloat());
        return;
    case VxParamTypeInt:
        filter.setIntVal(name, value.toInt(nullptr, 10));
        return;
    case VxParamTypeString:
        filter.setStringVal(name, value.toString());
        return;
    case VxParamTypeColor:
        filter.setColorVal(name, parseColour(value));
        return;
    case VxParamTypeMenu:
        filter.setMenuVal(name, value.toInt(nullptr, 10));
        return;
    case VxParamTypePosition2D:
    case VxParamTypePosition3D: {
        Parts members;
        splitParts(value, &members);
        filter.setPositionVal(name, positionOf(members, 0));
        return;
    }
    default:
        return;
    }
}

// One list entry, its parentheses already taken off the first and last part.
void setKeyframe(CTNFilter& filter, int type, const char* name, const Parts& parts, bool escaped)
{
    // The first part is the time. readKeyframeList appends a part before each call, so this index
    // is valid even for an entry without commas.
    const std::int64_t time = parseInteger(parts[0]);
    const int count = parts.size();
    switch (type) {
    case VxParamTypeInt:
    case VxParamTypeFloat:
        // Two parts are time and value; six add the x and y of two control points. In
        // "40000,0.5,30000,0.5,50000,0.5" the value at 40000 is 0.5 and the points are (30000,
        // 0.5) and (50000, 0.5). An entry of another length is dropped whole.
        if (count != 6 && count != 2)
            return;
        if (type == VxParamTypeInt)
            filter.setIntValAtTime(name, parseInt(parts[1]), time);
        else
            filter.setFloatValAtTime(name, parseNumber(parts[1]), time);
        // The value is set before its control points, so they are given for a time at which the
        // keyframe has already been set.
        if (count == 6) {
            filter.setKeyFrameControlPoint(name, time, QPointF(parseNumber(parts[2]), parseNumber(parts[3])),
                QPointF(parseNumber(parts[4]), parseNumber(parts[5])));
        }
        return;
    case VxParamTypeBoolean:
        if (count == 2)
            filter.setBoolValAtTime(name, parts[1] != QLatin1String("false"), time);
        return;
    case VxParamTypeString:
        // The list was split before any unescaping, so an encoded comma or "--" stays inside its
        // text. A bare comma makes a third part, and the entry is passed over.
        if (count == 2)
            filter.setStringValAtTime(name, escaped ? unescapedKeyframeText(parts[1]) : parts[1].toString(), time);
        return;
    case VxParamTypeMenu:
        if (count == 2)
            filter.setMenuValAtTime(name, parseInt(parts[1]), time);
        return;
    case VxParamTypeColor:
        if (count == 2)
            filter.setColorValAtTime(name, parseColour(parts[1]), time);
        return;
    case VxParamTypePosition2D:
    case VxParamTypePosition3D:
        // One part for the time plus one for each coordinate of the type.
        if (count == 1 + positionSize(type))
            filter.setPositionValAtTime(name, positionOf(parts, 1), time);
        return;
    default:
        return;
    }
}

// Pieces end at each "--", left to right, and empty ones are dropped; their parts end at each ",".
// One pass over the list, as it holds thousands of numbers.
void readKeyframeList(CTNFilter& filter, int type, const char* name, QStringView list, bool escaped)
{
    // The parts are views into the list, not copies, so the list's text has to stay alive until
    // the last entry is set.
    Parts parts;
    qsizetype pieceStart = 0;
    qsizetype partStart = 0;
    // Closes the entry that ends before end. For "(0,1.5)--(40000,2)" the first call holds "(0"
    // and "1.5)", which become "0" and "1.5" before setKeyframe sees them.
    const auto endPiece = [&](qsizetype end) {
        if (end > pieceStart) {
            parts.append(list.mid(partStart, end - partStart));
            // The parentheses: the first character of the first part and the last of the last.
            if (!parts.first().isEmpty())
                parts.first() = parts.first().mid(1);
            // Tested again after the first part was cut, since an entry with a single part has the
            // same part at both ends: "(" is already empty by now.
            if (!parts.last().isEmpty())
                parts.last().chop(1);
            setKeyframe(filter, type, name, parts, escaped);
        }
        // Cleared for empty pieces as well, so that no part is carried into the next entry.
        parts.clear();
    };
    const qsizetype size = list.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = list[i];
        // Only a double dash separates entries; a single one is a minus sign, as in "(0,-1)".
        if (c == QLatin1Char('-') && i + 1 < size && list[i + 1] == QLatin1Char('-')) {
            endPiece(i);
            // Steps over the second dash, so that it cannot pair with a third one: in "---2" the
            // next piece begins with "-2".
            ++i;
            pieceStart = partStart = i + 1;
        } else if (c == QLatin1Char(',')) {
            parts.append(list.mid(partStart, i - partStart));
            partStart = i + 1;
        }
    }
    // The last entry has no "--" behind it, so it is closed here.
    endPiece(size);
}

void readMaskKeyframes(CVxXmlStreamReader& reader, CTNFilter& filter, const QString& key)
{
    while (reader.readNextStartElement()) {
        if (!isElement(reader, "fxParam")) {
            reader.skipCurrentElement();
            continue;
        }
        // The time is read first, because readMaskShapes moves the reader on to the children and
        // the attributes are then no longer those of this element.
        const std::int64_t keyTime = timeAttribute(reader.attributes(), "keyTime");
        readMaskShapes(reader, filter, key, keyTime);
    }
}

// The writer leaves out a plain value at its declared default, so reading the whole effect
// starts from those.
void setDeclaredDefault(CTNFilter& filter, const SVxAppFxParamInfo& param)
{
    const SVxEffectParamDef& def = param.definition;
    // A colour takes four members of this array, a position the first three.
    const float* vector = def.vectorDefault;
    switch (def.type) {
    case VxParamTypeBoolean:
        // Only the low byte counts as the flag: 0x101 gives true, 0x100 gives false.
        filter.setBoolVal(param.name, (def.booleanDefault & 0xff) != 0);
        return;
    case VxParamTypeFloat:
        filter.setFloatVal(param.name, def.floatDefault);
        return;
    case VxParamTypeInt:
        filter.setIntVal(param.name, def.intDefault);
        return;
    case VxParamTypeString:
        filter.setStringVal(param.name, def.defaultString.toQString());
        return;
    case VxParamTypeColor:
        filter.setColorVal(param.name, { vector[0], vector[1], vector[2], vector[3] });
        return;
    case VxParamTypeMenu:
        filter.setMenuVal(param.name, int(def.menuDefault));
        return;
    case VxParamTypePosition2D:
    case VxParamTypePosition3D:
        filter.setPositionVal(param.name, { vector[0], vector[1], vector[2] });
        return;
    // Types not listed, such as structured ones, have no default set here and keep their value.
    default:
        return;
    }
}

void readPlainParam(CVxXmlStreamReader& reader, CTNFilter& filter)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const int type = fxTypeOf(attributeText(attributes, "type"));
    const QString key = attributeText(attributes, "key").toString();
    if (type == VxParamTypeObject) {
        // -1 stands for the plain value, without a keyframe. readMaskShapes reads to this
        // element's end, so the skip below must not run as well: it would pass over what follows.
        readMaskShapes(reader, filter, key, -1);
        return;
    }
    // A parameter of unknown type changes nothing but is still skipped below. The Latin-1 copy of
    // the key lives until the call returns, which is as long as the pointer is needed here.
    if (type != VxParamTypeNone)
        setPlainValue(filter, type, key.toLatin1().constData(), attributeText(attributes, "value"));
    reader.skipCurrentElement();
}

} // namespace

void readFxParams(CVxXmlStreamReader& reader, CTNFilter* filter)
{
    if (!filter) {
        reader.skipCurrentElement();
        return;
    }
    // Each branch has to consume its child up to the end element; otherwise the next round would
    // step into that child's children and the loop would end too early.
    while (reader.readNextStartElement()) {
        const QStringView name = textView(reader.name());
        if (name == QLatin1String("fxParam"))
            readPlainParam(reader, *filter);
        else if (name == QLatin1String("paramKeyframe"))
            readParamKeyframes(reader, *filter);
        else if (name == QLatin1String("exprVarMap"))
            readExprVarMap(reader, *filter);
        else
            reader.skipCurrentElement();
    }
}

void resetEveryParam(CTNFilter& filter)
{
    const CVxAppFxInstance* instance = filter.getInstance();
    if (!instance)
        return;
    std::vector<SVxAppFxParamInfo> params;
    instance->descriptor()->getAllParamsDef(&params);
    for (const SVxAppFxParamInfo& param : params) {
        // The keyframes go before the default is set, so the default lands on a parameter that is
        // no longer animated. readVolumeFx relies on this reset to clear what its element does not
        // mention.
        if (filter.hasKeyframes(param.name))
            filter.removeAllKeyframes(param.name);
        setDeclaredDefault(filter, param);
    }
}

void removeEveryKeyframe(CTNFilter& filter)
{
    const CVxAppFxInstance* instance = filter.getInstance();
    if (!instance)
        return;
    std::vector<SVxAppFxParamInfo> params;
    instance->descriptor()->getAllParamsDef(&params);
    for (const SVxAppFxParamInfo& param : params)
        if (filter.hasKeyframes(param.name))
            filter.removeAllKeyframes(param.name);
}

void readParamKeyframes(CVxXmlStreamReader& reader, CTNFilter& filter)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const int type = fxTypeOf(attributeText(attributes, "type"));
    const QString key = attributeText(attributes, "key").toString();
    // Structured values keep their keyframes in child elements, the other types in one "list"
    // attribute. This branch reads the children to the end itself and so returns before the final
    // skip.
    if (type == VxParamTypeObject) {
        while (reader.readNextStartElement()) {
            if (isElement(reader, "maskShapeList"))
                readMaskKeyframes(reader, filter, key);
            else
                reader.skipCurrentElement();
        }
        return;
    }
    const QStringView list = attributeText(attributes, "list");
    // With a missing or empty list, the parameter's present keyframes stay, because the removal is
    // inside this test.
    if (type != VxParamTypeNone && !key.isEmpty() && !list.isEmpty()) {
        const bool escaped = attributeText(attributes, "encoding") == QLatin1String("percent");
        // The list is the parameter's whole animation: a snapshot applied to a live effect
        // replaces the keyframes it has, it does not add to them.
        filter.removeAllKeyframes(key.toLatin1().constData());
        readKeyframeList(filter, type, key.toLatin1().constData(), list, escaped);
    }
    reader.skipCurrentElement();
}

void readExprVarMap(CVxXmlStreamReader& reader, CTNFilter& filter)
{
    while (reader.readNextStartElement()) {
        if (isElement(reader, "exprVar")) {
            const CVxXmlStreamAttributes attributes = reader.attributes();
            filter.setExprVar(
                attributeText(attributes, "name").toString(), CVxVariant(attributeText(attributes, "value").toFloat()));
        }
        // Runs for "exprVar" too: its data is in attributes, and its end element has still to be
        // reached before the next sibling.
        reader.skipCurrentElement();
    }
}

void readMaskShapes(CVxXmlStreamReader& reader, CTNFilter& filter, const QString& key, std::int64_t keyTime)
{
    // The region is set even when no "maskShape" was found, so an element without shapes gives the
    // parameter an empty region.
    CVxRefPtr<CVxMaskGeneratorRegionInfo> region(new CVxMaskGeneratorRegionInfo);
    while (reader.readNextStartElement()) {
        if (isElement(reader, "maskShape"))
            region->regions().push_back(readMaskShape(reader.attributes()));
        reader.skipCurrentElement();
    }
    const bool ownMask = hasOwnMask(filter);
    const QString name = !key.isEmpty() ? key : ownMask ? QStringLiteral("Region Info") : QStringLiteral("Region Data");
    // Goes by the resolved name, so an explicit "Region Data" key on a mask effect ends here as
    // well. It then sets either the plain region or the keyframe, not both.
    if (name == QLatin1String("Region Data")) {
        if (keyTime == -1)
            filter.setRegionData(region.get());
        else
            filter.setRegionDataAtTime(region.get(), keyTime);
        return;
    }
    const QByteArray latin1 = name.toLatin1();
    // A mask effect shows its latest keyframe's shapes as its plain mask too.
    if (keyTime == -1 || ownMask)
        filter.setArbDataVal(latin1.constData(), region.get());
    if (keyTime != -1)
        filter.setArbDataValAtTime(latin1.constData(), region.get(), keyTime);
}
