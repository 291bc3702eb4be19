#pragma once

#include "CVxString.h"
#include "SVxMakeupLayers.h"

#include <cstdint>

class CVxMakeupDescriptionEffect;
class CVxXmlStreamReader;

// One drawing step of a makeup feature in a package's description: the element it was read from
// names the sub-effect that draws it. Read once, then shared read-only with the description.
class CVxMakeupEffectLayer {
public:
    CVxMakeupEffectLayer(std::int32_t kind, CVxMakeupDescriptionEffect* effect);
    virtual ~CVxMakeupEffectLayer() = default;
    CVxMakeupEffectLayer(const CVxMakeupEffectLayer&) = delete;
    CVxMakeupEffectLayer& operator=(const CVxMakeupEffectLayer&) = delete;

    // The reader is on the layer's start element and is left on its end element.
    virtual void read(CVxXmlStreamReader& reader) = 0;
    // Nothing to draw: such a layer is dropped while the file is read.
    virtual bool isEmpty() const = 0;
    // Drawing it changes nothing.
    virtual bool isNeutral() const = 0;
    // The layer as the makeup effect reads it; index is its place in its feature.
    virtual SVxMakeupPackageLayer view(std::int32_t index) const;

    const CVxString& id() const { return m_id; }
    std::int32_t kind() const { return m_kind; }
    CVxMakeupDescriptionEffect* effect() const { return m_effect; }
    // The file the sub-effect draws, relative to the package folder; a highlight has none.
    const CVxString& source() const { return m_source; }

protected:
    void readId(CVxXmlStreamReader& reader);
    void readIdAndSource(CVxXmlStreamReader& reader);

private:
    CVxString m_id;
    CVxString m_source;
    std::int32_t m_kind;
    CVxMakeupDescriptionEffect* m_effect;
};

// Within the float nearest to 1e-5 of zero, that value included.
bool VxIsNeutralMakeupIntensity(float intensity);
