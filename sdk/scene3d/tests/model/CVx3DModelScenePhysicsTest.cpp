/*
 * Runs bone chains described in a physics companion and checks how they move the nodes of a small
 * model. A first update at some layer time builds the chains, and later ones advance them in fixed
 * steps and write the result to the node transforms. What carries over between updates is the
 * state object held by the fixture, so the order and the times of the calls decide each result.
 */
#include "CVx3DModelScene.h"

#include "Model3DSceneTest.h"
#include "SVx3DModelPhysicsState.h"

#include <gtest/gtest.h>

namespace {

using namespace Model3DFiles;

// The step in milliseconds, the unit of the layer times: about 16.67. The expected remainders
// below hold only while the scene steps by the same amount.
constexpr double physicsTestStep = 1000.0 / 60.0;

class CVx3DModelScenePhysicsTest : public Model3DSceneTest {
protected:
    // Root > Hair > Tip (one unit along x) and, with a second tip, Hair > Tip2 one unit along z.
    std::unique_ptr<CVx3DModelScene> importHair(const std::string& chain, bool secondTip = false)
    {
        aiMatrix4x4 along;
        aiMatrix4x4::Translation(aiVector3D(1, 0, 0), along);
        aiMatrix4x4 aside;
        aiMatrix4x4::Translation(aiVector3D(0, 0, 1), aside);
        SScene desc;
        // Each node gives its name, the index of its parent, its transform and its meshes; a
        // parent stands before its children.
        desc.nodes
            = { { "Root", -1, aiMatrix4x4(), { 0 } }, { "Hair", 0, aiMatrix4x4(), {} }, { "Tip", 1, along, {} } };
        if (secondTip)
            desc.nodes.push_back({ "Tip2", 1, aside, {} });
        desc.meshes = { Strip("Head", 1) };
        const CVxString path = WriteModel(desc, "hair.glb");
        // The companion carries the model's full name plus ".physics.json" and has to be written
        // before the import.
        folder.makeFile("hair.glb.physics.json", "{\"bonePhysicsArray\": [" + chain + "]}");
        return Import(path);
    }
    void update(CVx3DModelScene& scene, double layerTime)
    {
        scene.update(nullptr, CVxMatrix4x4(), SVx3DModelAnimationSelection(), layerTime, &state, nullptr, nullptr,
            nullptr, nullptr, nullptr);
    }
    static CVxVector3D worldOf(const CVx3DModelScene& scene, const char* node)
    {
        // The matrix is stored by columns, so elements 12 to 14 are the translation. The node has
        // to exist, as the result of the lookup is dereferenced.
        const float* m = scene.findNode(CVxString(node))->worldTransform.constData();
        return { m[12], m[13], m[14] };
    }

    // The test framework makes a new fixture for each test, so every test begins with an empty
    // state.
    SVx3DModelPhysicsState state;
};

const char* const hangingChain
    = R"({"refObjectName": "Root", "rootName": "Hair", "force": "0,-0.05,0", "elasticity": 0, "stiffness": 0,
          "damping": 0.5})";

TEST_F(CVx3DModelScenePhysicsTest, ChainSwingsAfterItsForceAtItsRestLength)
{
    const auto scene = importHair(hangingChain);
    ASSERT_EQ(scene->bonePhysics().size(), 1u);
    // The first update only builds the chain from the current pose: Hair and Tip as joints, one
    // unit apart.
    update(*scene, 0);
    ASSERT_EQ(state.chains.size(), 1u);
    ASSERT_EQ(state.chains[0].joints.size(), 2u);
    EXPECT_FLOAT_EQ(state.chains[0].maximumLength, 1);
    // Thirty frames of 40 ms are 1200 ms, about 72 fixed steps.
    for (int frame = 1; frame <= 30; ++frame)
        update(*scene, frame * 40.0);
    const CVxVector3D tip = worldOf(*scene, "Tip");
    const CVxVector3D hair = worldOf(*scene, "Hair");
    EXPECT_LT(tip.y, -0.1f);
    // The joint may swing but not stretch, so its distance to the parent stays at the rest length.
    EXPECT_NEAR((tip - hair).length(), 1, 1e-4);
    // The skinning sees the simulated pose: the global transform follows the written-back nodes.
    const float* global = scene->findNode(CVxString("Tip"))->globalTransform.constData();
    EXPECT_NEAR(global[13], tip.y, 1e-5);
}

TEST_F(CVx3DModelScenePhysicsTest, JointWithASiblingDoesNotTurnItsParent)
{
    const auto scene = importHair(hangingChain, true);
    update(*scene, 0);
    ASSERT_EQ(state.chains[0].joints.size(), 3u);
    for (int frame = 1; frame <= 10; ++frame)
        update(*scene, frame * 40.0);
    // Hair has two children here, and one rotation could not follow both. It stays unturned while
    // Tip still sinks through its own transform.
    EXPECT_TRUE(scene->findNode(CVxString("Hair"))->worldTransform.isIdentity());
    EXPECT_LT(worldOf(*scene, "Tip").y, 0);
}

TEST_F(CVx3DModelScenePhysicsTest, FixedStepsCarryTheRemainder)
{
    const auto scene = importHair(hangingChain);
    update(*scene, 0);
    // 10 ms are less than one step, so they are only added to the accumulated time.
    update(*scene, 10);
    EXPECT_EQ(state.accumulatedTime, 10); // no step: the animated pose shows
    EXPECT_TRUE(scene->findNode(CVxString("Hair"))->worldTransform.isIdentity());
    // Now 20 ms have gathered: one step is taken and about 3.33 ms stay for later.
    update(*scene, 20);
    EXPECT_NEAR(state.accumulatedTime, 20 - physicsTestStep, 1e-12);

    // An empty state makes the update at 1000 a fresh start, so the next one covers exactly 100
    // ms.
    state = SVx3DModelPhysicsState();
    update(*scene, 1000);
    update(*scene, 1100);
    // Subtracted step by step because the comparison is exact and 100 - 5 * step could round
    // differently. On paper 100 ms hold six steps, but rounding leaves the last one just short.
    double left = 100;
    for (int i = 0; i < 5; ++i)
        left -= physicsTestStep;
    EXPECT_EQ(state.accumulatedTime, left); // five steps; just under one step is carried
    EXPECT_LT(left, physicsTestStep);
    EXPECT_EQ(state.lastTime, 1100);
}

TEST_F(CVx3DModelScenePhysicsTest, RewindOrLongJumpRebuildsTheChains)
{
    const auto scene = importHair(hangingChain);
    // Builds at 500, goes on to 600, rewinds to 400 and then jumps 1401 ms ahead to 1801.
    for (const double layerTime : { 500.0, 600.0, 400.0, 1401.0 + 400.0 }) {
        update(*scene, layerTime);
        EXPECT_EQ(state.lastTime, layerTime);
    }
    EXPECT_EQ(state.accumulatedTime, 0); // rebuilt, not stepped
    EXPECT_EQ(state.chains.size(), 1u);
}

TEST_F(CVx3DModelScenePhysicsTest, ParameterCurvesScaleAlongTheChainAndAreClamped)
{
    // The curve is 0.5 at the start of the chain and 2 at its end. For inert 0.7 that gives 0.35
    // at Hair and 1.4 at Tip, which is clamped to 1. The damping of 3 is clamped to 1 as well.
    const auto scene = importHair(R"json({"refObjectName": "Root", "rootName": "Hair", "inert": 0.7,
        "inertCurve": "(0,0.5)(0,0.5)(0.3,0.5)(1,2)(0.7,2)(1,2)", "damping": 3})json");
    update(*scene, 0);
    const std::vector<SVx3DModelSpringJoint>& joints = state.chains[0].joints;
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_FLOAT_EQ(joints[0].inert, 0.35f);
    EXPECT_FLOAT_EQ(joints[1].inert, 1);
    EXPECT_FLOAT_EQ(joints[0].damping, 1);
    EXPECT_FLOAT_EQ(joints[1].chainLength, 1);
}

TEST_F(CVx3DModelScenePhysicsTest, ChainOfOneJointIsNeverWrittenBack)
{
    // Tip has no children, so the chain is a single joint. In spite of the gravity its node has to
    // stay at x = 1, y = 0.
    const auto scene = importHair(R"({"refObjectName": "Root", "rootName": "Tip", "gravity": "0,-1,0"})");
    update(*scene, 0);
    ASSERT_EQ(state.chains[0].joints.size(), 1u);
    for (int frame = 1; frame <= 5; ++frame)
        update(*scene, frame * 40.0);
    EXPECT_EQ(worldOf(*scene, "Tip").x, 1);
    EXPECT_EQ(worldOf(*scene, "Tip").y, 0);
}

} // namespace
