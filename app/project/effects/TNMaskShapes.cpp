/*
 * Turns the shapes of a mask region into maskShape elements, and the attributes of such an element
 * back into a shape. The region type selects the geometry on both sides: ellipse and mirror have
 * named numbers of their own, while the other types share one vertex list. Anchor, translation,
 * rotation and scale follow for every type. Writer and reader depend on the same attribute names
 * and type table, so a change to one side has to be matched on the other.
 */
#include "TNMaskShapes_p.h"

#include "CVxXmlStreamAttributes.h"
#include "CVxXmlStreamWriter.h"
#include "TNElementValues_p.h"
#include "TNNumberText_p.h"
#include "TNXmlText_p.h"

namespace {

// Indexed by EVxMaskRegionType.
const char* const kShapeTypes[] = { "polygon", "cubicCurve", "ellipse", "mirror" };

// A type outside the table is named "polygon", which agrees with writeShape, whose default branch
// gives such a shape a vertex list.
QString shapeTypeName(std::int32_t type)
{
    return QLatin1String(type >= 0 && type < 4 ? kShapeTypes[type] : kShapeTypes[0]);
}

std::int32_t shapeTypeOf(QStringView name)
{
    // The search starts at 1 because polygon, the first entry, is also the answer for a name that
    // is not found.
    for (std::int32_t type = 1; type < 4; ++type) {
        if (name == QLatin1String(kShapeTypes[type]))
            return type;
    }
    return VxMaskRegionPolygon;
}

QString verticesText(const std::vector<float>& points)
{
    QString text;
    text.reserve(int(points.size()) * 10);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        appendNumber(text, points[i]);
    }
    return text;
}

// An odd count, or none, gives no points.
std::vector<float> readVertices(QStringView text)
{
    // Empty text splits into one empty part, so the test for an odd count covers it too. "0,0,1"
    // has three parts and gives no points at all, rather than one and a half.
    const QList<QStringView> parts = text.split(QLatin1Char(','));
    std::vector<float> points;
    if (parts.size() % 2 != 0)
        return points;
    points.reserve(std::size_t(parts.size()));
    // toFloat gives 0 for a part that is not a number, so the part keeps its place and the pairs
    // behind it stay aligned.
    for (QStringView part : parts)
        points.push_back(part.toFloat());
    return points;
}

void writeNumber(CVxXmlStreamWriter& writer, const char* name, float value)
{
    writeAttribute(writer, name, numberText(value));
}

// The member's current value is passed as the fallback, so an absent attribute keeps what the new
// shape started with.
void readNumber(const CVxXmlStreamAttributes& attributes, const char* name, float* member)
{
    *member = numberAttribute(attributes, name, *member);
}

void writeShape(CVxXmlStreamWriter& writer, const SVxMaskRegion& shape)
{
    writer.writeEmptyElement(CVxLatin1String("maskShape"));
    writeAttribute(writer, "type", shapeTypeName(shape.regionType));
    switch (shape.regionType) {
    case VxMaskRegionEllipse:
        writeNumber(writer, "centerX", shape.ellipse.centerX);
        writeNumber(writer, "centerY", shape.ellipse.centerY);
        writeNumber(writer, "a", shape.ellipse.a);
        writeNumber(writer, "b", shape.ellipse.b);
        writeNumber(writer, "angle", shape.ellipse.theta);
        break;
    case VxMaskRegionMirror:
        writeNumber(writer, "centerX", shape.mirror.centerX);
        writeNumber(writer, "centerY", shape.mirror.centerY);
        writeNumber(writer, "theta", shape.mirror.theta);
        writeNumber(writer, "distance", shape.mirror.distance);
        break;
    default:
        writeAttribute(writer, "vertices", verticesText(shape.points));
        break;
    }
    writeNumber(writer, "anchorX", shape.anchorX);
    writeNumber(writer, "anchorY", shape.anchorY);
    writeNumber(writer, "tx", shape.tx);
    writeNumber(writer, "ty", shape.ty);
    writeNumber(writer, "rotation", shape.rotation);
    writeNumber(writer, "scaleX", shape.scaleX);
    writeNumber(writer, "scaleY", shape.scaleY);
}

} // namespace

void writeMaskShapes(CVxXmlStreamWriter& writer, const CVxMaskGeneratorRegionInfo& region)
{
    for (const SVxMaskRegion& shape : region.regions())
        writeShape(writer, shape);
}

SVxMaskRegion readMaskShape(const CVxXmlStreamAttributes& attributes)
{
    SVxMaskRegion shape;
    // The type has to be known first, since it decides which attributes are looked up.
    shape.regionType = shapeTypeOf(attributeText(attributes, "type"));
    switch (shape.regionType) {
    case VxMaskRegionEllipse:
        readNumber(attributes, "centerX", &shape.ellipse.centerX);
        readNumber(attributes, "centerY", &shape.ellipse.centerY);
        readNumber(attributes, "a", &shape.ellipse.a);
        readNumber(attributes, "b", &shape.ellipse.b);
        // The ellipse's theta is called "angle" in the document, while the mirror's is called
        // "theta"; writeShape uses the same two names.
        readNumber(attributes, "angle", &shape.ellipse.theta);
        break;
    case VxMaskRegionMirror:
        readNumber(attributes, "centerX", &shape.mirror.centerX);
        readNumber(attributes, "centerY", &shape.mirror.centerY);
        readNumber(attributes, "theta", &shape.mirror.theta);
        readNumber(attributes, "distance", &shape.mirror.distance);
        break;
    default:
        if (attributes.hasAttribute(CVxLatin1String("vertices")))
            shape.points = readVertices(attributeText(attributes, "vertices"));
        break;
    }
    readNumber(attributes, "anchorX", &shape.anchorX);
    readNumber(attributes, "anchorY", &shape.anchorY);
    readNumber(attributes, "tx", &shape.tx);
    readNumber(attributes, "ty", &shape.ty);
    readNumber(attributes, "rotation", &shape.rotation);
    readNumber(attributes, "scaleX", &shape.scaleX);
    readNumber(attributes, "scaleY", &shape.scaleY);
    return shape;
}
