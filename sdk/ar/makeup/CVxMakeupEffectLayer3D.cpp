#include "CVxMakeupEffectLayer3D.h"

#include "CVxFileInfo.h"
#include "CVxMakeupDescription.h"
#include "CVxMakeupDescriptionEffect.h"
#include "VxARSceneXml_p.h"
#include "VxResolveStoryboardResource.h"

namespace {

CVxVector4D makeupColour(const float (&rgba)[4])
{
    return { rgba[0], rgba[1], rgba[2], rgba[3] };
}

} // namespace

CVxMakeupEffectLayer3D::CVxMakeupEffectLayer3D(CVxMakeupDescriptionEffect* effect)
    : CVxMakeupEffectLayer(VxMakeupLayer3D, effect)
{
}

CVxMakeupEffectLayer3D::~CVxMakeupEffectLayer3D() = default;

void CVxMakeupEffectLayer3D::read(CVxXmlStreamReader& reader)
{
    readId(reader);
    m_source = CARSceneAttributes(reader.attributes()).text("source").toString();
    VxReadXmlChildren(reader, [&] {
        if (ARSceneIs(reader.name(), "materialTable"))
            readMaterialTable(reader);
        else
            reader.skipCurrentElement();
    });
    loadMaterials();
}

void CVxMakeupEffectLayer3D::readMaterialTable(CVxXmlStreamReader& reader)
{
    VxReadXmlChildren(reader, [&] {
        if (ARSceneIs(reader.name(), "material")) {
            const CARSceneAttributes values(reader.attributes());
            const CVxString id = values.text("id").toString();
            m_materialTable.emplace(id, SMaterialEntry { id, values.text("source").toString() });
        }
        reader.skipCurrentElement();
    });
}

void CVxMakeupEffectLayer3D::loadMaterials()
{
    m_materials.clear();
    // Material files stay inside the package, like the scene they dress.
    const SVxStoryboardResourceFolder folder { effect()->description()->folder(), false };
    for (const auto& [id, entry] : m_materialTable) {
        const CVxString path = VxResolveStoryboardResource(folder, entry.source);
        if (path.isEmpty())
            continue;
        auto file = std::make_unique<CVxMaterialInfoFile>(path);
        if (!file->materials().empty())
            m_materials.emplace(CVxFileInfo(id).completeBaseName(), std::move(file));
    }
}

SVxMakeupPackageLayer CVxMakeupEffectLayer3D::view(std::int32_t index) const
{
    SVxMakeupPackageLayer layer = CVxMakeupEffectLayer::view(index);
    layer.source = m_source;
    for (const auto& [key, file] : m_materials) {
        for (const auto& [materialIndex, material] : file->materials()) {
            SVxMakeupLayerMaterial override;
            override.materialName = key;
            override.key = materialIndex;
            override.name = material.name;
            override.primaryTexture = material.diffuseTexture;
            override.secondaryTexture = material.mouthClosedDiffuseTexture;
            override.furtherTextures = { material.reflectionTexture, material.normalTexture, material.specularTexture };
            override.vectors = { makeupColour(material.diffuseColor), makeupColour(material.specularColor),
                makeupColour(material.ambientColor), makeupColour(material.emissiveColor) };
            override.shininess = material.shininess;
            override.reflectivity = material.reflectivity;
            override.intensity = material.opacity;
            layer.materials.push_back(override);
        }
    }
    return layer;
}
