/*
 * Reads the cameras, lights and layers of an object table as texts and writes them back. The three
 * kinds share readElement, which takes the id, the attributes the kind names and the paramSet
 * child, and offers other children to the kind's callback; only layers pass one, for their
 * geometry parameters. Writing follows the same split: writeIdAndAttributes opens the element,
 * writeParamSet adds complete children, and the kind's write closes the element.
 */
#include "CVxStoryboard3dAbstractorObjectBase.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboard3dAbstractor.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "VxPackageNames.h"
#include "VxStoryboard3DAttributes_p.h"
#include "VxXmlChildren.h"

void CVxStoryboard3dAbstractorObjectBase::readElement(CVxXmlStreamReader& reader,
    std::initializer_list<const char*> attributeNames, const std::function<bool()>& readChild)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    // Without a usable id neither attributes nor children are read.
    if (!VxStoryboard3DReadId(reader, attributes, &m_id))
        return;
    for (const char* name : attributeNames) {
        const CVxStringRef value = VxStoryboard3DAttribute(attributes, name);
        if (!value.isNull())
            m_attributes.emplace(CVxString(CVxLatin1String(name)), value.toString());
    }
    VxReadXmlChildren(reader, [&] {
        if (reader.name() == CVxLatin1String("paramSet"))
            readParamSet(reader, &m_parameters);
        else if (!readChild || !readChild())
            reader.skipCurrentElement();
    });
}

void CVxStoryboard3dAbstractorObjectBase::readParamSet(CVxXmlStreamReader& reader, TextMap* parameters, bool joinModelFile)
{
    VxReadXmlChildren(reader, [&] {
        if (!(reader.name() == CVxLatin1String("param"))) {
            reader.skipCurrentElement();
            return;
        }
        const CVxXmlStreamAttributes attributes = reader.attributes();
        // Name and value are turned into strings of their own before the skip moves the reader on.
        const CVxString name = VxStoryboard3DAttribute(attributes, "name").toString();
        CVxString value = VxStoryboard3DAttribute(attributes, "value").toString();
        reader.skipCurrentElement();
        if (joinModelFile && name == CVxLatin1String("modelFile")) {
            // Parts of several folders merge into one text, so the name must keep to its own.
            if (!VxStaysInsidePackage(value)) {
                CVxMessageLogger().error("Model file %s leaves the folder of %s", value.toUtf8().constData(),
                    m_owner->path().toUtf8().constData());
                // Only this parameter is dropped; the rest of the set is still read.
                return;
            }
            // In the folder /parts/hat the name mesh/a.obj becomes /parts/hat/mesh/a.obj, so it
            // still leads to its file after the merge.
            value = m_owner->folder() + CVxLatin1String("/") + value;
        }
        // When a name occurs twice in one set, the first value stays.
        parameters->emplace(name, value);
    });
}

// The element is left open for the child sets, so the caller has to write the matching end.
void CVxStoryboard3dAbstractorObjectBase::writeIdAndAttributes(CVxXmlStreamWriter& writer, const char* element) const
{
    writer.writeStartElement(CVxLatin1String(element));
    writer.writeAttribute(CVxLatin1String("id"), m_id);
    for (const auto& attribute : m_attributes)
        writer.writeAttribute(attribute.first, attribute.second);
}

// An empty set still gives its element, just without param children.
void CVxStoryboard3dAbstractorObjectBase::writeParamSet(
    CVxXmlStreamWriter& writer, const char* element, const TextMap& parameters)
{
    writer.writeStartElement(CVxLatin1String(element));
    for (const auto& parameter : parameters) {
        writer.writeStartElement(CVxLatin1String("param"));
        writer.writeAttribute(CVxLatin1String("name"), parameter.first);
        writer.writeAttribute(CVxLatin1String("value"), parameter.second);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void CVxStoryboard3dAbstractorCamera::read(CVxXmlStreamReader& reader)
{
    // Attributes not named here are dropped and will be missing from the written text.
    readElement(reader, { "projectionMode", "nearPlane", "farPlane" });
}

void CVxStoryboard3dAbstractorCamera::write(CVxXmlStreamWriter& writer) const
{
    writeIdAndAttributes(writer, "camera");
    writeParamSet(writer, "paramSet", m_parameters);
    writer.writeEndElement();
}

void CVxStoryboard3dAbstractorLight::read(CVxXmlStreamReader& reader)
{
    readElement(reader, { "type" });
}

void CVxStoryboard3dAbstractorLight::write(CVxXmlStreamWriter& writer) const
{
    writeIdAndAttributes(writer, "light");
    writeParamSet(writer, "paramSet", m_parameters);
    writer.writeEndElement();
}

void CVxStoryboard3dAbstractorLayer::read(CVxXmlStreamReader& reader)
{
    readElement(reader,
        { "geometryType", "source", "shadingMode", "blendingMode", "drawFront", "drawBack", "expectedAR",
            "polygonOffset", "rotOrder", "refImageCenter" },
        [&] {
            // Returning false leaves the child unread for readElement to skip. The geometry set is
            // the only one read with joinModelFile on, so a modelFile in a plain paramSet keeps
            // its text as written.
            if (!(reader.name() == CVxLatin1String("geometryParamSet")))
                return false;
            readParamSet(reader, &m_geometryParameters, true);
            return true;
        });
}

void CVxStoryboard3dAbstractorLayer::write(CVxXmlStreamWriter& writer) const
{
    writeIdAndAttributes(writer, "layer");
    // The model file already carries its folder from reading, so nothing has to be resolved here.
    writeParamSet(writer, "geometryParamSet", m_geometryParameters);
    writeParamSet(writer, "paramSet", m_parameters);
    writer.writeEndElement();
}
