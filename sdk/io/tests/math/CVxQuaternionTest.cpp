// Quaternion helpers against glm's quaternions built from the same angles and axes, and the cases
// where a helper must leave its input exactly as it was.
#include "CVxQuaternion.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace {

struct SEulerCase {
    float pitch;
    float yaw;
    float roll;
};

const SEulerCase kEulerCases[] = {
    { 0, 0, 0 },
    { 0, 90, 0 },
    { 10, 20, 30 },
    { -45, 170, -120 },
    { 89, -60, 15 },
    { 0, 0, 270 },
};

glm::quat glmFromEuler(const SEulerCase& angles)
{
    // Roll about z first, then pitch about x, then yaw about y.
    return glm::angleAxis(glm::radians(angles.yaw), glm::vec3(0, 1, 0))
        * glm::angleAxis(glm::radians(angles.pitch), glm::vec3(1, 0, 0))
        * glm::angleAxis(glm::radians(angles.roll), glm::vec3(0, 0, 1));
}

glm::quat toGlm(const CVxQuaternion& q)
{
    return glm::quat(q.scalar, q.x, q.y, q.z);
}

// The same rotation: equal up to the sign of all four components.
void expectSameRotation(const CVxQuaternion& actual, const glm::quat& expected)
{
    const float sign = actual.scalar * expected.w + actual.x * expected.x + actual.y * expected.y
            + actual.z * expected.z < 0
        ? -1.0f
        : 1.0f;
    EXPECT_NEAR(actual.scalar, sign * expected.w, 1e-5f);
    EXPECT_NEAR(actual.x, sign * expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, sign * expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, sign * expected.z, 1e-5f);
}

void expectExactly(const CVxQuaternion& actual, const CVxQuaternion& expected)
{
    EXPECT_EQ(actual.scalar, expected.scalar);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

TEST(CVxQuaternion, EulerAnglesComposeRollThenPitchThenYaw)
{
    for (const SEulerCase& angles : kEulerCases) {
        SCOPED_TRACE(testing::Message() << angles.pitch << ", " << angles.yaw << ", " << angles.roll);
        expectSameRotation(CVxQuaternion::fromEulerAngles(angles.pitch, angles.yaw, angles.roll), glmFromEuler(angles));
    }
    const CVxQuaternion quarterYaw = CVxQuaternion::fromEulerAngles(0, 90, 0);
    EXPECT_NEAR(quarterYaw.scalar, 0.7071068f, 1e-6f);
    EXPECT_NEAR(quarterYaw.y, 0.7071068f, 1e-6f);
}

TEST(CVxQuaternion, EulerAnglesComeBackFromTheirQuaternion)
{
    for (const SEulerCase& angles : kEulerCases) {
        SCOPED_TRACE(testing::Message() << angles.pitch << ", " << angles.yaw << ", " << angles.roll);
        float pitch = 0;
        float yaw = 0;
        float roll = 0;
        CVxQuaternion::fromEulerAngles(angles.pitch, angles.yaw, angles.roll).getEulerAngles(&pitch, &yaw, &roll);
        expectSameRotation(CVxQuaternion::fromEulerAngles(pitch, yaw, roll), glmFromEuler(angles));
        EXPECT_LE(std::fabs(pitch), 90.0f);
    }
    float pitch = 0;
    float yaw = 0;
    float roll = 0;
    CVxQuaternion::fromEulerAngles(10, 20, 30).getEulerAngles(&pitch, &yaw, &roll);
    EXPECT_NEAR(pitch, 10, 1e-3f);
    EXPECT_NEAR(yaw, 20, 1e-3f);
    EXPECT_NEAR(roll, 30, 1e-3f);
    // A scaled quaternion is the same rotation.
    CVxQuaternion scaled = CVxQuaternion::fromEulerAngles(10, 20, 30);
    scaled = { scaled.scalar * 3, scaled.x * 3, scaled.y * 3, scaled.z * 3 };
    scaled.getEulerAngles(&pitch, &yaw, &roll);
    EXPECT_NEAR(pitch, 10, 1e-3f);
    EXPECT_NEAR(yaw, 20, 1e-3f);
    EXPECT_NEAR(roll, 30, 1e-3f);
}

TEST(CVxQuaternion, AtAQuarterPitchTheTurnAboutTheVerticalLandsInTheYaw)
{
    // Unnormalised, so that the pitch's sine comes out as exactly one.
    const struct {
        CVxQuaternion q;
        float pitch;
        float yaw;
    } cases[] = {
        { { 1, 1, 0, 0 }, 90, 0 },
        { { 1, -1, 0, 0 }, -90, 0 },
        { { 1, 1, 1, -1 }, 90, 90 },
        { { 1, -1, 1, 1 }, -90, 90 },
        { { 1, 1, -1, 1 }, 90, -90 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pitch << ", " << c.yaw);
        float pitch = 0;
        float yaw = 0;
        float roll = 1;
        c.q.getEulerAngles(&pitch, &yaw, &roll);
        EXPECT_EQ(roll, 0.0f);
        EXPECT_NEAR(pitch, c.pitch, 1e-3f);
        EXPECT_NEAR(yaw, c.yaw, 1e-3f);
        expectSameRotation(CVxQuaternion::fromEulerAngles(pitch, yaw, roll), glm::normalize(toGlm(c.q)));
    }
}

TEST(CVxQuaternion, NlerpTakesTheShorterArcAndKeepsItsEnds)
{
    const CVxQuaternion q = CVxQuaternion::fromEulerAngles(0, 90, 0);
    const CVxQuaternion unnormalised { 2, 0, 0, 0 };
    expectExactly(CVxQuaternion::nlerp(unnormalised, q, 0), unnormalised);
    expectExactly(CVxQuaternion::nlerp(q, unnormalised, 1), unnormalised);
    expectExactly(CVxQuaternion::nlerp(q, unnormalised, 1.5f), unnormalised);

    const CVxQuaternion negated { -q.scalar, -q.x, -q.y, -q.z };
    expectSameRotation(CVxQuaternion::nlerp(q, negated, 0.5f), toGlm(q));
    EXPECT_GT(CVxQuaternion::nlerp(q, negated, 0.5f).scalar, 0);

    // Halfway between no turn and a quarter turn is an eighth turn.
    expectSameRotation(CVxQuaternion::nlerp(CVxQuaternion {}, q, 0.5f),
        glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
}

TEST(CVxQuaternion, NormalisingLeavesUnitAndZeroQuaternionsAlone)
{
    expectExactly(CVxQuaternion { 0, 0, 0, 0 }.normalized(), CVxQuaternion { 0, 0, 0, 0 });
    const CVxQuaternion unit = CVxQuaternion::fromEulerAngles(10, 20, 30);
    expectExactly(unit.normalized(), unit);
    expectExactly(CVxQuaternion { 0, 3, 0, 4 }.normalized(), CVxQuaternion { 0, 0.6f, 0, 0.8f });
}

TEST(CVxQuaternion, RotationToTurnsOneDirectionOntoTheOther)
{
    const CVxVector3D pairs[][2] = {
        { { 1, 0, 0 }, { 0, 1, 0 } },
        { { 1, 2, 3 }, { -4, 0.5f, 2 } },
        { { 0, 0, 5 }, { 0, 0, -0.5f } },
        { { 0, 2, 0 }, { 0, -1, 0 } },
    };
    for (const auto& pair : pairs) {
        const glm::vec3 from = glm::normalize(glm::vec3(pair[0].x, pair[0].y, pair[0].z));
        const glm::vec3 to = glm::normalize(glm::vec3(pair[1].x, pair[1].y, pair[1].z));
        const glm::vec3 turned = toGlm(CVxQuaternion::rotationTo(pair[0], pair[1])) * from;
        EXPECT_NEAR(turned.x, to.x, 1e-5f);
        EXPECT_NEAR(turned.y, to.y, 1e-5f);
        EXPECT_NEAR(turned.z, to.z, 1e-5f);
    }
    expectSameRotation(CVxQuaternion::rotationTo({ 0, 3, 0 }, { 0, 1, 0 }), glm::quat(1, 0, 0, 0));
    // Opposite along x: a half turn about the axis made with (0, 1, 0).
    expectExactly(CVxQuaternion::rotationTo({ 1, 0, 0 }, { -1, 0, 0 }), CVxQuaternion { 0, 0, 0, -1 });
}

} // namespace
