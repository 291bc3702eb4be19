/*
 * Builds the 2D transform of one effect from its parameters at one time. Scale and z rotation are
 * composed around the anchor, while a tilt about x or y goes through a 4x4 matrix that is then
 * flattened. Values within 0.001 of neutral count as neutral.
 */
#include "CVxMatrix4x4.h"
#include "VxStoryboardEvaluation.h"

#include <cmath>

namespace {

bool differs(double value, double neutral)
{
    return std::fabs(value - neutral) > 0.001;
}

// The tilt about the anchor's final place, projected onto the plane z = 0.
CVxTransform tilt(float rotationX, float rotationY, float anchorX, float anchorY)
{
    CVxMatrix4x4 matrix;
    matrix.translate(anchorX, anchorY, 0);
    matrix.rotate(rotationX, 1, 0, 0);
    matrix.rotate(rotationY, 0, 1, 0);
    matrix.translate(-anchorX, -anchorY, 0);
    // Leaving out the third row and column drops the depth, so a rotationY of 60 halves the width.
    return CVxTransform(matrix(0, 0), matrix(1, 0), matrix(3, 0), matrix(0, 1), matrix(1, 1), matrix(3, 1),
        matrix(0, 3), matrix(1, 3), matrix(3, 3));
}

} // namespace

CVxTransform EvaluateStoryboardTransform(CVxStoryboardParamSet& effect, double time, CVxExpressionVarCtx* vars)
{
    static const CVxString scaleXName("scaleX"), scaleYName("scaleY"), rotationXName("rotationX"),
        rotationYName("rotationY"), rotationZName("rotationZ"), transXName("transX"), transYName("transY"),
        anchorXName("anchorX"), anchorYName("anchorY");
    const double scaleX = effect.GetFloat(scaleXName, time, vars);
    const double scaleY = effect.GetFloat(scaleYName, time, vars);
    const double rotationX = effect.GetFloat(rotationXName, time, vars);
    const double rotationY = effect.GetFloat(rotationYName, time, vars);
    const double rotationZ = effect.GetFloat(rotationZName, time, vars);
    const float transX = float(effect.GetFloat(transXName, time, vars));
    const float transY = float(effect.GetFloat(transYName, time, vars));
    const bool scaling = differs(scaleX, 1) || differs(scaleY, 1);
    const bool tilting = differs(rotationX, 0) || differs(rotationY, 0);
    // A tilt counts as rotating so that it gets past the early return below.
    const bool rotating = differs(rotationZ, 0) || tilting;
    // Without scale or rotation the anchor would cancel out.
    if (!scaling && !rotating)
        return CVxTransform::fromTranslate(transX, transY);
    const float anchorX = float(effect.GetFloat(anchorXName, time, vars));
    const float anchorY = float(effect.GetFloat(anchorYName, time, vars));
    // The call made last acts first on a point. With anchorX 10, transX 5 and scaleX 2, x = 12
    // becomes 2, then 4, then 19.
    CVxTransform transform = CVxTransform::fromTranslate(anchorX + transX, anchorY + transY);
    if (rotating)
        transform.rotate(float(rotationZ));
    if (scaling)
        transform.scale(float(scaleX), float(scaleY));
    transform.translate(-anchorX, -anchorY);
    // The tilt comes last and turns about the anchor's place after the move.
    if (tilting)
        transform *= tilt(float(rotationX), float(rotationY), anchorX + transX, anchorY + transY);
    return transform;
}
