// Reading a "storyboard3d" element: root values, the image-source, object and link tables, then
// the resolution of layer sources and links.
#include "CVxStoryboard3DSceneDescription.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboard3DAxis.h"
#include "CVxStoryboard3DCamera.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DLight.h"
#include "CVxXmlStreamReader.h"
#include "VxDescriptionValues.h"
#include "VxStoryboard3DAttributes_p.h"
#include "VxXmlChildren.h"

#include <algorithm>

namespace {

// Runs read on every child named child (any child for null) and skips the others.
template <typename Read> void storyboard3DReadTable(CVxXmlStreamReader& reader, const char* child, Read read)
{
    // The read callback has to consume its element up to the end, as the skip does, or the loop
    // would go on inside it.
    VxReadXmlChildren(reader, [&] {
        if (!child || reader.name() == CVxLatin1String(child))
            read();
        else
            reader.skipCurrentElement();
    });
}

// Accepted values of "viewFrom" that all select ViewerCamera.
const char* const kStoryboard3DViewerNames[] = { "viewerCamera", "front", "back", "left", "right", "top", "bottom" };

// Whether making target a child of linker would make an object its own ancestor.
bool storyboard3DClosesCycle(const CVxStoryboard3DObjectBase* linker, const CVxStoryboard3DObjectBase* target)
{
    // Walks from the linker up through its present parents, the linker itself included. With B
    // under A, linking A below B walks B, A, meets the target A and returns true. The walk ends
    // because links that would close a cycle are never set.
    for (const CVxStoryboard3DObjectBase* object = linker; object; object = object->parent()) {
        if (object == target)
            return true;
    }
    return false;
}

} // namespace

// The root attributes come first, since addCamera depends on m_viewFrom while the object table is
// read.
void CVxStoryboard3DSceneDescription::Parse(CVxXmlStreamReader& reader)
{
    readRootAttributes(reader);
    // Links are only collected while reading: a "linkTable" may stand before the "objectTable"
    // whose ids it names.
    SLinks links;
    VxReadXmlChildren(reader, [&] {
        if (reader.name() == CVxLatin1String("imageSourceTable"))
            readImageSources(reader);
        else if (reader.name() == CVxLatin1String("objectTable"))
            readObjects(reader);
        else if (reader.name() == CVxLatin1String("linkTable"))
            storyboard3DReadTable(reader, "linker", [&] { readLinker(reader, &links); });
        else
            reader.skipCurrentElement();
    });
    // Both need the complete tables, so they wait until the last child is read.
    resolveSources();
    resolveLinks(links);
}

// A null attribute keeps the member's default from the header, such as 720 for the scene height; a
// non-null one goes through the parser even if it is empty.
void CVxStoryboard3DSceneDescription::readRootAttributes(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxStringRef height = VxStoryboard3DAttribute(attributes, "sceneHeight");
    if (!height.isNull())
        m_sceneHeight = VxStoryboard3DReal(height);
    const CVxStringRef duration = VxStoryboard3DAttribute(attributes, "duration");
    if (!duration.isNull())
        m_sceneDuration = VxStoryboard3DReal(duration);
    const CVxStringRef zBuffer = VxStoryboard3DAttribute(attributes, "zBuffer");
    if (!zBuffer.isNull())
        m_depthBuffering = ParseBooleanString(zBuffer);
    const CVxStringRef antiAliasing = VxStoryboard3DAttribute(attributes, "antiAliasing");
    if (!antiAliasing.isNull())
        m_antiAliasing = ParseBooleanString(antiAliasing);
    // Stretching maps the effect onto the authored length, so it needs one.
    const CVxStringRef stretch = VxStoryboard3DAttribute(attributes, "stretch");
    if (!duration.isNull() && !stretch.isNull())
        m_stretch = ParseBooleanString(stretch);
    const CVxStringRef sortLayers = VxStoryboard3DAttribute(attributes, "sortLayer");
    if (!sortLayers.isNull())
        m_sortLayers = ParseBooleanString(sortLayers);
    // An absent or empty value leaves RenderCamera in place silently, while an unknown name leaves
    // it and is logged.
    const CVxStringRef viewFrom = VxStoryboard3DAttribute(attributes, "viewFrom");
    if (viewFrom == CVxLatin1String("renderCamera")) {
        m_viewFrom = RenderCamera;
    } else if (std::any_of(std::begin(kStoryboard3DViewerNames), std::end(kStoryboard3DViewerNames),
                   [&](const char* name) { return viewFrom == CVxLatin1String(name); })) {
        m_viewFrom = ViewerCamera;
    } else if (!viewFrom.isEmpty()) {
        CVxMessageLogger().error() << "Unknow storyboard 3d view from viewFrom = " << viewFrom.toString();
    }
    const CVxStringRef resolution = VxStoryboard3DAttribute(attributes, "shadowMappingResolution");
    if (!resolution.isNull())
        m_shadowMapResolution = VxStoryboard3DInteger(resolution);
}

void CVxStoryboard3DSceneDescription::readImageSources(CVxXmlStreamReader& reader)
{
    storyboard3DReadTable(reader, "imageSource", [&] {
        auto source = std::make_unique<CVxStoryboard3DImageSource>(this);
        source->ReadXml(reader);
        // A source that is not kept goes before the id check, so it can't block a later one with
        // the same id.
        if (!source->IsKept())
            return;
        const CVxString id = source->id();
        // The first source of an id wins; the later one is logged and destroyed here.
        if (m_imageSources.count(id)) {
            CVxMessageLogger().error() << "Image source with id=" << id << " already existed!";
            return;
        }
        // The map owns the source by pointer, so the address handed to layers stays the same when
        // the map grows.
        m_imageSources.emplace(id, std::move(source));
    });
}

void CVxStoryboard3DSceneDescription::readObjects(CVxXmlStreamReader& reader)
{
    // Null accepts every child name; readObject sorts out the kinds.
    storyboard3DReadTable(reader, nullptr, [&] { readObject(reader); });
}

void CVxStoryboard3DSceneDescription::readObject(CVxXmlStreamReader& reader)
{
    std::unique_ptr<CVxStoryboard3DObjectBase> object;
    const CVxStringRef kind = reader.name();
    if (kind == CVxLatin1String("layer"))
        object = std::make_unique<CVxStoryboard3DLayer>(this);
    else if (kind == CVxLatin1String("axis"))
        object = std::make_unique<CVxStoryboard3DAxis>(this);
    else if (kind == CVxLatin1String("light"))
        object = std::make_unique<CVxStoryboard3DLight>(this);
    else if (kind == CVxLatin1String("camera"))
        object = std::make_unique<CVxStoryboard3DCamera>(this);
    // An element of unknown kind is passed over without a message.
    if (!object) {
        reader.skipCurrentElement();
        return;
    }
    object->ReadXml(reader);
    // Checked after ReadXml, which reports nothing itself. AddObject may still refuse the object
    // for its id or its kind's limit; either way it is destroyed and reading goes on.
    if (!object->IsInvalid())
        AddObject(std::move(object));
}

void CVxStoryboard3DSceneDescription::readLinker(CVxXmlStreamReader& reader, SLinks* links)
{
    // Copied into a string, because the reader moves on before the id is last used.
    const CVxString id = VxStoryboard3DAttribute(reader.attributes(), "id").toString();
    if (id.isEmpty()) {
        CVxMessageLogger().error("Linker id is empty!");
        reader.skipCurrentElement();
        return;
    }
    // A linker id that appears again adds to its first entry, so its targets are resolved at the
    // place of its first appearance.
    auto entry = links->targets.find(id);
    if (entry == links->targets.end()) {
        links->linkers.push_back(id);
        entry = links->targets.emplace(id, std::vector<CVxString>()).first;
    }
    // The reference stays valid through the loop below, which adds to the vector but not to the
    // map.
    std::vector<CVxString>& targets = entry->second;
    storyboard3DReadTable(reader, "target", [&] {
        // Taken before the skip, which moves the reader off the start element and its attributes.
        const CVxString target = VxStoryboard3DAttribute(reader.attributes(), "id").toString();
        reader.skipCurrentElement();
        // Targets B, B, C are stored as B, C; empty ids are dropped.
        if (!target.isEmpty() && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
    });
}

void CVxStoryboard3DSceneDescription::resolveSources()
{
    // The layer gets a plain pointer to a source owned by the same description. An id without a
    // source leaves the layer as it was.
    for (CVxStoryboard3DLayer* layer : m_layers) {
        if (layer->sourceId().isEmpty())
            continue;
        auto found = m_imageSources.find(layer->sourceId());
        if (found != m_imageSources.end())
            layer->SetImageSource(found->second.get());
    }
}

// In document order, so that of the links closing a cycle the last one written is refused.
void CVxStoryboard3DSceneDescription::resolveLinks(const SLinks& links)
{
    for (const CVxString& linkerId : links.linkers) {
        CVxStoryboard3DObjectBase* linker = FindObject(linkerId);
        if (!linker) {
            CVxMessageLogger().error() << "Failed to find linker with id=" << linkerId;
            continue;
        }
        // The lookup with at() can't fail, since readLinker adds every linker to the list and the
        // map together.
        for (const CVxString& targetId : links.targets.at(linkerId)) {
            // Caught before the cycle check, which would refuse it too, to give a more fitting
            // message.
            if (targetId == linkerId) {
                CVxMessageLogger().error() << "Linker id and target id have the same name " << linkerId;
                continue;
            }
            CVxStoryboard3DObjectBase* target = FindObject(targetId);
            if (!target) {
                CVxMessageLogger().error() << "Failed to find target with id=" << targetId;
                continue;
            }
            // Tested against the parents set so far, so each accepted link keeps the graph free of
            // cycles. EvaluateWorldMatrix depends on that to end its walk.
            if (storyboard3DClosesCycle(linker, target)) {
                CVxMessageLogger().error() << "Linker id=" << linkerId << " can't link target id=" << targetId
                                           << ": the target is an ancestor of the linker!";
                continue;
            }
            // An object has one parent: if A and later C both link B, B ends up under C.
            target->SetParent(linker);
        }
    }
}
