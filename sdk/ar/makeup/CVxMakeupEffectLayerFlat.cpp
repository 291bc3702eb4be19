/*
 * Reads the attributes of the flat layers and adds each layer's own value to the view the base
 * class makes. Each read() takes what it needs from the start tag and then skips the element, so
 * the order within it matters.
 */
#include "CVxMakeupEffectLayerFlat.h"

#include "VxARSceneXml_p.h"

CVxMakeupEffectLayer2D::CVxMakeupEffectLayer2D(CVxMakeupDescriptionEffect* effect)
    : CVxMakeupEffectLayer(VxMakeupLayer2D, effect)
{
}

void CVxMakeupEffectLayer2D::read(CVxXmlStreamReader& reader)
{
    readIdAndSource(reader);
    m_regional = CARSceneAttributes(reader.attributes()).boolean("regional");
    reader.skipCurrentElement();
}

SVxMakeupPackageLayer CVxMakeupEffectLayer2D::view(std::int32_t index) const
{
    SVxMakeupPackageLayer layer = CVxMakeupEffectLayer::view(index);
    layer.regional = m_regional;
    return layer;
}

CVxMakeupEffectStrengthLayer::CVxMakeupEffectStrengthLayer(
    std::int32_t kind, CVxMakeupDescriptionEffect* effect, bool sourced)
    : CVxMakeupEffectLayer(kind, effect)
    , m_sourced(sourced)
{
}

void CVxMakeupEffectStrengthLayer::read(CVxXmlStreamReader& reader)
{
    // Distortion passes true and reads a source as well; highlight passes false and has only its
    // id.
    if (m_sourced)
        readIdAndSource(reader);
    else
        readId(reader);
    // With no attribute m_intensity keeps 1, and "0.4" makes it 0.4. On a second read of the same
    // object, a missing attribute keeps the earlier value.
    const CARSceneAttributes values(reader.attributes());
    // Only a written value replaces the default; one that is no number gives 0.
    if (!values.text("intensity").isEmpty())
        m_intensity = values.number("intensity");
    reader.skipCurrentElement();
}

SVxMakeupPackageLayer CVxMakeupEffectStrengthLayer::view(std::int32_t index) const
{
    SVxMakeupPackageLayer layer = CVxMakeupEffectLayer::view(index);
    layer.intensity = m_intensity;
    return layer;
}

CVxMakeupEffectLayerDistortion::CVxMakeupEffectLayerDistortion(CVxMakeupDescriptionEffect* effect)
    : CVxMakeupEffectStrengthLayer(VxMakeupLayerDistortion, effect, true)
{
}

CVxMakeupEffectLayerHighlight::CVxMakeupEffectLayerHighlight(CVxMakeupDescriptionEffect* effect)
    : CVxMakeupEffectStrengthLayer(VxMakeupLayerHighlight, effect, false)
{
}
