/*
 * Reads a camera's projection settings from its element and composes its transform from the
 * camera's own set of transform names. An absent attribute keeps the member's default, and reading
 * does not fail on a bad value.
 */
#include "CVxStoryboard3DCamera.h"

#include "VxStoryboard3DAttributes_p.h"
#include "VxStoryboard3DTransformNames_p.h"

#include <algorithm>

void CVxStoryboard3DCamera::ComputeLocalTransform(double time, CVxExpressionVarCtx* vars, CVxMatrix4x4* matrix)
{
    ComposeTransform(VxStoryboard3DCameraTransformNames(), time, vars, matrix, rotationOrder(), referenceImageCentre());
}

CVxString CVxStoryboard3DCamera::EffectName() const
{
    return CVxString(CVxLatin1String("camera"));
}

bool CVxStoryboard3DCamera::ReadAttributes(const CVxXmlStreamAttributes& attributes)
{
    ReadSelected(attributes);
    const CVxStringRef projection = VxStoryboard3DAttribute(attributes, "projectionMode");
    // Another text, or none, keeps the current mode, which starts as perspective.
    if (projection == CVxLatin1String("perspective"))
        m_projectionMode = Perspective;
    else if (projection == CVxLatin1String("orthographic"))
        m_projectionMode = Orthographic;
    ReadRotationOrder(attributes);
    const CVxStringRef nearPlane = VxStoryboard3DAttribute(attributes, "nearPlane");
    if (!nearPlane.isNull())
        m_nearPlane = float(VxStoryboard3DReal(nearPlane));
    const CVxStringRef farPlane = VxStoryboard3DAttribute(attributes, "farPlane");
    if (!farPlane.isNull())
        m_farPlane = float(VxStoryboard3DReal(farPlane));
    ReadReferenceImageCentre(attributes);
    const CVxStringRef planeRatio = VxStoryboard3DAttribute(attributes, "projectionPlaneAR");
    if (!planeRatio.isNull())
        m_projectionPlaneAspectRatio = float(VxStoryboard3DReal(planeRatio));
    // The clamps come after both planes are read, since the far limit depends on the final near
    // plane: 0 and 0.5 become 0.1 and 1.1, and a near plane of 20000 alone lifts the default far
    // plane to 20001.
    m_nearPlane = std::max(m_nearPlane, 0.1f);
    m_farPlane = std::max(m_farPlane, m_nearPlane + 1.0f);
    return true;
}
