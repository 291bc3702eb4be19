/*
 * Reads a 3D makeup layer from its package and flattens the material files it names into the view
 * handed out. read() fills the material table from the child elements and then loads the files
 * from it; view() only copies what read() left, so before a read it adds no materials.
 */
#include "CVxMakeupEffectLayer3D.h"

#include "CVxMakeupDescription.h"
#include "CVxMakeupDescriptionEffect.h"
#include "VxARSceneXml_p.h"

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
    // Comes before the child loop, which moves the reader off the start tag and its attributes.
    readIdAndSource(reader);
    VxReadXmlChildren(reader, [&] {
        if (ARSceneIs(reader.name(), "materialTable"))
            VxReadMaterialTable(reader, &m_materialTable);
        else
            reader.skipCurrentElement();
    });
    // Material files stay inside the package, like the scene they dress.
    m_materials = VxLoadMaterialFiles(effect()->description()->folder(), m_materialTable);
}

SVxMakeupPackageLayer CVxMakeupEffectLayer3D::view(std::int32_t index) const
{
    SVxMakeupPackageLayer layer = CVxMakeupEffectLayer::view(index);
    // Adds one entry per material, not per file: two files with 2 and 3 materials give 5 entries.
    // Those of one file share materialName and differ in key.
    for (const auto& [key, file] : m_materials) {
        for (const auto& [materialIndex, material] : file->materials()) {
            SVxMakeupLayerMaterial replacement;
            replacement.materialName = key;
            replacement.key = materialIndex;
            replacement.name = material.name;
            replacement.primaryTexture = material.diffuseTexture;
            replacement.secondaryTexture = material.mouthClosedDiffuseTexture;
            // Position alone tells these textures apart: reflection, normal, specular. The vectors
            // below go by position too: diffuse, specular, ambient, emissive.
            replacement.furtherTextures = { material.reflectionTexture, material.normalTexture, material.specularTexture };
            replacement.vectors = { makeupColour(material.diffuseColor), makeupColour(material.specularColor),
                makeupColour(material.ambientColor), makeupColour(material.emissiveColor) };
            replacement.shininess = material.shininess;
            replacement.reflectivity = material.reflectivity;
            replacement.intensity = material.opacity;
            layer.materials.push_back(replacement);
        }
    }
    return layer;
}
