/*
 * Reads a point or directional light with its shadow settings from XML attributes. The light type
 * steers the rest: it picks the effect name and the set of transform names, so it must be read
 * before either is asked for.
 */
#include "CVxStoryboard3DLight.h"

#include "CVxMessageLogger.h"
#include "VxDescriptionValues.h"
#include "VxStoryboard3DAttributes_p.h"
#include "VxStoryboard3DTransformNames_p.h"

bool CVxStoryboard3DLight::IsInvalid() const
{
    return CVxStoryboard3DObjectBase::IsInvalid() || m_lightType == InvalidLight;
}

void CVxStoryboard3DLight::ComputeLocalTransform(double time, CVxExpressionVarCtx* vars, CVxMatrix4x4* matrix)
{
    // Types other than directional, InvalidLight included, take the point light's names, as in
    // EffectName.
    const SVxStoryboard3DTransformNames& names = m_lightType == DirectionalLight
        ? VxStoryboard3DDirectionalLightTransformNames()
        : VxStoryboard3DPointLightTransformNames();
    // Lights have a fixed rotation order and no reference image centre, so neither attribute is
    // read for them. The string is static so that it is built once and not on each call.
    static const CVxString order(CVxLatin1String("zyx"));
    ComposeTransform(names, time, vars, matrix, order, false);
}

void CVxStoryboard3DLight::GetShadowBias(float* bias, float* slopeScaledBias) const
{
    // Either pointer may be null when the caller wants only the other value.
    if (bias)
        *bias = m_shadowBias;
    if (slopeScaledBias)
        *slopeScaledBias = m_shadowSlopeScaledBias;
}

CVxString CVxStoryboard3DLight::EffectName() const
{
    return CVxString(CVxLatin1String(m_lightType == DirectionalLight ? "directionalLight" : "pointLight"));
}

bool CVxStoryboard3DLight::ReadAttributes(const CVxXmlStreamAttributes& attributes)
{
    ReadSelected(attributes);
    const CVxStringRef type = VxStoryboard3DAttribute(attributes, "type");
    // An absent type keeps the current one; only a text that is present and unknown fails the
    // reading.
    if (!type.isNull()) {
        if (type == CVxLatin1String("point")) {
            m_lightType = PointLight;
        } else if (type == CVxLatin1String("directional")) {
            m_lightType = DirectionalLight;
        } else {
            CVxMessageLogger().error() << "Invalid light type " << type.toString();
            // Set besides returning false, so that IsInvalid also reports the light.
            m_lightType = InvalidLight;
            return false;
        }
    }
    const CVxStringRef shadow = VxStoryboard3DAttribute(attributes, "enableShadow");
    if (!shadow.isNull())
        m_shadowEnabled = ParseBooleanString(shadow);
    const CVxStringRef bias = VxStoryboard3DAttribute(attributes, "shadowMappingBias");
    if (!bias.isNull())
        m_shadowBias = float(VxStoryboard3DReal(bias));
    const CVxStringRef slope = VxStoryboard3DAttribute(attributes, "shadowMappingSlopeScaledBias");
    if (!slope.isNull())
        m_shadowSlopeScaledBias = float(VxStoryboard3DReal(slope));
    return true;
}
