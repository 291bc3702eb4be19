/*
 * Holds what the layer kinds share: reading the id and source attributes, and making the plain
 * view that the makeup effect reads.
 */
#include "CVxMakeupEffectLayer.h"

#include "VxARSceneXml_p.h"

#include <cmath>

CVxMakeupEffectLayer::CVxMakeupEffectLayer(std::int32_t kind, CVxMakeupDescriptionEffect* effect)
    : m_kind(kind)
    , m_effect(effect)
{
}

SVxMakeupPackageLayer CVxMakeupEffectLayer::view(std::int32_t index) const
{
    SVxMakeupPackageLayer layer;
    // The view's id is the layer's position, not the id text from the file.
    layer.id = index;
    layer.kind = m_kind;
    layer.source = m_source;
    return layer;
}

void CVxMakeupEffectLayer::readId(CVxXmlStreamReader& reader)
{
    m_id = CARSceneAttributes(reader.attributes()).text("id").toString();
}

void CVxMakeupEffectLayer::readIdAndSource(CVxXmlStreamReader& reader)
{
    readId(reader);
    m_source = CARSceneAttributes(reader.attributes()).text("source").toString();
}

bool VxIsNeutralMakeupIntensity(float intensity)
{
    // Both 0.000001 and -0.000001 count as neutral, 0.001 does not; NaN fails the comparison and
    // is not neutral.
    return std::fabs(intensity) <= 1e-5f;
}
