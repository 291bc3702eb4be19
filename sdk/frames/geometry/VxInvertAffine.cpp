/*
 * Inverts the 2 x 2 part of a transform through its determinant and derives the translation that
 * undoes the original one.
 */
#include "VxInvertAffine.h"

CVxTransform VxInvertAffine(const CVxTransform& t, bool* invertible)
{
    const float det = t.m11() * t.m22() - t.m12() * t.m21();
    if (invertible)
        *invertible = det != 0;
    if (det == 0)
        return CVxTransform();
    // The new translation is the old one, negated and put through the inverted 2 x 2 part: scale 2
    // with dx 10 gives scale 0.5 with dx -5.
    return CVxTransform(t.m22() / det, -t.m12() / det, 0, -t.m21() / det, t.m11() / det, 0,
        (t.m21() * t.dy() - t.m22() * t.dx()) / det, (t.m12() * t.dx() - t.m11() * t.dy()) / det, 1);
}
