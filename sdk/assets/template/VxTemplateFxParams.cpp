/*
 * Reads the parameters of an effect into one flat list of records. Plain values, expression
 * variables and keyframes use the same record type, each filling the fields that concern it and
 * leaving the rest at their defaults. Mask shapes are read by one pair of functions, used both for
 * a fixed mask and for each mask keyframe. Numbers inside lists go through realOf, and a list
 * whose length does not fit its grouping yields no points.
 */
#include "VxTemplateEffects_p.h"

#include "CVxStringList.h"
#include "CVxTemplateAttributes_p.h"
#include "CVxXmlStreamReader.h"
#include "VxTemplateList_p.h"

#include <cmath>

namespace {

// Text that is not a number counts as 0 instead of being dropped, so the numbers after it keep
// their place in their pair or triple.
float realOf(const CVxString& text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : 0.0f;
}

// The shape type selects which geometry attributes are read. An unknown type is kept as text and
// still gets the anchor, offset, rotation and scale below.
SVxTemplateMaskShapeDesc readMaskShape(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxTemplateAttributes values(attributes);
    SVxTemplateMaskShapeDesc shape;
    shape.shapeType = values.text(CVxLatin1String("type"));
    if (shape.shapeType == CVxLatin1String("polygon") || shape.shapeType == CVxLatin1String("cubicCurve")) {
        std::vector<CVxString> parts;
        values.readList(CVxLatin1String("vertices"), parts);
        // The list holds x and y by turns: 0, 0, 1, 0 gives the points (0, 0) and (1, 0). With an
        // odd count, such as five numbers, no vertex is stored at all, and the check also keeps
        // parts[i + 1] within the list.
        if (parts.size() % 2 == 0)
            for (std::size_t i = 0; i < parts.size(); i += 2)
                shape.vertices.emplace_back(realOf(parts[i]), realOf(parts[i + 1]));
    } else if (shape.shapeType == CVxLatin1String("ellipse")) {
        shape.centerX = values.real(CVxLatin1String("centerX"));
        shape.centerY = values.real(CVxLatin1String("centerY"));
        shape.a = values.real(CVxLatin1String("a"));
        shape.b = values.real(CVxLatin1String("b"));
        values.readReal(CVxLatin1String("angle"), shape.angle);
    } else if (shape.shapeType == CVxLatin1String("mirror")) {
        shape.centerX = values.real(CVxLatin1String("centerX"));
        shape.centerY = values.real(CVxLatin1String("centerY"));
        shape.distance = values.real(CVxLatin1String("distance"));
        shape.angle = values.real(CVxLatin1String("angle"));
    }
    // From here on the attributes apply to every shape type, so they stand outside the branches.
    values.readReal(CVxLatin1String("anchorX"), shape.anchorX);
    values.readReal(CVxLatin1String("anchorY"), shape.anchorY);
    values.readReal(CVxLatin1String("tx"), shape.tx);
    values.readReal(CVxLatin1String("ty"), shape.ty);
    values.readReal(CVxLatin1String("rotation"), shape.rotation);
    values.readReal(CVxLatin1String("scaleX"), shape.scaleX);
    values.readReal(CVxLatin1String("scaleY"), shape.scaleY);
    reader.skipCurrentElement();
    return shape;
}

void readMaskShapes(CVxXmlStreamReader& reader, std::vector<SVxTemplateMaskShapeDesc>& shapes)
{
    VxReadTemplateList(reader, "maskShape", [&] { shapes.push_back(readMaskShape(reader)); });
}

// Reads one path of points, each a time and two coordinates.
SVxTemplateEmitterPathDesc readEmitterPath(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxTemplateAttributes values(attributes);
    SVxTemplateEmitterPathDesc path;
    path.emitterName = values.text(CVxLatin1String("emitterName"));
    std::vector<CVxString> parts;
    values.readList(CVxLatin1String("path"), parts);
    // Three numbers make a point: 40000, 0.5, 1 becomes time 40000 at (0.5, 1). Any other
    // grouping, such as four numbers, leaves the path with its emitter name and no points. It also
    // keeps parts[i + 2] within the list.
    if (parts.size() % 3 == 0) {
        for (std::size_t i = 0; i < parts.size(); i += 3) {
            const float time = realOf(parts[i]);
            // Times come as floats; a point far out of range keeps time 0 rather than overflow.
            const bool inRange = std::isfinite(time) && std::fabs(time) < 9.0e18f;
            path.points.push_back({ inRange ? std::int64_t(time) : 0, realOf(parts[i + 1]), realOf(parts[i + 2]) });
        }
    }
    reader.skipCurrentElement();
    return path;
}

// Reads one "fxParam". Its type decides where the value is: in the "value" attribute for simple
// types, in child elements for masks and emitter paths. An unknown type gives a record with type
// and key and no value.
SVxTemplateFxParamDesc readValue(CVxXmlStreamReader& reader)
{
    SVxTemplateFxParamDesc param;
    {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxTemplateAttributes values(attributes);
        param.type = values.text(CVxLatin1String("type"));
        values.readText(CVxLatin1String("key"), param.key);
        const CVxLatin1String value("value");
        if (param.type == CVxLatin1String("bool"))
            param.boolValue = values.boolean(value);
        else if (param.type == CVxLatin1String("int") || param.type == CVxLatin1String("menu"))
            param.intValue = values.integer(value);
        else if (param.type == CVxLatin1String("float"))
            param.floatValue = values.real(value);
        else if (param.type == CVxLatin1String("string"))
            param.stringValue = values.text(value);
        else if (param.type == CVxLatin1String("color"))
            values.readFour(value, param.colorValue);
    }
    // Each branch consumes the element exactly once. The two list readers do it by walking the
    // children, and the simple types, already complete from their attributes, by the skip.
    if (param.type == CVxLatin1String("mask"))
        readMaskShapes(reader, param.maskShapes);
    else if (param.type == CVxLatin1String("particleEmitterPath"))
        VxReadTemplateList(reader, "path", [&] { param.emitterPaths.push_back(readEmitterPath(reader)); });
    else
        reader.skipCurrentElement();
    return param;
}

// Gathers all variables of the map into one record, as pairs of name and value text in file order;
// a repeated name is kept twice. The record's type and key are not set here.
SVxTemplateFxParamDesc readExprVars(CVxXmlStreamReader& reader)
{
    SVxTemplateFxParamDesc param;
    VxReadTemplateList(reader, "exprVar", [&] {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxTemplateAttributes values(attributes);
        param.exprVars.emplace_back(values.text(CVxLatin1String("name")), values.text(CVxLatin1String("value")));
        reader.skipCurrentElement();
    });
    return param;
}

SVxTemplateFxParamDesc readKeyframes(CVxXmlStreamReader& reader)
{
    SVxTemplateFxParamDesc param;
    {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxTemplateAttributes values(attributes);
        param.type = values.text(CVxLatin1String("type"));
        values.readText(CVxLatin1String("key"), param.key);
        values.readText(CVxLatin1String("list"), param.list);
    }
    // For types other than "mask" the keyframes stay as the unparsed text of "list". Mask
    // keyframes are built from the child elements below.
    if (param.type != CVxLatin1String("mask")) {
        reader.skipCurrentElement();
        return param;
    }
    // Mask keyframes end with their element at the latest, "maskShapeList" or not.
    VxReadTemplateList(reader, "maskShapeList", [&] {
        VxReadTemplateList(reader, "oneMask", [&] {
            // The time has to be read before the shapes, since reading them moves the reader off
            // the "oneMask" start tag.
            const std::int64_t time = CVxTemplateAttributes(reader.attributes()).time(CVxLatin1String("keyTime"));
            std::vector<SVxTemplateMaskShapeDesc> shapes;
            readMaskShapes(reader, shapes);
            param.maskKeyframes.emplace(time, std::move(shapes));
        });
    });
    return param;
}

} // namespace

// Each known child adds one record, in file order. An "exprVarMap" with five variables therefore
// adds one record, not five. Existing entries of params are kept.
void VxReadTemplateFxParams(CVxXmlStreamReader& reader, VxTemplateFxParams& params)
{
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String("fxParam"))
            params.push_back(readValue(reader));
        else if (reader.name() == CVxLatin1String("exprVarMap"))
            params.push_back(readExprVars(reader));
        else if (reader.name() == CVxLatin1String("paramKeyframe"))
            params.push_back(readKeyframes(reader));
        else
            reader.skipCurrentElement();
        return true;
    });
}
