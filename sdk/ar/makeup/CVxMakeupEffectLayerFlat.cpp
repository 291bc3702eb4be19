#include "CVxMakeupEffectLayerFlat.h"

#include "VxARSceneXml_p.h"

namespace {

// Only a written value replaces the default; one that is no number gives 0.
void readMakeupIntensity(const CARSceneAttributes& values, float* intensity)
{
    if (!values.text("intensity").isEmpty())
        *intensity = values.number("intensity");
}

} // namespace

CVxMakeupEffectLayer2D::CVxMakeupEffectLayer2D(CVxMakeupDescriptionEffect* effect)
    : CVxMakeupEffectLayer(VxMakeupLayer2D, effect)
{
}

void CVxMakeupEffectLayer2D::read(CVxXmlStreamReader& reader)
{
    readId(reader);
    const CARSceneAttributes values(reader.attributes());
    m_source = values.text("source").toString();
    m_regional = values.boolean("regional");
    reader.skipCurrentElement();
}

SVxMakeupPackageLayer CVxMakeupEffectLayer2D::view(std::int32_t index) const
{
    SVxMakeupPackageLayer layer = CVxMakeupEffectLayer::view(index);
    layer.source = m_source;
    layer.regional = m_regional;
    return layer;
}

CVxMakeupEffectLayerDistortion::CVxMakeupEffectLayerDistortion(CVxMakeupDescriptionEffect* effect)
    : CVxMakeupEffectLayer(VxMakeupLayerDistortion, effect)
{
}

void CVxMakeupEffectLayerDistortion::read(CVxXmlStreamReader& reader)
{
    readId(reader);
    const CARSceneAttributes values(reader.attributes());
    m_source = values.text("source").toString();
    readMakeupIntensity(values, &m_intensity);
    reader.skipCurrentElement();
}

SVxMakeupPackageLayer CVxMakeupEffectLayerDistortion::view(std::int32_t index) const
{
    SVxMakeupPackageLayer layer = CVxMakeupEffectLayer::view(index);
    layer.source = m_source;
    layer.intensity = m_intensity;
    return layer;
}

CVxMakeupEffectLayerHighlight::CVxMakeupEffectLayerHighlight(CVxMakeupDescriptionEffect* effect)
    : CVxMakeupEffectLayer(VxMakeupLayerHighlight, effect)
{
}

void CVxMakeupEffectLayerHighlight::read(CVxXmlStreamReader& reader)
{
    readId(reader);
    readMakeupIntensity(CARSceneAttributes(reader.attributes()), &m_intensity);
    reader.skipCurrentElement();
}

SVxMakeupPackageLayer CVxMakeupEffectLayerHighlight::view(std::int32_t index) const
{
    SVxMakeupPackageLayer layer = CVxMakeupEffectLayer::view(index);
    layer.intensity = m_intensity;
    return layer;
}
