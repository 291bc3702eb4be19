/*
 * Turns the application's makeup value into features that own their layers, and prepares for each
 * feature a flat layer set for the effect to read. The description's constructor does all the
 * building: it creates a feature, adds its layers, makes the layer set and only then files the
 * feature. Look-up by id goes through maps of bare pointers into the owned objects, and the first
 * object with an id wins.
 */
#include "CVxCustomMakeupDescription.h"

#include "CVxMakeupEffectInfo.h"
#include "CVxMakeupEffectLayer.h"
#include "CVxMessageLogger.h"
#include "VxMakeupLayerTypes.h"

// The feature is kept as a bare pointer back to the owner, which holds the layer and so outlives
// it.
CVxCustomMakeupEffectLayer::CVxCustomMakeupEffectLayer(
    std::int32_t kind, CVxCustomMakeupEffect* effect, const SVxMakeupItem& item)
    : m_id(item.text)
    , m_intensity(item.intensity)
    , m_kind(kind)
    , m_effect(effect)
    , m_source(item.secondText)
{
}

SVxCustomMakeupLayer CVxCustomMakeupEffectLayer::view(std::int32_t index) const
{
    SVxCustomMakeupLayer layer;
    // The view's id is the layer's place in its feature, not the text id that findLayer uses.
    layer.id = index;
    layer.intensity = m_intensity;
    layer.kind = m_kind;
    layer.source = m_source;
    return layer;
}

CVxCustomMakeupEffectLayer3D::CVxCustomMakeupEffectLayer3D(CVxCustomMakeupEffect* effect, const SVxMakeupItem& item)
    : CVxCustomMakeupEffectLayer(VxCustomMakeupLayer3D, effect, item)
    , m_colour(item.colour)
    , m_furtherValue(item.furtherValue)
{
}

bool CVxCustomMakeupEffectLayer3D::isNeutral() const
{
    // Without a source there is nothing to draw, and isEmpty is always false for this kind, so the
    // missing source has to be caught here.
    return source().isEmpty() || VxIsNeutralMakeupIntensity(intensity());
}

SVxCustomMakeupLayer CVxCustomMakeupEffectLayer3D::view(std::int32_t index) const
{
    SVxCustomMakeupLayer layer = CVxCustomMakeupEffectLayer::view(index);
    layer.colour = m_colour;
    layer.furtherValue = float(m_furtherValue);
    return layer;
}

CVxCustomMakeupEffectLayerLut::CVxCustomMakeupEffectLayerLut(CVxCustomMakeupEffect* effect, const SVxMakeupItem& item)
    : CVxCustomMakeupEffectLayer(VxCustomMakeupLayerLut, effect, item)
{
}

bool CVxCustomMakeupEffectLayerLut::isNeutral() const
{
    // Looks at the intensity alone; a missing table is reported by isEmpty, so a caller needs both
    // answers.
    return VxIsNeutralMakeupIntensity(intensity());
}

CVxCustomMakeupEffect::CVxCustomMakeupEffect(const CVxString& id, const std::array<float, 4>& colour, float intensity)
    : m_id(id)
    , m_colour(colour)
    , m_intensity(intensity)
{
}

CVxCustomMakeupEffect::~CVxCustomMakeupEffect() = default;

void CVxCustomMakeupEffect::addLayer(std::unique_ptr<CVxCustomMakeupEffectLayer> layer)
{
    // Refers into the layer object, which stays in place when its owning pointer is moved. A
    // repeated id leaves the first layer in the map and logs a warning, but the later layer is
    // still appended and appears in the layer set. Layers with an empty id are not entered for
    // look-up.
    const CVxString& id = layer->id();
    if (!id.isEmpty() && !m_layersById.emplace(id, layer.get()).second)
        CVxMessageLogger().warning() << "Makeup: more than one layer has the Id: " << id;
    m_layers.push_back(std::move(layer));
}

// Takes a copy of the present state: a layer added later is not in the set until this runs again.
// The list is cleared first, so a repeated call does not double the layers.
void CVxCustomMakeupEffect::makeLayerSet()
{
    m_layerSet.typeName = m_id;
    // Lookup tables are named beside the features' scenes.
    m_layerSet.folder = CVxString(kVxMakeupSceneFolder);
    m_layerSet.colour = m_colour;
    m_layerSet.intensity = m_intensity;
    m_layerSet.layers.clear();
    for (std::size_t i = 0; i < m_layers.size(); ++i)
        m_layerSet.layers.push_back(m_layers[i]->view(std::int32_t(i)));
}

const CVxCustomMakeupEffectLayer* CVxCustomMakeupEffect::findLayer(const CVxString& id) const
{
    const auto found = m_layersById.find(id);
    return found == m_layersById.end() ? nullptr : found->second;
}

CVxCustomMakeupDescription::CVxCustomMakeupDescription(const CVxMakeupEffectInfo& info)
{
    for (const SVxMakeup& makeup : info.makeups()) {
        if (makeup.items.empty())
            continue;
        auto effect = std::make_unique<CVxCustomMakeupEffect>(makeup.name, makeup.colour, makeup.intensity);
        for (const SVxMakeupItem& item : makeup.items) {
            // Items of other kinds are dropped, so a layer's index counts the layers kept: for an
            // unknown kind, a 3D item and a lookup table, the last two get 0 and 1. If no item is
            // kept, the feature still exists, with an empty layer set.
            if (item.kind == VxCustomMakeupLayer3D)
                effect->addLayer(std::make_unique<CVxCustomMakeupEffectLayer3D>(effect.get(), item));
            else if (item.kind == VxCustomMakeupLayerLut)
                effect->addLayer(std::make_unique<CVxCustomMakeupEffectLayerLut>(effect.get(), item));
        }
        effect->makeLayerSet();
        // Filed before the move empties the local pointer. With a repeated id both features stay
        // in the list, but findEffect gives the first.
        m_effectsById.emplace(effect->id(), effect.get());
        m_effects.push_back(std::move(effect));
    }
}

CVxCustomMakeupDescription::~CVxCustomMakeupDescription() = default;

const CVxCustomMakeupEffect* CVxCustomMakeupDescription::findEffect(const CVxString& id) const
{
    const auto found = m_effectsById.find(id);
    return found == m_effectsById.end() ? nullptr : found->second;
}
