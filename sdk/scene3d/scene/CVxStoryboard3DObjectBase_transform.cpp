/*
 * Turns an object's parameters at a given time into its local transform and then into a world
 * matrix under its parent. EvaluateWorldMatrix orders the work along the parent links and has
 * evaluateOwn do each object, which calls the kind's ComputeLocalTransform; ComposeTransform is
 * the common builder for such transforms. The evaluated mark is the state they share: a parent's
 * world matrix may be used only once its mark is set for the frame. The marks must therefore be
 * cleared before another time or aspect ratio is evaluated.
 */
#include "CVxStoryboard3DObjectBase.h"

#include "SVxExprEvalContext.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kStoryboard3DSmallestAngle = 0.01f;
constexpr double kStoryboard3DAspectTolerance = 0.005;

float storyboard3DValue(CVxStoryboardParamSet* set, const CVxString& name, double time, CVxExpressionVarCtx* vars)
{
    return name.isEmpty() ? 0.0f : float(set->GetFloat(name, time, vars));
}

void storyboard3DRotate(CVxMatrix4x4* matrix, const CVxString& name, float angle, float x, float y, float z)
{
    // Angles below 0.01 either way, such as 0.005, are dropped, which saves a matrix product.
    if (!name.isEmpty() && std::fabs(angle) >= kStoryboard3DSmallestAngle)
        matrix->rotate(angle, x, y, z);
}

} // namespace

void CVxStoryboard3DObjectBase::ComposeTransform(const SVxStoryboard3DTransformNames& names, double time,
    CVxExpressionVarCtx* vars, CVxMatrix4x4* matrix, const CVxString& rotationOrder, bool referenceImageCentre)
{
    CVxStoryboardParamSet* set = m_paramSet.get();
    // Without a set the matrix stays as the caller passed it.
    if (!set)
        return;
    const float anchorX = storyboard3DValue(set, names.anchorX, time, vars);
    const float anchorY = storyboard3DValue(set, names.anchorY, time, vars);
    const float anchorZ = storyboard3DValue(set, names.anchorZ, time, vars);
    const bool hasAnchor = !names.anchorX.isEmpty() || !names.anchorY.isEmpty() || !names.anchorZ.isEmpty();
    float x = storyboard3DValue(set, names.transX, time, vars);
    float y = storyboard3DValue(set, names.transY, time, vars);
    float z = storyboard3DValue(set, names.transZ, time, vars);
    // Without scale or rotation, anchor 10 and position 100 give translate(110) here and
    // translate(-10) at the end, so the anchor point lands at 110 and the origin at 100. With the
    // flag set, the anchor point itself lands at 100.
    if (!referenceImageCentre) {
        x += anchorX;
        y += anchorY;
        z += anchorZ;
    }
    matrix->translate(x, y, z);

    const float rotX = storyboard3DValue(set, names.rotX, time, vars);
    const float rotY = storyboard3DValue(set, names.rotY, time, vars);
    const float rotZ = storyboard3DValue(set, names.rotZ, time, vars);
    // Exactly "xyz" selects this order; any other text, the empty one included, takes the z, y, x
    // branch.
    if (rotationOrder == CVxLatin1String("xyz")) {
        storyboard3DRotate(matrix, names.rotX, rotX, 1, 0, 0);
        storyboard3DRotate(matrix, names.rotY, rotY, 0, 1, 0);
        storyboard3DRotate(matrix, names.rotZ, rotZ, 0, 0, 1);
    } else {
        storyboard3DRotate(matrix, names.rotZ, rotZ, 0, 0, 1);
        storyboard3DRotate(matrix, names.rotY, rotY, 0, 1, 0);
        storyboard3DRotate(matrix, names.rotX, rotX, 1, 0, 0);
    }
    // The scaleZ name decides for all three. A kind that gives it must name scaleX and scaleY too,
    // because an empty name yields 0 and would flatten that axis.
    if (!names.scaleZ.isEmpty()) {
        matrix->scale(storyboard3DValue(set, names.scaleX, time, vars), storyboard3DValue(set, names.scaleY, time, vars),
            storyboard3DValue(set, names.scaleZ, time, vars));
    }
    if (hasAnchor)
        matrix->translate(-anchorX, -anchorY, -anchorZ);
}

void CVxStoryboard3DObjectBase::EvaluateWorldMatrix(double time, double aspectRatio, CVxExpressionVarCtx* vars)
{
    // An object may have been done already as the ancestor of another one.
    if (m_evaluated)
        return;
    if (!m_parent || m_parent->m_evaluated) {
        evaluateOwn(time, aspectRatio, vars);
        return;
    }
    // The unevaluated ancestors, nearest first; the link reader refuses cycles, so the walk ends.
    std::vector<CVxStoryboard3DObjectBase*> chain;
    for (CVxStoryboard3DObjectBase* object = this; object && !object->m_evaluated; object = object->m_parent)
        chain.push_back(object);
    // Backwards, so the farthest ancestor comes first: for C under B under A the chain is C, B, A
    // and the work runs A, B, C.
    for (auto object = chain.rbegin(); object != chain.rend(); ++object)
        (*object)->evaluateOwn(time, aspectRatio, vars);
}

// With the parent, if any, evaluated already.
void CVxStoryboard3DObjectBase::evaluateOwn(double time, double aspectRatio, CVxExpressionVarCtx* vars)
{
    // Must precede ComputeLocalTransform, which evaluates the expressions that may read the
    // variable.
    if (m_paramSet && m_paramSet->hasExpressions())
        m_paramSet->SetBuiltinVariable(VxExprVarTimelineAspectRatio, CVxVariant(aspectRatio));
    CVxMatrix4x4 local;
    ComputeLocalTransform(time, vars, &local);
    const float expected = ExpectedAspectRatio();
    if (expected > 0 && aspectRatio > 0 && std::fabs(aspectRatio - expected) > kStoryboard3DAspectTolerance) {
        CVxMatrix4x4 correction;
        correction.scale(float(aspectRatio / expected), 1.0f, 1.0f);
        // Multiplied from the left, so the x position is corrected along with the width: for
        // expected 1.6 and an output of 1.2 the factor is 0.75, and x = 100 becomes 75.
        local = correction * local;
    }
    m_worldMatrix = m_parent ? m_parent->m_worldMatrix * local : local;
    m_evaluated = true;
}
