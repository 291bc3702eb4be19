/*
 * Builds a model from the XML text of a "faceMesh" element. The two public loaders differ only in
 * what the reader draws from; both pass it to loadFirst, which looks for the element and lets read
 * fill a new model through its own setters. A model is handed out only once its end tag was met,
 * so a document cut short gives null and not a half-filled mesh. Attribute values that cannot be
 * parsed do not fail the load but fall back to zero or false.
 */
#include "CVxFaceMeshModel.h"

#include "CVxFile.h"
#include "CVxXmlStreamReader.h"
#include "VxStringHash.h"

#include <cmath>
#include <unordered_map>

namespace {

// The face-shape adjustments by name; built once, read-only afterwards.
std::int32_t faceShapeType(const CVxStringRef& name)
{
    static const std::unordered_map<CVxString, std::int32_t> types = {
        { "general", 0 },
        { "eyeSize", 1 },
        { "eyeCornerStretch", 2 },
        { "faceWidth", 3 },
        { "faceLength", 4 },
        { "foreheadHeight", 5 },
        { "chinLength", 6 },
        { "noseLength", 7 },
        { "noseWidth", 8 },
        { "mouthSize", 9 },
        { "mouthCornerLift", 10 },
        { "faceSize", 11 },
        { "templeWidth", 12 },
        { "headSize", 13 },
        { "malarWidth", 14 },
        { "jawWidth", 15 },
        { "eyeDistance", 16 },
        { "eyeAngle", 17 },
        { "noseBridgeWidth", 18 },
        { "philtrumLength", 19 },
    };
    const auto found = types.find(name.toString());
    // An unknown name gets 0 as well, so afterwards it cannot be told from "general".
    return found == types.end() ? 0 : found->second;
}

float faceMeshFloat(const CVxStringRef& text)
{
    bool ok = false;
    const float value = float(text.toDouble(&ok));
    // Finiteness is tested after narrowing, so 1e39, finite as a double but beyond a float, also
    // gives 0 and cannot spread through the weighted sums.
    return ok && std::isfinite(value) ? value : 0.0f;
}

bool faceMeshTrue(const CVxStringRef& text)
{
    // Text other than "true" counts as false: globalSymmetric="1" turns the symmetry off.
    return CVxLatin1String("true") == text;
}

} // namespace

std::unique_ptr<CVxFaceMeshModel> CVxFaceMeshModel::loadFile(const CVxString& path)
{
    // Declared before the reader, which reads from it by pointer, and therefore destroyed after
    // it.
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly | CVxIODevice::Text))
        return nullptr;
    CVxXmlStreamReader reader(&file);
    return loadFirst(reader);
}

std::unique_ptr<CVxFaceMeshModel> CVxFaceMeshModel::loadText(const CVxString& text)
{
    CVxXmlStreamReader reader(text);
    return loadFirst(reader);
}

std::unique_ptr<CVxFaceMeshModel> CVxFaceMeshModel::loadFirst(CVxXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (!(reader.name() == CVxLatin1String("faceMesh"))) {
            // Skips the element with all its children, so a "faceMesh" nested in some other
            // element is not found.
            reader.skipCurrentElement();
            continue;
        }
        auto model = std::make_unique<CVxFaceMeshModel>();
        // The first match decides; when it fails to read, no later element is tried.
        return model->read(reader) ? std::move(model) : nullptr;
    }
    return nullptr;
}

bool CVxFaceMeshModel::read(CVxXmlStreamReader& reader)
{
    reset();
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxStringRef type = attributes.value(CVxLatin1String("type"));
    if (!type.isEmpty())
        m_type = faceShapeType(type);
    // Presence is tested first because a missing attribute must keep the default from reset;
    // reading it as empty text would turn the symmetry off.
    if (attributes.hasAttribute(CVxLatin1String("globalSymmetric")))
        m_globalSymmetric = faceMeshTrue(attributes.value(CVxLatin1String("globalSymmetric")));
    if (attributes.hasAttribute(CVxLatin1String("globalLocked")))
        m_globalLocked = faceMeshTrue(attributes.value(CVxLatin1String("globalLocked")));

    // Every token is passed one by one, so control points nested in other children count too.
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        // The first closing "faceMesh" ends the read, even if it belongs to a nested element of
        // that name.
        if (token == CVxXmlStreamReader::EndElement && CVxLatin1String("faceMesh") == reader.name())
            return true;
        if (token != CVxXmlStreamReader::StartElement || !(reader.name() == CVxLatin1String("controlPoint")))
            continue;
        const CVxXmlStreamAttributes point = reader.attributes();
        if (!point.hasAttribute(CVxLatin1String("id")))
            continue;
        // An id that is not a number addresses point 0, whereas an element without an id is passed
        // over.
        bool ok = false;
        int id = point.value(CVxLatin1String("id")).toInt(&ok);
        if (!ok)
            id = 0;
        // Ids past the mesh address no point; the accessors ignore them.
        if (point.hasAttribute(CVxLatin1String("offsetX")) && point.hasAttribute(CVxLatin1String("offsetY"))
            && point.hasAttribute(CVxLatin1String("offsetZ")))
            setPointOffset(id,
                CVxPointF { faceMeshFloat(point.value(CVxLatin1String("offsetX"))),
                    faceMeshFloat(point.value(CVxLatin1String("offsetY"))) });
        // Independent of the offset, which needs all three attributes present although the value
        // of offsetZ is not used; an element may therefore carry a lock alone.
        if (point.hasAttribute(CVxLatin1String("locked")))
            setPointLocked(id, faceMeshTrue(point.value(CVxLatin1String("locked"))));
    }
    return false;
}
