#include "VxMapRectF.h"

#include "CVxMatrix4x4.h"
#include "CVxTransform.h"

#include "GeometryExpectations.h"

#include <gtest/gtest.h>

namespace {

TEST(VxMapRectF, BoundsTheMappedCorners)
{
    const SVxRectF r { -2, 1, 2, -1 };
    SVxRectF mapped;
    CVxTransform quarter;
    quarter.rotate(90);
    VxMapRectF(r, quarter, mapped);
    expectRect(mapped, { -1, 2, 1, -2 }, 0);

    CVxMatrix4x4 matrix;
    matrix.rotate(90, 0, 0, 1);
    VxMapRectF(r, matrix, mapped);
    expectRect(mapped, { -1, 2, 1, -2 }, 0);

    CVxTransform moved = CVxTransform::fromTranslate(10, 20);
    moved.scale(2, 3);
    VxMapRectF(r, moved, mapped);
    expectRect(mapped, { 6, 23, 14, 17 });

    // 45 degrees: the bounds of a diamond.
    CVxTransform diagonal;
    diagonal.rotate(45);
    VxMapRectF({ -1, 1, 1, -1 }, diagonal, mapped);
    expectRect(mapped, { -1.4142135f, 1.4142135f, 1.4142135f, -1.4142135f });
}

TEST(VxMapRectF, IdentityShortcutsKeepTheRectangleAsGiven)
{
    // Edges in the wrong order show which form ran: only mapping the corners sorts them.
    const SVxRectF inverted { 2, -1, -2, 1 };
    SVxRectF mapped;
    VxMapRectF(inverted, CVxTransform(), mapped);
    expectRect(mapped, inverted, 0);
    VxMapRectFCorners(inverted, CVxTransform(), mapped);
    expectRect(mapped, { -2, 1, 2, -1 }, 0);
    VxMapRectF(inverted, CVxMatrix4x4(), mapped);
    expectRect(mapped, inverted, 0);
    // A general matrix holding the identity counts as the identity.
    VxMapRectF(inverted, CVxMatrix4x4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1), mapped);
    expectRect(mapped, inverted, 0);
}

} // namespace
