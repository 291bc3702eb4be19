#include "VxMapPointForPlacementChange.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct SPlacement {
    float anchorX;
    float anchorY;
    float scaleX;
    float scaleY;
    float translateX;
    float translateY;
    float angle;
    bool translationIsAbsolute;

    // Where the anchor shows: the one point that no change of scale or rotation moves.
    CVxPointF center() const
    {
        return translationIsAbsolute ? CVxPointF { translateX, translateY }
                                     : CVxPointF { anchorX + translateX, anchorY + translateY };
    }
    CVxPointF map(const CVxPointF& point, float factorX, float factorY, float angleDelta) const
    {
        return VxMapPointForPlacementChange(anchorX, anchorY, scaleX, scaleY, translateX, translateY, angle, point,
            factorX, factorY, angleDelta, translationIsAbsolute);
    }
};

void expectPoint(const CVxPointF& actual, const CVxPointF& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

const SPlacement kPlacements[] = {
    { 0, 0, 1, 1, 0, 0, 0, true },
    { 5, 5, 2, 2, 1, 2, 30, false },
    { 5, 5, 2, 2, 1, 2, 30, true },
    { -40, 12, 0.5f, 3, 100, -20, -135, false },
};

TEST(VxMapPointForPlacementChange, NoChangeKeepsThePoint)
{
    for (const SPlacement& placement : kPlacements) {
        SCOPED_TRACE(placement.angle);
        for (const CVxPointF point : { CVxPointF { 0, 0 }, CVxPointF { 7.5f, -3 }, CVxPointF { -250, 480 } })
            expectPoint(placement.map(point, 1, 1, 0), point);
    }
}

TEST(VxMapPointForPlacementChange, TurnsAndScalesAboutThePlacedAnchor)
{
    for (const SPlacement& placement : kPlacements) {
        SCOPED_TRACE(placement.angle);
        const CVxPointF c = placement.center();
        expectPoint(placement.map(c, 3, 0.5f, 75), c);
        // A uniform factor stretches every offset from the centre, whatever the placement's angle.
        expectPoint(placement.map({ c.x + 3, c.y + 4 }, 2, 2, 0), { c.x + 6, c.y + 8 });
        // A quarter turn more takes (1, 0) from the centre to (0, 1).
        expectPoint(placement.map({ c.x + 1, c.y }, 1, 1, 90), { c.x, c.y + 1 });
    }
    expectPoint(kPlacements[0].map({ 1, 1 }, 2, 2, 0), { 2, 2 });
}

TEST(VxMapPointForPlacementChange, ScalesAlongTheItemsOwnAxes)
{
    // Turned a quarter, the item's x axis points up the screen, so its x factor stretches y.
    const SPlacement turned { 0, 0, 1, 1, 10, 20, 90, true };
    expectPoint(turned.map({ 10, 21 }, 2, 1, 0), { 10, 22 });
    expectPoint(turned.map({ 11, 20 }, 2, 1, 0), { 11, 20 });
}

TEST(VxMapPointForPlacementChange, ACollapsedPlacementTakesThePointAsItIs)
{
    // Scale 0 cannot be inverted; the point stands for itself and the new placement still has scale 0.
    const SPlacement collapsed { 3, 4, 0, 0, 1, 1, 0, false };
    const CVxPointF mapped = collapsed.map({ 50, 60 }, 2, 2, 45);
    EXPECT_TRUE(std::isfinite(mapped.x) && std::isfinite(mapped.y));
    expectPoint(mapped, collapsed.center());
}

} // namespace
