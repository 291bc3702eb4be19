#pragma once

#include "CVxString.h"
#include "CVxStringRef.h"
#include "SVxMakeupLayers.h"
#include "VxStringHash.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CVxMakeupDescription;
class CVxMakeupEffectLayer;
class CVxXmlStreamReader;

// One "effect" element of a makeup description: a feature ("lip", ...) with its tint and its
// layers in file order. Read-only once read.
class CVxMakeupDescriptionEffect {
public:
    explicit CVxMakeupDescriptionEffect(CVxMakeupDescription* description);
    ~CVxMakeupDescriptionEffect();
    CVxMakeupDescriptionEffect(const CVxMakeupDescriptionEffect&) = delete;
    CVxMakeupDescriptionEffect& operator=(const CVxMakeupDescriptionEffect&) = delete;

    // The reader is on the "effect" start element and is left on its end element. In a package of
    // one feature (packageType above 0) an effect of another feature is skipped and stays empty.
    void read(CVxXmlStreamReader& reader, std::int32_t packageType);
    // The layer of the element the reader is on; an unknown element is skipped whole.
    void readLayer(CVxXmlStreamReader& reader);
    // Takes the layer over; look-up by id finds the first layer of an id.
    void addLayer(std::unique_ptr<CVxMakeupEffectLayer> layer);

    const CVxString& id() const { return m_id; }
    // Straight colour; (0, 0, 0, 0) when the element gives none.
    const std::array<float, 4>& textureColour() const { return m_textureColour; }
    const std::vector<std::unique_ptr<CVxMakeupEffectLayer>>& layers() const { return m_layers; }
    const CVxMakeupEffectLayer* findLayer(const CVxString& id) const;
    CVxMakeupDescription* description() const { return m_description; }

    // The layers as the makeup effect reads them, made once the element was read.
    const SVxMakeupPackageLayerSet& layerSet() const { return m_layerSet; }
    // The layer whose view in layerSet() that is; null for a view of another effect.
    const CVxMakeupEffectLayer* layerOf(const SVxMakeupPackageLayer& view) const;

private:
    void readTextureColour(const CVxStringRef& text);

    CVxString m_id;
    std::array<float, 4> m_textureColour {};
    std::vector<std::unique_ptr<CVxMakeupEffectLayer>> m_layers;
    std::unordered_map<CVxString, const CVxMakeupEffectLayer*> m_layersById;
    CVxMakeupDescription* m_description;
    SVxMakeupPackageLayerSet m_layerSet;
};
