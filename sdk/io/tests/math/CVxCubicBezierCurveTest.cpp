#include "CVxCubicBezierCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

struct SCurveDeleter {
    void operator()(CVxCubicBezierCurve* curve) const { VxBezierCurveDestroy(curve); }
};
using CurvePtr = std::unique_ptr<CVxCubicBezierCurve, SCurveDeleter>;

SVxCurveKey* addKey(CVxCubicBezierCurve* curve, SVxCurvePoint point, SVxCurvePoint left, SVxCurvePoint right)
{
    return VxBezierCurveAddKey(curve, &point, &left, &right);
}

// A key with flat handles a third of the way towards x +- reach.
SVxCurveKey* addFlatKey(CVxCubicBezierCurve* curve, double x, double y, double reach = 1.0 / 3)
{
    return addKey(curve, { x, y }, { x - reach, y }, { x + reach, y });
}

SVxCurveKeyData dataOf(CVxCubicBezierCurve* curve, SVxCurveKey* key)
{
    SVxCurveKeyData data {};
    EXPECT_EQ(VxBezierCurveKeyData(curve, key, &data), 0);
    return data;
}

std::vector<double> xsOf(CVxCubicBezierCurve* curve)
{
    std::vector<double> xs;
    for (SVxCurveKey* key = VxBezierCurveFirstKey(curve); key; key = VxBezierCurveNextKey(curve, key))
        xs.push_back(dataOf(curve, key).point.x);
    return xs;
}

void expectPoint(const SVxCurvePoint& actual, double x, double y)
{
    EXPECT_DOUBLE_EQ(actual.x, x);
    EXPECT_DOUBLE_EQ(actual.y, y);
}

class CVxCubicBezierCurveTest : public ::testing::Test {
protected:
    CurvePtr m_curve { VxBezierCurveCreate() };
};

TEST_F(CVxCubicBezierCurveTest, CurveFromPointsHasFlatThirdHandles)
{
    const SVxCurvePoint points[] = { { 0, 1 }, { 1, 2 } };
    CurvePtr curve(VxBezierCurveCreateFromPoints(points, 2));
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(VxBezierCurveKeyCount(curve.get()), 2);
    const SVxCurveKeyData first = dataOf(curve.get(), VxBezierCurveFirstKey(curve.get()));
    const SVxCurveKeyData last = dataOf(curve.get(), VxBezierCurveLastKey(curve.get()));
    expectPoint(first.left, -1.0 / 3, 1);
    expectPoint(first.right, 1.0 / 3, 1);
    expectPoint(last.left, 2.0 / 3, 2);
    expectPoint(last.right, 4.0 / 3, 2);
    // Without a neighbour the outer handles are not clamped.
    expectPoint(first.effectiveLeft, -1.0 / 3, 1);
    expectPoint(last.effectiveRight, 4.0 / 3, 2);
    EXPECT_NEAR(VxBezierCurveValue(curve.get(), 0.5), 1.5, 1e-12);

    // Flat outer handles: the same value beyond the ends with and without extrapolation.
    EXPECT_DOUBLE_EQ(VxBezierCurveValueEx(curve.get(), -1, false), 1);
    EXPECT_DOUBLE_EQ(VxBezierCurveValueEx(curve.get(), -1, true), 1);
    EXPECT_DOUBLE_EQ(VxBezierCurveValueEx(curve.get(), 2, true), 2);

    EXPECT_EQ(VxBezierCurveCreateFromPoints(points, 1), nullptr);
    EXPECT_EQ(VxBezierCurveCreateFromPoints(nullptr, 2), nullptr);
}

TEST_F(CVxCubicBezierCurveTest, ExtrapolationFollowsTheOuterHandles)
{
    addKey(m_curve.get(), { 0, 0 }, { -1, -2 }, { 1, 0 });
    addKey(m_curve.get(), { 3, 3 }, { 2, 3 }, { 4, 5 });
    EXPECT_DOUBLE_EQ(VxBezierCurveValueEx(m_curve.get(), -2, false), 0);
    // The first key's effective right is flat, so nothing changes before it.
    EXPECT_DOUBLE_EQ(VxBezierCurveValueEx(m_curve.get(), -2, true), 0);
    // After the last key: the slope of its effective left (flat) is used, not its right handle.
    EXPECT_DOUBLE_EQ(VxBezierCurveValueEx(m_curve.get(), 5, true), 3);

    CurvePtr sloped(VxBezierCurveCreate());
    addKey(sloped.get(), { 0, 0 }, { -1, 0 }, { 1, 1 });
    addKey(sloped.get(), { 3, 3 }, { 2, 1 }, { 4, 3 });
    EXPECT_DOUBLE_EQ(VxBezierCurveValueEx(sloped.get(), -2, true), -2);
    EXPECT_DOUBLE_EQ(VxBezierCurveValueEx(sloped.get(), 5, true), 7);
    EXPECT_DOUBLE_EQ(VxBezierCurveValueEx(sloped.get(), 5, false), 3);
}

TEST_F(CVxCubicBezierCurveTest, HandlesAreClampedIntoTheirSegment)
{
    SVxCurveKey* first = addKey(m_curve.get(), { 0, 0 }, { -1, 0 }, { 4, 2 }); // right reaches past x = 2
    SVxCurveKey* second = addKey(m_curve.get(), { 2, 1 }, { 3, 5 }, { 2.5, 1 }); // left points the wrong way
    const SVxCurveKeyData a = dataOf(m_curve.get(), first);
    expectPoint(a.right, 4, 2);
    expectPoint(a.effectiveRight, 2, 1); // shortened along its direction to x = 2
    const SVxCurveKeyData b = dataOf(m_curve.get(), second);
    expectPoint(b.effectiveLeft, 2, 1); // collapsed onto the key

    // With keep-y only x moves.
    ASSERT_EQ(VxBezierCurveSetHandles(m_curve.get(), first, nullptr, false, &a.right, true), 0);
    expectPoint(dataOf(m_curve.get(), first).effectiveRight, 2, 2);
    const SVxCurvePoint wrongWay { 3, 5 };
    ASSERT_EQ(VxBezierCurveSetHandles(m_curve.get(), second, &wrongWay, true, nullptr, false), 0);
    expectPoint(dataOf(m_curve.get(), second).effectiveLeft, 2, 5);

    // A key inserted in between re-clamps its neighbours.
    addFlatKey(m_curve.get(), 1, 0.5, 0.25);
    expectPoint(dataOf(m_curve.get(), first).effectiveRight, 1, 0.5);

    EXPECT_EQ(VxBezierCurveSetHandles(m_curve.get(), first, nullptr, false, nullptr, false), -1);
    EXPECT_EQ(VxBezierCurveSetHandles(nullptr, first, &wrongWay, false, nullptr, false), -1);
}

TEST_F(CVxCubicBezierCurveTest, EqualXKeysMakeAStep)
{
    addFlatKey(m_curve.get(), 0, 0);
    addFlatKey(m_curve.get(), 1, 0);
    SVxCurveKey* low = addFlatKey(m_curve.get(), 0.5, 1, 0.1);
    addFlatKey(m_curve.get(), 0.5, 3, 0.1);
    EXPECT_EQ(xsOf(m_curve.get()), (std::vector<double> { 0, 0.5, 0.5, 1 }));
    EXPECT_DOUBLE_EQ(VxBezierCurveValue(m_curve.get(), 0.5), 1);
    EXPECT_NEAR(VxBezierCurveValue(m_curve.get(), 0.5000001), 3, 1e-3);
    EXPECT_NEAR(VxBezierCurveValue(m_curve.get(), 0.4999999), 1, 1e-3);
    EXPECT_EQ(VxBezierCurveFindKey(m_curve.get(), 0.5), low);

    // Removing the first of the step puts the second in its place in the index.
    SVxCurveKey* high = VxBezierCurveRemoveKey(m_curve.get(), low);
    EXPECT_DOUBLE_EQ(dataOf(m_curve.get(), high).point.y, 3);
    EXPECT_DOUBLE_EQ(VxBezierCurveValue(m_curve.get(), 0.5), 3);
    EXPECT_EQ(VxBezierCurveKeyCount(m_curve.get()), 3);
}

TEST_F(CVxCubicBezierCurveTest, RandomEditsKeepTheOrderAndTheIndex)
{
    std::mt19937 random(9);
    std::uniform_int_distribution<int> slot(0, 40);
    std::vector<SVxCurveKey*> keys;
    for (int step = 0; step < 3000; ++step) {
        if (keys.empty() || random() % 3 != 0) {
            const double x = slot(random) * 0.25; // few distinct x: many steps
            keys.push_back(addFlatKey(m_curve.get(), x, double(step), 0.1));
        } else {
            const std::size_t victim = random() % keys.size();
            VxBezierCurveRemoveKey(m_curve.get(), keys[victim]);
            keys.erase(keys.begin() + long(victim));
        }
        ASSERT_EQ(VxBezierCurveKeyCount(m_curve.get()), int(keys.size()));
    }
    const std::vector<double> xs = xsOf(m_curve.get());
    ASSERT_EQ(xs.size(), keys.size());
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    // At each key x the value comes from the first key in the list with that x, and the search finds
    // that key; an x between the slots finds none.
    for (SVxCurveKey* key = VxBezierCurveFirstKey(m_curve.get()); key; key = VxBezierCurveNextKey(m_curve.get(), key)) {
        const SVxCurveKeyData data = dataOf(m_curve.get(), key);
        SVxCurveKey* prev = VxBezierCurvePrevKey(m_curve.get(), key);
        if (prev && dataOf(m_curve.get(), prev).point.x == data.point.x)
            continue;
        EXPECT_DOUBLE_EQ(VxBezierCurveValue(m_curve.get(), data.point.x), data.point.y);
        EXPECT_EQ(VxBezierCurveFindKey(m_curve.get(), data.point.x), key);
        EXPECT_EQ(VxBezierCurveFindKey(m_curve.get(), data.point.x + 0.125), nullptr);
    }
    EXPECT_EQ(VxBezierCurveFindKey(m_curve.get(), -0.25), nullptr);
    EXPECT_EQ(VxBezierCurveFindKey(m_curve.get(), std::nan("")), nullptr);
}

TEST_F(CVxCubicBezierCurveTest, SegmentLookupGivesTheStartKeyAndParameter)
{
    SVxCurveKey* a = addFlatKey(m_curve.get(), 0, 0);
    SVxCurveKey* b = addFlatKey(m_curve.get(), 1, 1);
    addFlatKey(m_curve.get(), 2, 0);
    double t = -1;
    EXPECT_EQ(VxBezierCurveSegmentAt(m_curve.get(), 0, &t), a);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(VxBezierCurveSegmentAt(m_curve.get(), 1, &t), a);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(VxBezierCurveSegmentAt(m_curve.get(), 1.5, &t), b);
    EXPECT_NEAR(t, 0.5, 1e-12); // the handles are spread evenly in x
    EXPECT_EQ(VxBezierCurveSegmentAt(m_curve.get(), 1.5, nullptr), b);
    EXPECT_EQ(VxBezierCurveSegmentAt(m_curve.get(), 2.5, &t), nullptr);
    EXPECT_EQ(VxBezierCurveSegmentAt(m_curve.get(), NAN, &t), nullptr);

    const SVxCurveKeyData da = dataOf(m_curve.get(), a);
    const SVxCurveKeyData db = dataOf(m_curve.get(), b);
    EXPECT_NEAR(VxBezierSegmentValue(da, db, 0.5), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(VxBezierSegmentValue(da, db, 0.5), VxBezierCurveValue(m_curve.get(), 0.5));
}

TEST_F(CVxCubicBezierCurveTest, SplitHalvesTraceTheOriginal)
{
    addKey(m_curve.get(), { 0, 0 }, { -1, 0 }, { 0.4, 2 });
    addKey(m_curve.get(), { 1, 1 }, { 0.7, -1 }, { 1.5, 1.5 });
    addKey(m_curve.get(), { 2, 0 }, { 1.8, 3 }, { 3, 0 });
    for (double x : { 0.3, 1.0, 1.7 }) {
        CVxCubicBezierCurve* rawFirst = nullptr;
        CVxCubicBezierCurve* rawSecond = nullptr;
        ASSERT_TRUE(VxBezierCurveSplit(m_curve.get(), x, &rawFirst, &rawSecond)) << x;
        CurvePtr first(rawFirst);
        CurvePtr second(rawSecond);
        EXPECT_DOUBLE_EQ(xsOf(first.get()).back(), x);
        EXPECT_DOUBLE_EQ(xsOf(second.get()).front(), x);
        EXPECT_EQ(VxBezierCurveKeyCount(first.get()) + VxBezierCurveKeyCount(second.get()),
            VxBezierCurveKeyCount(m_curve.get()) + (x == 1.0 ? 1 : 2));
        for (double probe = 0; probe <= 2; probe += 0.05) {
            const CVxCubicBezierCurve* part = probe <= x ? first.get() : second.get();
            EXPECT_NEAR(VxBezierCurveValue(part, probe), VxBezierCurveValue(m_curve.get(), probe), 1e-9)
                << "split at " << x << ", probe " << probe;
        }
    }
    CVxCubicBezierCurve* first = nullptr;
    CVxCubicBezierCurve* second = nullptr;
    EXPECT_FALSE(VxBezierCurveSplit(m_curve.get(), 0, &first, &second));
    EXPECT_FALSE(VxBezierCurveSplit(m_curve.get(), 2, &first, &second));
    EXPECT_FALSE(VxBezierCurveSplit(m_curve.get(), NAN, &first, &second));
    EXPECT_FALSE(VxBezierCurveSplit(m_curve.get(), 1, nullptr, &second));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(VxBezierCurveKeyCount(m_curve.get()), 3);
}

TEST_F(CVxCubicBezierCurveTest, SplitKeepsAStepBeforeTheSplitPoint)
{
    addFlatKey(m_curve.get(), 0, 0);
    addFlatKey(m_curve.get(), 1, 5);
    addFlatKey(m_curve.get(), 1, 7);
    addFlatKey(m_curve.get(), 2, 0);
    CVxCubicBezierCurve* rawFirst = nullptr;
    CVxCubicBezierCurve* rawSecond = nullptr;
    ASSERT_TRUE(VxBezierCurveSplit(m_curve.get(), 1.5, &rawFirst, &rawSecond));
    CurvePtr first(rawFirst);
    CurvePtr second(rawSecond);
    const std::vector<double> xs = xsOf(first.get());
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_EQ(xs[1], 1);
    EXPECT_EQ(xs[2], 1);
    EXPECT_NEAR(xs[3], 1.5, 1e-12);
    EXPECT_DOUBLE_EQ(VxBezierCurveValue(first.get(), 1), 5);
    EXPECT_NEAR(VxBezierCurveValue(first.get(), 1.25), VxBezierCurveValue(m_curve.get(), 1.25), 1e-9);
}

TEST_F(CVxCubicBezierCurveTest, CopyTakesTheGivenHandles)
{
    addKey(m_curve.get(), { 0, 0 }, { -1, 0 }, { 5, 5 });
    addFlatKey(m_curve.get(), 1, 1);
    CurvePtr copy(VxBezierCurveCreate());
    addFlatKey(copy.get(), 9, 9);
    ASSERT_EQ(VxBezierCurveCopy(m_curve.get(), copy.get()), 0);
    EXPECT_EQ(xsOf(copy.get()), (std::vector<double> { 0, 1 }));
    const SVxCurveKeyData first = dataOf(copy.get(), VxBezierCurveFirstKey(copy.get()));
    expectPoint(first.right, 5, 5);
    expectPoint(first.effectiveRight, 1, 1);

    // Onto itself: unchanged rather than cleared.
    EXPECT_EQ(VxBezierCurveCopy(copy.get(), copy.get()), 0);
    EXPECT_EQ(VxBezierCurveKeyCount(copy.get()), 2);
    EXPECT_EQ(VxBezierCurveCopy(nullptr, copy.get()), -1);
    EXPECT_EQ(VxBezierCurveCopy(copy.get(), nullptr), -1);
}

TEST_F(CVxCubicBezierCurveTest, BadArgumentsAreAnsweredWithoutHarm)
{
    const SVxCurvePoint p { 0, 0 };
    EXPECT_EQ(VxBezierCurveAddKey(m_curve.get(), &p, &p, nullptr), nullptr);
    EXPECT_EQ(VxBezierCurveAddKey(nullptr, &p, &p, &p), nullptr);
    EXPECT_EQ(addFlatKey(m_curve.get(), NAN, 1), nullptr);
    EXPECT_EQ(VxBezierCurveValue(m_curve.get(), 3), 0);
    EXPECT_EQ(VxBezierCurveValue(nullptr, 3), 0);
    EXPECT_EQ(VxBezierCurveKeyCount(nullptr), 0);
    EXPECT_EQ(VxBezierCurveFirstKey(m_curve.get()), nullptr);
    EXPECT_EQ(VxBezierCurveFindKey(nullptr, 0), nullptr);

    SVxCurveKey* only = addFlatKey(m_curve.get(), 1, 4);
    EXPECT_EQ(VxBezierCurveValue(m_curve.get(), -7), 4);
    addFlatKey(m_curve.get(), 2, 5);
    EXPECT_TRUE(std::isnan(VxBezierCurveValue(m_curve.get(), NAN)));

    // A key of another curve is refused everywhere.
    CurvePtr other(VxBezierCurveCreate());
    SVxCurveKey* foreign = addFlatKey(other.get(), 1.5, 0);
    SVxCurveKeyData data;
    EXPECT_EQ(VxBezierCurveRemoveKey(m_curve.get(), foreign), nullptr);
    EXPECT_EQ(VxBezierCurveKeyData(m_curve.get(), foreign, &data), -1);
    EXPECT_EQ(VxBezierCurveNextKey(m_curve.get(), foreign), nullptr);
    EXPECT_EQ(VxBezierCurveSetHandles(m_curve.get(), foreign, &p, false, nullptr, false), -1);
    EXPECT_EQ(VxBezierCurveKeyCount(other.get()), 1);
    EXPECT_EQ(VxBezierCurveKeyData(m_curve.get(), only, nullptr), -1);

    VxBezierCurveClear(m_curve.get());
    EXPECT_EQ(VxBezierCurveKeyCount(m_curve.get()), 0);
    EXPECT_EQ(VxBezierCurveLastKey(m_curve.get()), nullptr);
    addFlatKey(m_curve.get(), 1, 2); // usable after clearing
    EXPECT_EQ(VxBezierCurveValue(m_curve.get(), 0), 2);
    VxBezierCurveDestroy(nullptr);
}

} // namespace
