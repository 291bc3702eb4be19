/*
 * Checks the maths between two keyframes against references that do not share its code. Shaped
 * progress is compared with Qt's easing curves, first directly and then through a set read from an
 * animation, and Bezier segments are compared with a bisection written here. The registry supplies
 * the cached curves, one per easing code, which keys with different parameters share.
 */
#include "VxStoryboardCurves.h"

#include "CVxStoryboardParamRegistry.h"
#include "StoryboardDocuments.h"

#include <QEasingCurve>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The cast holds for codes 0 to 40. Qt's enum goes on with other kinds after that, so callers must
// stay inside this range.
QEasingCurve::Type qtTypeOf(int code)
{
    // Qt numbers the same 41 shapes from Linear = 0 in the same order.
    return QEasingCurve::Type(code);
}

// The key's parameters reach the curve: Qt's curve with the same period, amplitude and overshoot
// is the reference, for every easing code.
TEST(ShapeProgress, EveryCodeFollowsQtsCurveWithTheKeysParameters)
{
    CVxStoryboardParamRegistry registry(false);
    const struct {
        double period;
        double amplitude;
        double overshoot;
    } parameters[] = { { 0.5, 1, 1.7 }, { 0.4, 1.5, 2.5 }, { 0.25, 2, 0.5 } };
    for (const auto& p : parameters) {
        SVxStoryboardFloatKey key;
        key.period = p.period;
        key.amplitude = p.amplitude;
        key.overshoot = p.overshoot;
        for (int code = 1; code <= 40; ++code) {
            QEasingCurve qt(qtTypeOf(code));
            qt.setPeriod(p.period);
            qt.setAmplitude(p.amplitude);
            qt.setOvershoot(p.overshoot);
            // Steps of 1/64 are exact in binary and include 0, 1 and the middle, 0.5, where the
            // two halves of a combined in-out curve meet.
            for (int step = 0; step <= 64; ++step) {
                const double progress = step / 64.0;
                EXPECT_NEAR(
                    ShapeProgress(registry.easingCurves(), code, key, progress), qt.valueForProgress(progress), 2e-5)
                    << "code " << code << " at " << progress << " period " << p.period;
            }
        }
    }
}

TEST(ShapeProgress, KeysSharingACachedCurveEachSeeTheirOwnParameters)
{
    CVxStoryboardParamRegistry registry(false);
    SVxStoryboardFloatKey soft;
    soft.overshoot = 0.5;
    SVxStoryboardFloatKey strong;
    strong.overshoot = 4;
    const int outBack = 34;
    // The order soft, strong, soft matters: the third call shows that the strong overshoot does
    // not stay behind in the shared curve. At 0.5 an out-back curve gives about 0.94 for overshoot
    // 0.5 and about 1.38 for 4.
    const double first = ShapeProgress(registry.easingCurves(), outBack, soft, 0.5);
    EXPECT_NE(ShapeProgress(registry.easingCurves(), outBack, strong, 0.5), first);
    EXPECT_EQ(ShapeProgress(registry.easingCurves(), outBack, soft, 0.5), first);
    EXPECT_EQ(registry.easingCurves().EasingCurve(outBack), registry.easingCurves().EasingCurve(outBack));
    EXPECT_EQ(registry.easingCurves().EasingCurve(41), nullptr);
}

TEST(ShapeProgress, KeysWithoutParametersUseTheDescriptionDefaults)
{
    CVxStoryboardParamRegistry registry(false);
    auto set = ReadEffect(registry, "transform",
        "<animation paramName=\"transX\"><key time=\"0\" value=\"0\" curveMode=\"outBack\"/>"
        "<key time=\"1000\" value=\"100\" curveMode=\"inElastic\"/><key time=\"2000\" value=\"0\"/></animation>");
    double highest = 0;
    for (int time = 0; time <= 1000; time += 10)
        highest = std::max(highest, set->GetFloat(CVxString("transX"), time, nullptr));
    // Overshoot 1.7: past the next key before settling on it.
    EXPECT_GT(highest, 105);
    QEasingCurve back(QEasingCurve::OutBack);
    back.setOvershoot(1.7);
    // The key that starts a segment shapes it. Time 300 is progress 0.3 on the first key's
    // outBack, and 1700 is progress 0.7 on the second key's inElastic, falling from 100 to 0.
    EXPECT_NEAR(set->GetFloat(CVxString("transX"), 300, nullptr), 100 * back.valueForProgress(0.3), 1e-3);
    QEasingCurve elastic(QEasingCurve::InElastic);
    elastic.setAmplitude(1);
    elastic.setPeriod(0.5);
    EXPECT_NEAR(set->GetFloat(CVxString("transX"), 1700, nullptr), 100 - 100 * elastic.valueForProgress(0.7), 1e-3);
}

// The reference solves the time curve by bisection, independently of the closed form.
double bezierByBisection(
    double t0, double y0, double ft, double fv, double bt, double bv, double t1, double y1, double x)
{
    const auto cubic = [](double p0, double p1, double p2, double p3, double u) {
        const double s = 1 - u;
        return s * s * s * p0 + 3 * s * s * u * p1 + 3 * s * u * u * p2 + u * u * u * p3;
    };
    // The time curve must rise from t0 to t1 for this to work: x then stays between the times at
    // low and high while the gap halves. 200 rounds are more than a double can resolve, and the u
    // found is put into the value curve.
    double low = 0;
    double high = 1;
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2;
        (cubic(t0, ft, bt, t1, middle) < x ? low : high) = middle;
    }
    return cubic(y0, fv, bv, y1, (low + high) / 2);
}

TEST(EvaluateBezierSegment, FollowsTheCurveThroughBothControlPoints)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 200; ++round) {
        const double t0 = 1000 * unit(random);
        // The added 1 keeps the segment from having zero length.
        const double t1 = t0 + 1 + 1000 * unit(random);
        SVxStoryboardFloatKey previous;
        SVxStoryboardFloatKey next;
        // Control times inside the segment keep the time curve rising.
        previous.forwardTime = t0 + (t1 - t0) * unit(random);
        previous.forwardValue = 200 * unit(random) - 100;
        next.backwardTime = t0 + (t1 - t0) * unit(random);
        next.backwardValue = 200 * unit(random) - 100;
        const double y0 = 10 * unit(random);
        const double y1 = 10 * unit(random);
        for (int step = 0; step <= 10; ++step) {
            const double x = t0 + (t1 - t0) * step / 10;
            EXPECT_NEAR(EvaluateBezierSegment(previous, t0, y0, next, t1, y1, x),
                bezierByBisection(t0, y0, previous.forwardTime, previous.forwardValue, next.backwardTime,
                    next.backwardValue, t1, y1, x),
                1e-6);
        }
        // Times outside the segment are clamped to its ends.
        EXPECT_NEAR(EvaluateBezierSegment(previous, t0, y0, next, t1, y1, t0 - 50), y0, 1e-9);
        EXPECT_NEAR(EvaluateBezierSegment(previous, t0, y0, next, t1, y1, t1 + 50), y1, 1e-9);
    }
}

} // namespace
