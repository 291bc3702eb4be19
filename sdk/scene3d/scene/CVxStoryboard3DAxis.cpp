/*
 * Composes an axis's transform from the full set of transform names, using the rotation order and
 * reference centre that ReadAttributes must have taken from the element beforehand.
 */
#include "CVxStoryboard3DAxis.h"

#include "VxStoryboard3DTransformNames_p.h"

void CVxStoryboard3DAxis::ComputeLocalTransform(double time, CVxExpressionVarCtx* vars, CVxMatrix4x4* matrix)
{
    ComposeTransform(VxStoryboard3DFullTransformNames(), time, vars, matrix, rotationOrder(), referenceImageCentre());
}

CVxString CVxStoryboard3DAxis::EffectName() const
{
    return CVxString(CVxLatin1String("axis"));
}

bool CVxStoryboard3DAxis::ReadAttributes(const CVxXmlStreamAttributes& attributes)
{
    ReadRotationOrder(attributes);
    ReadReferenceImageCentre(attributes);
    return true;
}
