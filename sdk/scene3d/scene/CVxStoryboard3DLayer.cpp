/*
 * Reads a drawn layer and its geometry parameters from XML, and composes its transform from the
 * full set of transform names. The attributes have to be read before the children, because the
 * geometry type picks the descriptor that the parameter set is read with. FinishReading comes
 * last: it supplies a default set where the element had none and separates model files from
 * geometry files. IsInvalid then tells whether the result can be used.
 */
#include "CVxStoryboard3DLayer.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "CVxStoryboard3DSceneStore.h"
#include "CVxXmlStreamReader.h"
#include "VxDescriptionValues.h"
#include "VxStoryboard3DAttributes_p.h"
#include "VxStoryboard3DTransformNames_p.h"

namespace {

struct SStoryboard3DAspectName {
    const char* name;
    float ratio;
};

const SStoryboard3DAspectName kStoryboard3DAspectNames[] = {
    { "16v9", 16.0f / 9.0f },
    { "1v1", 1.0f },
    { "9v16", 0.5625f },
    { "4v3", 4.0f / 3.0f },
    { "3v4", 0.75f },
    { "18v9", 2.0f },
    { "9v18", 0.5f },
};

// An absent attribute leaves *value alone, so the member's initial value is the default: front
// faces are drawn and back faces are not.
void storyboard3DReadBool(const CVxXmlStreamAttributes& attributes, const char* name, bool* value)
{
    const CVxStringRef text = VxStoryboard3DAttribute(attributes, name);
    if (!text.isNull())
        *value = ParseBooleanString(text);
}

} // namespace

// A layer without a geometryType attribute passes ReadAttributes but keeps NoGeometry, and it is
// rejected here.
bool CVxStoryboard3DLayer::IsInvalid() const
{
    return CVxStoryboard3DObjectBase::IsInvalid() || m_geometryType == NoGeometry || !m_geometryParamSet
        || m_geometryParamSet->IsEmpty();
}

void CVxStoryboard3DLayer::ComputeLocalTransform(double time, CVxExpressionVarCtx* vars, CVxMatrix4x4* matrix)
{
    ComposeTransform(VxStoryboard3DFullTransformNames(), time, vars, matrix, rotationOrder(), referenceImageCentre());
}

CVxString CVxStoryboard3DLayer::EffectName() const
{
    return CVxString(CVxLatin1String("layer"));
}

// ModelScene falls into the default case, so the answer for a model layer changes once
// FinishReading has switched its type.
CVxString CVxStoryboard3DLayer::GeometryEffectName() const
{
    switch (m_geometryType) {
    case BilinearSurface:
        return CVxString(CVxLatin1String("bilinearSurface"));
    case BicubicSurface:
        return CVxString(CVxLatin1String("bicubicSurface"));
    case Cube:
        return CVxString(CVxLatin1String("cube"));
    case Sphere:
        return CVxString(CVxLatin1String("sphere"));
    case GeometryFile:
        return CVxString(CVxLatin1String("geometryLoader"));
    default:
        return CVxString(CVxLatin1String("plane"));
    }
}

bool CVxStoryboard3DLayer::ReadAttributes(const CVxXmlStreamAttributes& attributes)
{
    ReadSelected(attributes);
    const CVxStringRef geometry = VxStoryboard3DAttribute(attributes, "geometryType");
    if (!geometry.isNull()) {
        m_geometryType = description()->store()->GetGeometryType(geometry.toString());
        // An unknown name fails the reading, unlike the other attributes here, where an unknown
        // text does not.
        if (m_geometryType == NoGeometry) {
            CVxMessageLogger().error("Invalid geometry type!");
            return false;
        }
    }
    const CVxStringRef source = VxStoryboard3DAttribute(attributes, "source");
    if (!source.isNull())
        m_sourceId = source.toString();
    const CVxStringRef shading = VxStoryboard3DAttribute(attributes, "shadingMode");
    if (shading == CVxLatin1String("standard"))
        m_shadingMode = StandardShading;
    else if (shading == CVxLatin1String("pbr"))
        m_shadingMode = PhysicallyBasedShading;
    ReadRotationOrder(attributes);
    ReadReferenceImageCentre(attributes);
    // This must follow the reading of the shading mode, which decides whether the layer may
    // receive shadows.
    readLook(attributes);
    readShapeCorrections(attributes);
    return true;
}

// How the layer is drawn: blending, faces and shadows.
void CVxStoryboard3DLayer::readLook(const CVxXmlStreamAttributes& attributes)
{
    const CVxStringRef blending = VxStoryboard3DAttribute(attributes, "blendingMode");
    if (!blending.isNull())
        m_blendingMode = description()->store()->GetBlendingMode(blending.toString());
    storyboard3DReadBool(attributes, "drawFront", &m_drawFront);
    storyboard3DReadBool(attributes, "drawBack", &m_drawBack);
    storyboard3DReadBool(attributes, "fixPosInFaceCamera", &m_fixedPositionInFaceCamera);
    storyboard3DReadBool(attributes, "shadowReceiver", &m_shadowReceiver);
    // An unshaded layer has no light to be shadowed from.
    m_shadowReceiver = m_shadowReceiver && m_shadingMode != NoShading;
    storyboard3DReadBool(attributes, "shadowCaster", &m_shadowCaster);
}

// The output and texture shapes the layer was made for, and its depth offset.
void CVxStoryboard3DLayer::readShapeCorrections(const CVxXmlStreamAttributes& attributes)
{
    const CVxStringRef aspect = VxStoryboard3DAttribute(attributes, "expectedAR");
    // "16v9" gives about 1.78; an unknown or absent name matches no entry and leaves the ratio at
    // 0.
    for (const SStoryboard3DAspectName& entry : kStoryboard3DAspectNames) {
        if (aspect == CVxLatin1String(entry.name))
            m_expectedAspectRatio = entry.ratio;
    }
    const CVxStringRef offset = VxStoryboard3DAttribute(attributes, "polygonOffset");
    if (!offset.isNull()) {
        const std::vector<CVxStringRef> parts = offset.split(CVxChar(u','), CVxString::DropEmpty);
        // Both numbers are needed: "1,-2" sets 1 and -2, while "1" leaves the offset at 0, 0.
        if (parts.size() == 2) {
            m_polygonOffset[0] = float(VxStoryboard3DReal(parts[0]));
            m_polygonOffset[1] = float(VxStoryboard3DReal(parts[1]));
        }
    }
    const CVxStringRef mapping = VxStoryboard3DAttribute(attributes, "textureMappingMode");
    if (mapping == CVxLatin1String("crop"))
        m_textureMappingMode = CropTexture;
    const CVxStringRef textureAspect = VxStoryboard3DAttribute(attributes, "expectedTextureAR");
    // The mapping mode has to be read first, since the ratio counts only for a cropped texture and
    // stays 0 for a stretched one. When cropping, a ratio of 0 or below becomes 1.
    if (!textureAspect.isNull() && m_textureMappingMode == CropTexture) {
        const float ratio = float(VxStoryboard3DReal(textureAspect));
        m_expectedTextureAspectRatio = ratio > 0 ? ratio : 1.0f;
    }
}

void CVxStoryboard3DLayer::ReadChild(CVxXmlStreamReader& reader)
{
    if (!(reader.name() == CVxLatin1String("geometryParamSet"))) {
        reader.skipCurrentElement();
        return;
    }
    // The first set wins; a later one is skipped to its end, so that the reader stays in step, and
    // is reported.
    if (m_geometryParamSet) {
        reader.skipCurrentElement();
        CVxMessageLogger().error("You can't have more than one geometry effect!");
        return;
    }
    ReadParamSetInto(reader, GeometryEffectName(), "geometryParamSet", &m_geometryParamSet);
}

// Uses GeometryEffectName while a file layer's type is still GeometryFile, so that a default set
// is made for "geometryLoader". Switching to ModelScene any earlier would make it "plane".
void CVxStoryboard3DLayer::FinishReading()
{
    if (!m_geometryParamSet)
        m_geometryParamSet = CreateDefaultParamSet(GeometryEffectName());
    // The second test covers a default set that could not be created; such a layer stays invalid.
    if (m_geometryType != GeometryFile || !m_geometryParamSet)
        return;
    // A geometry file is ours; any other file is a 3D model for the model scene.
    const CVxString modelFile = m_geometryParamSet->GetString(CVxString(CVxLatin1String("modelFile")));
    // The case of the suffix does not matter: "a.CGE" stays a geometry file and "a.fbx" becomes a
    // model scene.
    if (!modelFile.endsWith(CVxLatin1String(".cge"), Vx::IgnoreCase))
        m_geometryType = ModelScene;
}
