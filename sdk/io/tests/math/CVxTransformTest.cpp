#include "CVxTransform.h"

#include <gtest/gtest.h>

#include <random>

namespace {

void expectPoint(const CVxPointF& actual, float x, float y, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

TEST(CVxTransform, TypeFollowsTheMostComplexOperation)
{
    struct Case {
        const char* name;
        CVxTransform transform;
        CVxTransform::TransformationType type;
    };
    const Case cases[] = {
        { "identity", CVxTransform(), CVxTransform::None },
        { "fromTranslate", CVxTransform::fromTranslate(1, 0), CVxTransform::Translate },
        { "fromTranslate zero", CVxTransform::fromTranslate(0, 0), CVxTransform::None },
        { "scale", CVxTransform().scale(2, 1), CVxTransform::Scale },
        { "rotate", CVxTransform().rotate(30), CVxTransform::Rotate },
        { "shear", CVxTransform().shear(0.5, 0), CVxTransform::Shear },
        { "rotate about y", CVxTransform().rotate(30, CVxTransform::YAxis), CVxTransform::Project },
        { "elements", CVxTransform(1, 0, 0, 0, 1, 0, 5, 0, 1), CVxTransform::Translate },
        { "elements projective", CVxTransform(1, 0, 0.5f, 0, 1, 0, 0, 0, 1), CVxTransform::Project },
        // Tiny values within 1e-5 count as zero.
        { "nearly identity", CVxTransform(1.000001f, 0, 0, 0, 1, 0, 0.000001f, 0, 1), CVxTransform::None },
        // Driven back to the identity by operations: recomputed as None.
        { "undone", CVxTransform().translate(3, 4).translate(-3, -4).scale(2, 2).scale(0.5f, 0.5f),
            CVxTransform::None },
        { "rotated back", CVxTransform().rotate(90).rotate(-90), CVxTransform::None },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.transform.type(), c.type) << c.name;
}

TEST(CVxTransform, NoOpOperationsLeaveTheCachedTypeAlone)
{
    // fromTranslate types exactly, where recomputing would call 1e-6 zero: the cached type shows
    // whether an operation raised the dirty level.
    CVxTransform t = CVxTransform::fromTranslate(0.000001f, 0);
    t.scale(1, 1).translate(0, 0).rotate(0).shear(0, 0);
    EXPECT_EQ(t.type(), CVxTransform::Translate);
    t.translate(0.0000001f, 0);
    EXPECT_EQ(t.type(), CVxTransform::None);
}

TEST(CVxTransform, QuarterTurnsAreExact)
{
    CVxTransform t;
    t.rotate(90);
    EXPECT_EQ(t.m11(), 0.0f);
    EXPECT_EQ(t.m12(), 1.0f);
    EXPECT_EQ(t.m21(), -1.0f);
    EXPECT_EQ(t.m22(), 0.0f);
    const CVxPointF p = t.map({ 2, 3 });
    EXPECT_EQ(p.x, -3.0f);
    EXPECT_EQ(p.y, 2.0f);

    CVxTransform half;
    half.rotate(180);
    EXPECT_EQ(half.m11(), -1.0f);
    CVxTransform minusHalf;
    minusHalf.rotate(-180); // through sine and cosine
    EXPECT_NE(minusHalf.m12(), 0.0f);
    EXPECT_NEAR(minusHalf.m11(), -1.0f, 1e-6f);
}

TEST(CVxTransform, OperationsActOnPointsBeforeTheExistingTransform)
{
    // Translate, then rotate the point first: (1, 0) -> (0, 1) -> (10, 21).
    CVxTransform t = CVxTransform::fromTranslate(10, 20);
    t.rotate(90);
    expectPoint(t.map({ 1, 0 }), 10, 21);

    CVxTransform s;
    s.translate(5, 0).scale(2, 3);
    expectPoint(s.map({ 1, 1 }), 7, 3);

    CVxTransform sheared;
    sheared.scale(2, 2).shear(1, 0);
    expectPoint(sheared.map({ 1, 1 }), 4, 2);
}

TEST(CVxTransform, ProductOfTranslateAndScaleIsTypedScale)
{
    const CVxTransform product = CVxTransform::fromTranslate(1, 2) * CVxTransform().scale(3, 4);
    EXPECT_EQ(product.type(), CVxTransform::Scale);
    expectPoint(product.map({ 1, 1 }), 6, 12);

    CVxTransform accumulated = CVxTransform::fromTranslate(1, 2);
    accumulated *= CVxTransform().scale(3, 4);
    expectPoint(accumulated.map({ 1, 1 }), 6, 12);
    EXPECT_EQ((CVxTransform() * product).type(), CVxTransform::Scale);
}

TEST(CVxTransform, InverseOfEachTypeUndoesIt)
{
    const CVxTransform transforms[] = {
        CVxTransform::fromTranslate(4, -2),
        CVxTransform().translate(3, 1).scale(2, -4),
        CVxTransform().translate(3, 1).rotate(33),
        CVxTransform().translate(3, 1).rotate(20).shear(0.3f, -0.2f).scale(1.5f, 0.7f),
        CVxTransform().translate(3, 1).rotate(25, CVxTransform::XAxis).rotate(-40, CVxTransform::YAxis),
        CVxTransform(1.2f, 0.1f, 0.0005f, -0.2f, 0.9f, 0.0002f, 5, -7, 1.1f),
    };
    for (const CVxTransform& t : transforms) {
        bool invertible = false;
        const CVxTransform inverse = t.inverted(&invertible);
        ASSERT_TRUE(invertible) << t.type();
        EXPECT_EQ(inverse.type(), t.type());
        for (const CVxPointF p : { CVxPointF { 0, 0 }, CVxPointF { 10, -3 }, CVxPointF { -7, 25 } })
            expectPoint(inverse.map(t.map(p)), p.x, p.y, 1e-3f);
    }
}

TEST(CVxTransform, SingularTransformsInvertToTheIdentity)
{
    const CVxTransform singular[] = {
        CVxTransform().scale(0.000005f, 2), CVxTransform(1, 2, 0, 2, 4, 0, 0, 0, 1), // affine, determinant 0
        CVxTransform(1, 2, 0.5f, 2, 4, 1, 3, 6, 1.5f), // projective, determinant 0
    };
    for (const CVxTransform& t : singular) {
        bool invertible = true;
        const CVxTransform inverse = t.inverted(&invertible);
        EXPECT_FALSE(invertible);
        EXPECT_EQ(inverse.type(), CVxTransform::None);
        expectPoint(inverse.map({ 3, 4 }), 3, 4, 0);
    }
    EXPECT_EQ(CVxTransform().scale(0.000005f, 2).inverted().m11(), 1.0f); // a null flag is fine
}

TEST(CVxTransform, ShortPathsAgreeWithTheFullProduct)
{
    // A projective factor forces the full 3x3 product; multiplying by it and by its inverse must
    // give back what the short paths computed.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-2, 2);
    const CVxTransform tilt = CVxTransform().rotate(15, CVxTransform::XAxis);
    for (int i = 0; i < 200; ++i) {
        CVxTransform t;
        t.translate(value(random), value(random));
        if (i % 2)
            t.scale(value(random), value(random));
        if (i % 3)
            t.rotate(value(random) * 90);
        if (i % 5 == 0)
            t.shear(value(random), value(random));
        const CVxTransform roundTrip = t * tilt * tilt.inverted();
        const CVxPointF p { value(random), value(random) };
        const CVxPointF expected = t.map(p);
        expectPoint(roundTrip.map(p), expected.x, expected.y, 2e-3f);
    }
}

TEST(CVxTransform, ProjectiveMapDividesByW)
{
    const CVxTransform t(1, 0, 0.5f, 0, 1, 0, 0, 0, 1);
    // w = 0.5 * 2 + 1 = 2.
    expectPoint(t.map({ 2, 4 }), 1, 2, 1e-6f);
    // Rotation about y: x shrinks by cos and points with x > 0 move away.
    CVxTransform tilted;
    tilted.rotate(60, CVxTransform::YAxis);
    const CVxPointF p = tilted.map({ 100, 50 });
    EXPECT_NEAR(p.x, 50 / (1 - 0.8660254f * 100 / 1024), 1e-3f);
    EXPECT_NEAR(p.y, 50 / (1 - 0.8660254f * 100 / 1024), 1e-3f);
}

} // namespace
