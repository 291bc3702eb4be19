#include "CVxEasingCurve.h"

#include <QEasingCurve>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kTypeCount = 41;
constexpr float kEasingTolerance = 1e-5f;

std::string stderrOf(void (*action)())
{
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
}

// Worked out from the closed forms at t = 0.2, 0.5 and 0.8.
struct SHandValues {
    int type;
    float at02, at05, at08;
};

// clang-format off
const SHandValues kHandValues[] = {
    {0, 0.2f, 0.5f, 0.8f},
    {1, 0.04f, 0.25f, 0.64f},             {2, 0.36f, 0.75f, 0.96f},
    {3, 0.08f, 0.5f, 0.92f},              {4, 0.32f, 0.5f, 0.68f},
    {5, 0.008f, 0.125f, 0.512f},          {6, 0.488f, 0.875f, 0.992f},
    {7, 0.032f, 0.5f, 0.968f},            {8, 0.392f, 0.5f, 0.608f},
    {9, 0.0016f, 0.0625f, 0.4096f},       {10, 0.5904f, 0.9375f, 0.9984f},
    {11, 0.0128f, 0.5f, 0.9872f},         {12, 0.4352f, 0.5f, 0.5648f},
    {13, 0.00032f, 0.03125f, 0.32768f},   {14, 0.67232f, 0.96875f, 0.99968f},
    {15, 0.00512f, 0.5f, 0.99488f},       {16, 0.46112f, 0.5f, 0.53888f},
    {17, 0.048943f, 0.292893f, 0.690983f}, {18, 0.309017f, 0.707107f, 0.951057f},
    {19, 0.095492f, 0.5f, 0.904508f},     {20, 0.293893f, 0.5f, 0.706107f},
    {21, 0.00290625f, 0.03025f, 0.249f},  {22, 0.75075f, 0.96971875f, 0.99708984f},
    {23, 0.0073125f, 0.50025f, 0.99268359f}, {24, 0.46921875f, 0.5f, 0.53075f},
    {25, 0.020204f, 0.133975f, 0.4f},     {26, 0.6f, 0.866025f, 0.979796f},
    {27, 0.041742f, 0.5f, 0.958258f},     {28, 0.4f, 0.5f, 0.6f},
    // Period 0.3 puts every elastic phase on a multiple of pi/6.
    {29, -0.001953125f, -0.015625f, -0.125f}, {30, 1.125f, 1.015625f, 1.001953125f},
    {31, 0.0078125f, 0.5f, 0.9921875f},   {32, 0.5625f, 0.5f, 0.53125f},
    {33, -0.046451f, -0.087698f, 0.294198f}, {34, 0.705802f, 1.087698f, 1.046451f},
    {35, -0.092556f, 0.5f, 1.092556f},    {36, 0.514514f, 0.5f, 0.485486f},
    {37, 0.06f, 0.234375f, 0.6975f},      {38, 0.3025f, 0.765625f, 0.94f},
    {39, 0.11375f, 0.5f, 0.88625f},       {40, 0.41f, 0.5f, 0.59f},
};
// clang-format on

TEST(CVxEasingCurveTest, EveryTypeMatchesItsClosedForm)
{
    ASSERT_EQ(std::size(kHandValues), size_t(kTypeCount));
    for (const SHandValues& c : kHandValues) {
        const CVxEasingCurve curve(c.type);
        EXPECT_NEAR(curve.valueAt(0.2f), c.at02, kEasingTolerance) << "type " << c.type;
        EXPECT_NEAR(curve.valueAt(0.5f), c.at05, kEasingTolerance) << "type " << c.type;
        EXPECT_NEAR(curve.valueAt(0.8f), c.at08, kEasingTolerance) << "type " << c.type;
    }
}

TEST(CVxEasingCurveTest, EveryTypeStartsAtZeroAndEndsAtOne)
{
    for (int type = 0; type < kTypeCount; ++type) {
        const CVxEasingCurve curve(type);
        EXPECT_NEAR(curve.valueAt(0), 0, kEasingTolerance) << "type " << type;
        EXPECT_NEAR(curve.valueAt(1), 1, kEasingTolerance) << "type " << type;
    }
}

TEST(CVxEasingCurveTest, ProgressOutsideTheUnitRangeIsClamped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (int type = 0; type < kTypeCount; ++type) {
        const CVxEasingCurve curve(type);
        const float atZero = curve.valueAt(0);
        const float atOne = curve.valueAt(1);
        EXPECT_EQ(curve.valueAt(1.5f), atOne) << "type " << type;
        EXPECT_EQ(curve.valueAt(infinity), atOne) << "type " << type;
        EXPECT_EQ(curve.valueAt(-0.2f), atZero) << "type " << type;
        EXPECT_EQ(curve.valueAt(-infinity), atZero) << "type " << type;
        EXPECT_EQ(curve.valueAt(nan), atZero) << "type " << type;
    }
}

TEST(CVxEasingCurveTest, ExponentialEndsAreExact)
{
    const CVxEasingCurve in(21);
    EXPECT_EQ(in.valueAt(0), 0.0f);
    EXPECT_EQ(in.valueAt(1), 1.0f);
    EXPECT_NEAR(in.valueAt(0.5f), 0.030250f, 1e-6f);
    const CVxEasingCurve out(22);
    EXPECT_EQ(out.valueAt(0), 0.0f);
    EXPECT_EQ(out.valueAt(1), 1.0f);
    EXPECT_NEAR(out.valueAt(0.5f), 0.969719f, 1e-6f);
}

TEST(CVxEasingCurveTest, InBackDipsBelowZeroBeforeRising)
{
    const CVxEasingCurve curve(33);
    float minimum = 1;
    float where = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float t = i / 1000.0f;
        if (curve.valueAt(t) < minimum) {
            minimum = curve.valueAt(t);
            where = t;
        }
    }
    EXPECT_NEAR(minimum, -0.100f, 5e-4f);
    EXPECT_NEAR(where, 0.42f, 0.01f);
}

TEST(CVxEasingCurveTest, BounceMeetsOneAtTheFirstImpactAndInBounceMirrorsIt)
{
    const CVxEasingCurve out(38);
    const float impact = 4.0f / 11.0f;
    EXPECT_NEAR(out.valueAt(impact), 1, 1e-6f);
    EXPECT_NEAR(out.valueAt(std::nextafter(impact, 0.0f)), 1, 1e-6f);
    const CVxEasingCurve in(37);
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.0f;
        EXPECT_NEAR(in.valueAt(t), 1 - out.valueAt(1 - t), 1e-6f) << t;
    }
}

TEST(CVxEasingCurveTest, InvalidTypeIsLoggedAndLinear)
{
    for (int type : { 41, 1000, -1 }) {
        ::testing::internal::CaptureStderr();
        const CVxEasingCurve curve(type);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "CVxEasingCurve: Invalid curve type " + std::to_string(type) + "\n");
        for (float t : { 0.0f, 0.3f, 0.7f, 1.0f })
            EXPECT_EQ(curve.valueAt(t), t) << "type " << type;
    }
    EXPECT_EQ(stderrOf([] { CVxEasingCurve(40).valueAt(0.5f); }), "");
}

TEST(CVxEasingCurveTest, ParametersAffectOnlyTheTypesThatReadThem)
{
    CVxEasingCurve quad(3);
    quad.setOvershoot(2);
    quad.setAmplitude(3);
    quad.setPeriod(0.1f);
    const CVxEasingCurve plainQuad(3);
    CVxEasingCurve back(33);
    back.setOvershoot(2);
    for (float t : { 0.1f, 0.4f, 0.9f }) {
        EXPECT_EQ(quad.valueAt(t), plainQuad.valueAt(t));
        EXPECT_NEAR(back.valueAt(t), t * t * (3 * t - 2), kEasingTolerance);
    }
}

TEST(CVxEasingCurveTest, NegativeParameterMeansItsDefault)
{
    CVxEasingCurve elastic(31);
    elastic.setPeriod(-1);
    elastic.setAmplitude(-5);
    CVxEasingCurve back(35);
    back.setOvershoot(-0.5f);
    CVxEasingCurve bounce(39);
    bounce.setAmplitude(-2);
    for (float t : { 0.15f, 0.45f, 0.85f }) {
        EXPECT_EQ(elastic.valueAt(t), CVxEasingCurve(31).valueAt(t));
        EXPECT_EQ(back.valueAt(t), CVxEasingCurve(35).valueAt(t));
        EXPECT_EQ(bounce.valueAt(t), CVxEasingCurve(39).valueAt(t));
    }
}

TEST(CVxEasingCurveTest, CopiesKeepTheirOwnParameters)
{
    CVxEasingCurve original(30);
    original.setPeriod(0.5f);
    const CVxEasingCurve copy(original);
    CVxEasingCurve assigned(2);
    assigned = original;
    original.setPeriod(0.2f);
    CVxEasingCurve expected(30);
    expected.setPeriod(0.5f);
    for (float t : { 0.1f, 0.3f, 0.6f }) {
        EXPECT_EQ(copy.valueAt(t), expected.valueAt(t));
        EXPECT_EQ(assigned.valueAt(t), expected.valueAt(t));
        EXPECT_NE(original.valueAt(t), expected.valueAt(t));
    }
}

TEST(CVxEasingCurveFunctionTest, FactoryPicksTheClassOfTheType)
{
    for (int type = -1; type <= kTypeCount; ++type) {
        const auto function = VxCreateEasingCurveFunction(type);
        EXPECT_EQ(function->type, type);
        EXPECT_EQ(function->period, 0.3f);
        EXPECT_EQ(function->amplitude, 1.0f);
        EXPECT_EQ(function->overshoot, 1.70158f);
        const bool elastic = dynamic_cast<const ElasticEase*>(function.get()) != nullptr;
        const bool back = dynamic_cast<const BackEase*>(function.get()) != nullptr;
        const bool bounce = dynamic_cast<const BounceEase*>(function.get()) != nullptr;
        EXPECT_EQ(elastic, type >= 29 && type <= 32) << type;
        EXPECT_EQ(back, type >= 33 && type <= 36) << type;
        EXPECT_EQ(bounce, type >= 37 && type <= 40) << type;
        EXPECT_EQ(VxEasingFunctionOfType(type) != nullptr, type >= 0 && type <= 28) << type;
    }
}

TEST(CVxEasingCurveFunctionTest, BaseClassEvaluatesThePlainFunctionOrTheProgress)
{
    EXPECT_EQ(VxCreateEasingCurveFunction(1)->value(0.5f), 0.25f);
    EXPECT_EQ(VxCreateEasingCurveFunction(99)->value(0.5f), 0.5f);
}

TEST(CVxEasingCurveFunctionTest, CopyKeepsOnlyTheParametersTheClassUses)
{
    struct SCase {
        int type;
        float period, amplitude, overshoot;
    } cases[] = {
        { 3, 0.5f, 2.0f, 3.0f }, // the base class copies all three
        { 29, 0.5f, 2.0f, 1.70158f }, // elastic: period and amplitude
        { 33, 0.3f, 1.0f, 3.0f }, // back: overshoot
        { 37, 0.3f, 2.0f, 1.70158f }, // bounce: amplitude
    };
    for (const SCase& c : cases) {
        auto function = VxCreateEasingCurveFunction(c.type);
        function->period = 0.5f;
        function->amplitude = 2.0f;
        function->overshoot = 3.0f;
        const auto copy = function->copy();
        const auto& copied = *copy;
        const auto& original = *function;
        EXPECT_EQ(typeid(copied), typeid(original)) << c.type;
        EXPECT_EQ(copy->type, c.type);
        EXPECT_EQ(copy->period, c.period) << c.type;
        EXPECT_EQ(copy->amplitude, c.amplitude) << c.type;
        EXPECT_EQ(copy->overshoot, c.overshoot) << c.type;
    }
}

// The peer. Types by name; numbers are not compared.
// clang-format off
const QEasingCurve::Type kQtTypes[kTypeCount] = {
    QEasingCurve::Linear,
    QEasingCurve::InQuad, QEasingCurve::OutQuad, QEasingCurve::InOutQuad, QEasingCurve::OutInQuad,
    QEasingCurve::InCubic, QEasingCurve::OutCubic, QEasingCurve::InOutCubic, QEasingCurve::OutInCubic,
    QEasingCurve::InQuart, QEasingCurve::OutQuart, QEasingCurve::InOutQuart, QEasingCurve::OutInQuart,
    QEasingCurve::InQuint, QEasingCurve::OutQuint, QEasingCurve::InOutQuint, QEasingCurve::OutInQuint,
    QEasingCurve::InSine, QEasingCurve::OutSine, QEasingCurve::InOutSine, QEasingCurve::OutInSine,
    QEasingCurve::InExpo, QEasingCurve::OutExpo, QEasingCurve::InOutExpo, QEasingCurve::OutInExpo,
    QEasingCurve::InCirc, QEasingCurve::OutCirc, QEasingCurve::InOutCirc, QEasingCurve::OutInCirc,
    QEasingCurve::InElastic, QEasingCurve::OutElastic, QEasingCurve::InOutElastic, QEasingCurve::OutInElastic,
    QEasingCurve::InBack, QEasingCurve::OutBack, QEasingCurve::InOutBack, QEasingCurve::OutInBack,
    QEasingCurve::InBounce, QEasingCurve::OutBounce, QEasingCurve::InOutBounce, QEasingCurve::OutInBounce,
};
// clang-format on

std::vector<float> progressSamples()
{
    std::vector<float> samples;
    for (int i = 0; i <= 1000; ++i)
        samples.push_back(i / 1000.0f);
    for (float edge : { 4.0f / 11, 8.0f / 11, 10.0f / 11, 0.5f }) {
        samples.push_back(std::nextafter(edge, 0.0f));
        samples.push_back(std::nextafter(edge, 1.0f));
    }
    return samples;
}

struct SParameters {
    float period, amplitude, overshoot;
};

void expectSameAsQt(int type, const SParameters* parameters)
{
    CVxEasingCurve ours(type);
    QEasingCurve qt(kQtTypes[type]);
    if (parameters) {
        ours.setPeriod(parameters->period);
        ours.setAmplitude(parameters->amplitude);
        ours.setOvershoot(parameters->overshoot);
        qt.setPeriod(parameters->period);
        qt.setAmplitude(parameters->amplitude);
        qt.setOvershoot(parameters->overshoot);
    }
    for (float t : progressSamples()) {
        ASSERT_NEAR(ours.valueAt(t), qt.valueForProgress(t), 2e-5) << "type " << type << " at " << t;
    }
}

TEST(CVxEasingCurveTest, MatchesQEasingCurveWithDefaultParameters)
{
    for (int type = 0; type < kTypeCount; ++type)
        expectSameAsQt(type, nullptr);
}

TEST(CVxEasingCurveTest, MatchesQEasingCurveWithOtherParameters)
{
    // Amplitudes below and above the change take both branches of the elastic phase.
    const SParameters sets[] = { { 0.45f, 1.5f, 2.5f }, { 0.2f, 0.5f, 0.0f }, { 0.6f, 2.0f, 1.0f } };
    for (const SParameters& parameters : sets) {
        for (int type = 29; type < kTypeCount; ++type)
            expectSameAsQt(type, &parameters);
    }
}

} // namespace
