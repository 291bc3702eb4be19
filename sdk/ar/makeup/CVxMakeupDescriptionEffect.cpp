/*
 * Reads one "effect" element: its id, tint and layers, each layer made by the class that matches
 * its element name. Once the layers are read, a parallel list of plain views is built for the
 * makeup effect, and layerOf() leads from such a view back to its layer.
 */
#include "CVxMakeupDescriptionEffect.h"

#include "CVxMakeupDescription.h"
#include "CVxMakeupEffectLayer3D.h"
#include "CVxMakeupEffectLayerFlat.h"
#include "CVxMakeupRegistry.h"
#include "CVxMessageLogger.h"
#include "VxARSceneXml_p.h"

namespace {

std::unique_ptr<CVxMakeupEffectLayer> makeupLayerOfElement(
    const CVxStringRef& element, CVxMakeupDescriptionEffect* effect)
{
    if (ARSceneIs(element, "effect3D"))
        return std::make_unique<CVxMakeupEffectLayer3D>(effect);
    if (ARSceneIs(element, "effect2D"))
        return std::make_unique<CVxMakeupEffectLayer2D>(effect);
    if (ARSceneIs(element, "distortion"))
        return std::make_unique<CVxMakeupEffectLayerDistortion>(effect);
    if (ARSceneIs(element, "highlight"))
        return std::make_unique<CVxMakeupEffectLayerHighlight>(effect);
    // Null tells readLayer() to skip the element.
    return nullptr;
}

} // namespace

CVxMakeupDescriptionEffect::CVxMakeupDescriptionEffect(CVxMakeupDescription* description)
    : m_description(description)
{
}

CVxMakeupDescriptionEffect::~CVxMakeupDescriptionEffect() = default;

void CVxMakeupDescriptionEffect::read(CVxXmlStreamReader& reader, std::int32_t packageType)
{
    const CARSceneAttributes values(reader.attributes());
    const CVxString id = values.text("id").toString();
    // A full package (0) takes any id. For type 3, an id that maps to 5 is skipped before m_id is
    // set, so the effect stays empty.
    if (packageType != 0 && CVxMakeupRegistry::packageType(id) != packageType) {
        CVxMessageLogger().warning() << "Invalid effect id: " << id << " for package type: " << packageType;
        reader.skipCurrentElement();
        return;
    }
    m_id = id;
    readTextureColour(values.text("textureColor"));
    VxReadXmlChildren(reader, [&] { readLayer(reader); });
    m_layerSet.typeName = m_id;
    m_layerSet.colour = m_textureColour;
    m_layerSet.folder = m_description->folder();
    // Views are added in layer order and not changed afterwards: layerOf() depends on equal
    // indices and on stable addresses.
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        m_layerSet.layers.push_back(m_layers[i]->view(std::int32_t(i)));
}

void CVxMakeupDescriptionEffect::readTextureColour(const CVxStringRef& text)
{
    const std::vector<CVxStringRef> parts = ARSceneList(text, ',');
    // Three parts such as "1,0.5,0" give (1, 0.5, 0, 1), four set the alpha too, and any other
    // count leaves the colour at zero.
    if (parts.size() != 3 && parts.size() != 4)
        return;
    for (std::size_t i = 0; i < parts.size(); ++i)
        m_textureColour[i] = ARSceneFloat(parts[i]);
    if (parts.size() == 3)
        m_textureColour[3] = 1.0f;
}

void CVxMakeupDescriptionEffect::readLayer(CVxXmlStreamReader& reader)
{
    std::unique_ptr<CVxMakeupEffectLayer> layer = makeupLayerOfElement(reader.name(), this);
    if (!layer) {
        reader.skipCurrentElement();
        return;
    }
    layer->read(reader);
    if (!layer->isEmpty())
        addLayer(std::move(layer));
}

void CVxMakeupDescriptionEffect::addLayer(std::unique_ptr<CVxMakeupEffectLayer> layer)
{
    const CVxString& id = layer->id();
    // Unlike a duplicate effect, a layer with a repeated id is still kept and drawn; only the
    // look-up by id misses it. A layer without an id is not indexed.
    if (!id.isEmpty() && !m_layersById.emplace(id, layer.get()).second)
        CVxMessageLogger().warning() << "Makeup: more than one layer has the Id: " << id;
    m_layers.push_back(std::move(layer));
}

const CVxMakeupEffectLayer* CVxMakeupDescriptionEffect::findLayer(const CVxString& id) const
{
    const auto found = m_layersById.find(id);
    return found == m_layersById.end() ? nullptr : found->second;
}

const CVxMakeupEffectLayer* CVxMakeupDescriptionEffect::layerOf(const SVxMakeupPackageLayer& view) const
{
    const std::vector<SVxMakeupPackageLayer>& views = m_layerSet.layers;
    for (std::size_t i = 0; i < views.size(); ++i) {
        // Compares addresses, not contents, so two layers with the same source are still told
        // apart.
        if (&views[i] == &view)
            return m_layers[i].get();
    }
    return nullptr;
}
