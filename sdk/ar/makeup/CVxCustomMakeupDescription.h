#pragma once

#include "CVxString.h"
#include "SVxMakeupLayers.h"
#include "VxStringHash.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CVxCustomMakeupEffect;
class CVxMakeupEffectInfo;
struct SVxMakeupItem;

// A layer of a custom makeup, from the application's makeup value rather than a file.
class CVxCustomMakeupEffectLayer {
public:
    CVxCustomMakeupEffectLayer(std::int32_t kind, CVxCustomMakeupEffect* effect, const SVxMakeupItem& item);
    virtual ~CVxCustomMakeupEffectLayer() = default;
    CVxCustomMakeupEffectLayer(const CVxCustomMakeupEffectLayer&) = delete;
    CVxCustomMakeupEffectLayer& operator=(const CVxCustomMakeupEffectLayer&) = delete;

    virtual bool isEmpty() const = 0;
    virtual bool isNeutral() const = 0;
    // The layer as the makeup effect reads it; index is its place in its feature.
    virtual SVxCustomMakeupLayer view(std::int32_t index) const;

    const CVxString& id() const { return m_id; }
    float intensity() const { return m_intensity; }
    std::int32_t kind() const { return m_kind; }
    CVxCustomMakeupEffect* effect() const { return m_effect; }
    const CVxString& source() const { return m_source; }

private:
    CVxString m_id;
    float m_intensity;
    std::int32_t m_kind;
    CVxCustomMakeupEffect* m_effect;
    CVxString m_source;
};

// A texture of the feature's built-in 3D scene, tinted.
class CVxCustomMakeupEffectLayer3D : public CVxCustomMakeupEffectLayer {
public:
    CVxCustomMakeupEffectLayer3D(CVxCustomMakeupEffect* effect, const SVxMakeupItem& item);

    bool isEmpty() const override { return false; }
    bool isNeutral() const override;
    SVxCustomMakeupLayer view(std::int32_t index) const override;

    const std::array<float, 4>& colour() const { return m_colour; }
    double furtherValue() const { return m_furtherValue; }

private:
    std::array<float, 4> m_colour;
    double m_furtherValue;
};

// A colour lookup table applied inside the feature's region.
class CVxCustomMakeupEffectLayerLut : public CVxCustomMakeupEffectLayer {
public:
    CVxCustomMakeupEffectLayerLut(CVxCustomMakeupEffect* effect, const SVxMakeupItem& item);

    bool isEmpty() const override { return source().isEmpty(); }
    bool isNeutral() const override;
};

// One feature of a custom makeup with its layers in the value's order.
class CVxCustomMakeupEffect {
public:
    CVxCustomMakeupEffect(const CVxString& id, const std::array<float, 4>& colour, float intensity);
    ~CVxCustomMakeupEffect();
    CVxCustomMakeupEffect(const CVxCustomMakeupEffect&) = delete;
    CVxCustomMakeupEffect& operator=(const CVxCustomMakeupEffect&) = delete;

    // Takes the layer over; look-up by id finds the first layer of an id.
    void addLayer(std::unique_ptr<CVxCustomMakeupEffectLayer> layer);
    // Made once the layers were added.
    void makeLayerSet();

    const CVxString& id() const { return m_id; }
    const std::array<float, 4>& colour() const { return m_colour; }
    float intensity() const { return m_intensity; }
    const std::vector<std::unique_ptr<CVxCustomMakeupEffectLayer>>& layers() const { return m_layers; }
    const CVxCustomMakeupEffectLayer* findLayer(const CVxString& id) const;
    const SVxCustomMakeupLayerSet& layerSet() const { return m_layerSet; }

private:
    CVxString m_id;
    std::array<float, 4> m_colour;
    float m_intensity;
    std::vector<std::unique_ptr<CVxCustomMakeupEffectLayer>> m_layers;
    std::unordered_map<CVxString, const CVxCustomMakeupEffectLayer*> m_layersById;
    SVxCustomMakeupLayerSet m_layerSet;
};

// The custom makeup that the application describes in the makeup effect's object parameter, built
// anew from each value the context meets. Its lookup tables are named in the application's
// resources (":/ar/makeup").
class CVxCustomMakeupDescription {
public:
    explicit CVxCustomMakeupDescription(const CVxMakeupEffectInfo& info);
    ~CVxCustomMakeupDescription();
    CVxCustomMakeupDescription(const CVxCustomMakeupDescription&) = delete;
    CVxCustomMakeupDescription& operator=(const CVxCustomMakeupDescription&) = delete;

    const std::vector<std::unique_ptr<CVxCustomMakeupEffect>>& effects() const { return m_effects; }
    // The first effect of the id, or null.
    const CVxCustomMakeupEffect* findEffect(const CVxString& id) const;

private:
    std::vector<std::unique_ptr<CVxCustomMakeupEffect>> m_effects;
    std::unordered_map<CVxString, const CVxCustomMakeupEffect*> m_effectsById;
};
