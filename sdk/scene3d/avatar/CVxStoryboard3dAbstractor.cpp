/*
 * Reads custom avatar descriptions from XML into attribute texts and objects, joins several of
 * them and writes the result as one XML text. Control goes from open through readRoot to
 * readObjectTable, which makes an object for each child it knows and lets that object read itself.
 * They all share one stream reader, so each child has to be consumed, by reading or by skipping,
 * before the next one is looked at.
 */
#include "CVxStoryboard3dAbstractor.h"

#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "VxStoryboard3DAttributes_p.h"
#include "VxXmlChildren.h"

namespace {

// The object kind of an object table's child, or null for a child that is skipped.
CVxRefPtr<CVxStoryboard3dAbstractorObjectBase> abstractorObjectFor(
    const CVxStringRef& element, bool layersOnly, const CVxStoryboard3dAbstractor* owner)
{
    using Object = CVxRefPtr<CVxStoryboard3dAbstractorObjectBase>;
    // Layers are tested before the layersOnly check, so they are accepted in both modes and the
    // check turns away only the other kinds.
    if (element == CVxLatin1String("layer"))
        return Object(new CVxStoryboard3dAbstractorLayer(owner));
    if (layersOnly)
        return nullptr;
    if (element == CVxLatin1String("camera"))
        return Object(new CVxStoryboard3dAbstractorCamera(owner));
    if (element == CVxLatin1String("light"))
        return Object(new CVxStoryboard3dAbstractorLight(owner));
    return nullptr;
}

} // namespace

bool CVxStoryboard3dAbstractor::open(const CVxString& path, bool layersOnly)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error("Failed to open custom avatar description file %s due to %s",
            path.toUtf8().constData(), file.errorString().toUtf8().constData());
        return false;
    }
    // Path and folder must be set before the reading starts, because the layers ask their owner
    // for them when they read a model file name.
    m_path = path;
    m_folder = CVxFileInfo(path).path();
    CVxXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("storyboard3d")) {
            readRoot(reader, layersOnly);
            break;
        }
        // A root of another name is skipped with all its content, so a storyboard3d nested in it
        // is not found.
        reader.skipCurrentElement();
    }
    file.close();
    return true;
}

void CVxStoryboard3dAbstractor::readRoot(CVxXmlStreamReader& reader, bool layersOnly)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    for (const char* name : { "sceneHeight", "duration", "zBuffer", "antiAliasing", "stretch" }) {
        const CVxStringRef value = VxStoryboard3DAttribute(attributes, name);
        // A missing attribute is not stored, which leaves its place free for another part's value
        // in merge.
        if (!value.isNull())
            m_rootAttributes.emplace(CVxString(CVxLatin1String(name)), value.toString());
    }
    VxReadXmlChildren(reader, [&] {
        if (reader.name() == CVxLatin1String("objectTable"))
            readObjectTable(reader, layersOnly);
        else
            reader.skipCurrentElement();
    });
}

void CVxStoryboard3dAbstractor::readObjectTable(CVxXmlStreamReader& reader, bool layersOnly)
{
    VxReadXmlChildren(reader, [&] {
        // The object gets this abstractor as its owner, the source of the folder for relative
        // names.
        CVxRefPtr<CVxStoryboard3dAbstractorObjectBase> object = abstractorObjectFor(reader.name(), layersOnly, this);
        if (!object) {
            reader.skipCurrentElement();
            return;
        }
        object->read(reader);
        m_objects.push_back(std::move(object));
    });
}

void CVxStoryboard3dAbstractor::merge(const CVxStoryboard3dAbstractor* other)
{
    if (!other || other->m_objects.empty())
        return;
    // A value already present stays: with a duration of 5 here and 8 in the other, the result is
    // 5.
    for (const auto& attribute : other->m_rootAttributes)
        m_rootAttributes.emplace(attribute.first, attribute.second);
    m_objects.insert(m_objects.end(), other->m_objects.begin(), other->m_objects.end());
}

CVxByteArray CVxStoryboard3dAbstractor::toXml()
{
    // The text is not made again once it exists, so all merges must come before the first call.
    if (!m_cachedXml.isEmpty())
        return m_cachedXml;
    CVxString text;
    CVxXmlStreamWriter writer(&text);
    writer.writeStartDocument();
    writer.writeStartElement(CVxLatin1String("storyboard3d"));
    for (const auto& attribute : m_rootAttributes)
        writer.writeAttribute(attribute.first, attribute.second);
    writer.writeStartElement(CVxLatin1String("objectTable"));
    for (const auto& object : m_objects)
        object->write(writer);
    // The first call closes the object table, the second the root.
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    m_cachedXml = text.toUtf8();
    return m_cachedXml;
}
