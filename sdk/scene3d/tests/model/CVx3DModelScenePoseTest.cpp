/*
 * Poses imported models at chosen times and checks the transforms of nodes, bones and mesh
 * instances, along with the choice and blending of animations. pose() runs one scene update and
 * gathers the mesh instances handed to its callback. The scene keeps that pose afterwards, so
 * positionOf() and the morph weights reflect the latest pose() call. Expected values are either
 * small numbers worked out by hand or come from a separate evaluation of the same keys with glm.
 */
#include "CVx3DModelScene.h"

#include "CVxStoryboard3DBoneOpInfo.h"
#include "Model3DSceneTest.h"

#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace {

using namespace Model3DFiles;

class CVx3DModelScenePoseTest : public Model3DSceneTest {
protected:
    // The scene hands over instances through a plain function pointer, so the vector travels as
    // the untyped context. The cast is unchecked: the context has to be the vector that pose()
    // passes.
    static void collect(void* context, const SVx3DModelMeshInstance& instance)
    {
        static_cast<std::vector<SVx3DModelMeshInstance>*>(context)->push_back(instance);
    }
    // Updates at layer time 0 without a physics state, so the outcome depends on the selection,
    // the bone operations and the landmarks alone.
    std::vector<SVx3DModelMeshInstance> pose(CVx3DModelScene& scene, const SVx3DModelAnimationSelection& selection,
        CVxStoryboard3DBoneOpInfo* operations = nullptr, CVx3DModelScene::LandmarkLookup landmarks = nullptr)
    {
        std::vector<SVx3DModelMeshInstance> items;
        scene.update(&items, CVxMatrix4x4(), selection, 0, nullptr, nullptr, nullptr, operations, landmarks, collect);
        return items;
    }
    static SVx3DModelAnimationSelection at(double time, const char* name = "[default]")
    {
        SVx3DModelAnimationSelection selection;
        selection.name = CVxString(name);
        selection.time = time;
        return selection;
    }
    // Takes the translation from elements 12 to 14 of a matrix stored by columns. It shows the
    // latest update, and the node has to exist.
    static CVxVector3D positionOf(const CVx3DModelScene& scene, const char* node)
    {
        const float* m = scene.findNode(CVxString(node))->globalTransform.constData();
        return { m[12], m[13], m[14] };
    }
};

glm::mat4 glmOf(const aiMatrix4x4& m)
{
    // Assimp stores matrices by rows while glm reads the sixteen floats as columns, so the result
    // is transposed. The x translation, a4, is read into the first column and ends up in the
    // fourth, where glm expects it.
    return glm::transpose(glm::make_mat4(&m.a1));
}

// The reference: a linear search for the keys around the time, glm's mix and slerp, T x R x S.
template <typename Key, typename Value, typename Blend>
Value glmKeys(const Key* keys, unsigned count, double t, Blend blend)
{
    // Stops at the first key that is not before the time. With keys at 0 and 1000 and a time of
    // 250, i is 1 and the fraction below is 0.25. At least one key is required.
    unsigned i = 0;
    while (i < count && keys[i].mTime < t)
        ++i;
    // A time at or before the first key, or past the last one, takes that end key unchanged.
    if (i == 0 || i == count) {
        const auto& end = keys[i == 0 ? 0 : count - 1].mValue;
        // Blending a key with itself turns the assimp value into the glm type without a second
        // conversion function.
        return blend(end, end, 0.0f);
    }
    // The divisor cannot be zero: the search leaves the key before strictly below the time and
    // this key at or above it.
    const float f = float((t - keys[i - 1].mTime) / (keys[i].mTime - keys[i - 1].mTime));
    return blend(keys[i - 1].mValue, keys[i].mValue, f);
}

glm::mat4 glmChannel(const aiNodeAnim& channel, double t)
{
    auto vector = [](const aiVector3D& a, const aiVector3D& b, float f) {
        return glm::mix(glm::vec3(a.x, a.y, a.z), glm::vec3(b.x, b.y, b.z), f);
    };
    auto rotation = [](const aiQuaternion& a, const aiQuaternion& b, float f) {
        // The glm constructor takes w first, as does the order used here.
        return glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), f);
    };
    const glm::vec3 position
        = glmKeys<aiVectorKey, glm::vec3>(channel.mPositionKeys, channel.mNumPositionKeys, t, vector);
    const glm::vec3 scale = glmKeys<aiVectorKey, glm::vec3>(channel.mScalingKeys, channel.mNumScalingKeys, t, vector);
    const glm::quat turn = glmKeys<aiQuatKey, glm::quat>(channel.mRotationKeys, channel.mNumRotationKeys, t, rotation);
    // The rightmost factor acts first: a point is scaled, then turned, then moved.
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(turn) * glm::scale(glm::mat4(1), scale);
}

// Walks up to the root and multiplies the parents' transforms from the left. Only the first
// animation is read, and the time is compared with its key times directly, so both have to be in
// the same unit.
glm::mat4 glmGlobal(const aiScene& scene, const aiNode* node, double t)
{
    glm::mat4 local = glmOf(node->mTransformation);
    const aiAnimation& animation = *scene.mAnimations[0];
    // A channel replaces the node's own transform altogether; a node without a channel keeps the
    // one from the file.
    for (unsigned c = 0; c < animation.mNumChannels; ++c) {
        if (animation.mChannels[c]->mNodeName == node->mName)
            local = glmChannel(*animation.mChannels[c], t);
    }
    return node->mParent ? glmGlobal(scene, node->mParent, t) * local : local;
}

TEST_F(CVx3DModelScenePoseTest, BoneMatricesMatchTheSameKeysComposedWithGlm)
{
    const auto scene = Import(WriteModel(SkinnedMorphingAnimated(), "walk.glb"));
    const SVx3DModelMesh& mesh = *scene->meshes().begin()->second;
    ASSERT_EQ(mesh.bones.size(), 2u);
    for (const double time : { 120.0, 480.0, 777.0 }) {
        const auto items = pose(*scene, at(time));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_TRUE(items[0].worldMatrix.isIdentity()); // skinned: the bones carry the transform
        for (const auto& bone : mesh.bones) {
            // The offset matrix takes a vertex from the mesh into the space of the bone, and the
            // bone's global transform then carries it to its posed place.
            const glm::mat4 expected
                = glmGlobal(*scene->scene(), bone->node->node, time) * glmOf(bone->bone->mOffsetMatrix);
            const float* actual = bone->skinningMatrix.constData();
            for (int i = 0; i < 16; ++i)
                EXPECT_NEAR(actual[i], glm::value_ptr(expected)[i], 1e-4)
                    << bone->node->name.toStdString() << " " << time;
        }
    }
}

TEST_F(CVx3DModelScenePoseTest, AnimationsAreChosenByName)
{
    SScene desc = SkinnedMorphingAnimated();
    // A single key at time 0 holds for every time, so Hip is at x = 1.5 whenever this animation
    // plays.
    SAnimation run { "run", 1000, 1000, { { "Hip", { { 0, aiVector3D(1.5f, 0, 0) } }, {}, {} } } };
    desc.animations.push_back(run);
    const auto scene = Import(WriteModel(desc, "walk.glb"));
    ASSERT_EQ(scene->animations().size(), 2u);
    const aiAnimation* walk = scene->animations()[0]->animation;
    EXPECT_EQ(scene->findAnimation(CVxString("[default]")), walk);
    EXPECT_EQ(scene->findAnimation(CVxString("run")), scene->animations()[1]->animation);
    EXPECT_EQ(scene->findAnimation(CVxString("[none]")), nullptr);
    EXPECT_EQ(scene->findAnimation(CVxString()), nullptr);
    // Drops what was logged so far, so that the next comparison sees only the message about the
    // unknown name.
    TakeLogged();
    // Names are matched with their case. An unknown one falls back to the first animation and is
    // logged, whereas "[none]" and an empty name give no animation.
    EXPECT_EQ(scene->findAnimation(CVxString("Run")), walk);
    EXPECT_EQ(TakeLogged(), "Invalid animation name: Run\n");

    // Without an animation the requested 300 is not kept: the current time reads 0 and the nodes
    // return to the bind pose.
    pose(*scene, at(300, "[none]"));
    EXPECT_EQ(scene->currentAnimation(), nullptr);
    EXPECT_EQ(scene->currentTime(), 0);
    EXPECT_FLOAT_EQ(positionOf(*scene, "Hip").x, 0.5f); // the bind pose
    pose(*scene, at(300, "run"));
    EXPECT_FLOAT_EQ(positionOf(*scene, "Hip").x, 1.5f);
}

TEST_F(CVx3DModelScenePoseTest, ChangeOfAnimationCrossFadesFromTheLastPose)
{
    SScene desc = SkinnedMorphingAnimated();
    SAnimation run { "run", 1000, 1000, { { "Hip", { { 0, aiVector3D(1.5f, 0, 0) } }, {}, {} } } };
    desc.animations.push_back(run);
    const auto scene = Import(WriteModel(desc, "walk.glb"));
    // walk ran from 1000 to 2000 (its last pose: x 0.5), run starts at 2500 (x 1.5).
    const struct {
        double transitionStart;
        double layerTime;
        // The fade spans the time from the stop of walk to the start of run. At 2250 it is halfway
        // from 2000 to 2500: 0.5 + 0.5 * (1.5 - 0.5) = 1. At 2000 it has just begun, and at 1900
        // it is held at its beginning.
        float x;
    } cases[] = {
        { 2500, 2250, 1.0f }, { 2500, 2000, 0.5f }, { 2500, 1900, 0.5f },
        { 2000, 1999, 1.5f }, // started the moment walk stopped: the new pose at once
    };
    for (const auto& c : cases) {
        // Counted from the start of run, so it is negative during the fade, such as -250 at layer
        // time 2250. The single key of run covers that too.
        SVx3DModelAnimationSelection selection = at(c.layerTime - c.transitionStart, "run");
        selection.previousName = CVxString("walk");
        selection.transitionStart = c.transitionStart;
        selection.lastStart = 1000;
        selection.lastStop = 2000;
        pose(*scene, selection);
        const CVxVector3D hip = positionOf(*scene, "Hip");
        EXPECT_FLOAT_EQ(hip.x, c.x) << c.transitionStart << " " << c.layerTime;
        // In the last case the fade has no length, and dividing by it would show up here as a
        // value that is not finite.
        EXPECT_TRUE(std::isfinite(hip.y));
    }
}

TEST_F(CVx3DModelScenePoseTest, BoneOperationsLandOnTheImportersPivotHelpers)
{
    SScene desc;
    // Assimp can split the pivots of an FBX node into helper nodes above it, with "_$AssimpFbx$_"
    // in their names. Here the helper is written by hand as the parent of Arm, while Leg has none.
    desc.nodes = { { "Root", -1, aiMatrix4x4(), {} }, { "Arm_$AssimpFbx$_RotationPivot", 0, aiMatrix4x4(), {} },
        { "Arm", 1, aiMatrix4x4(), {} }, { "Leg", 0, aiMatrix4x4(), { 0 } } };
    desc.meshes = { Strip("Plane", 1) };
    const auto scene = Import(WriteModel(desc, "arm.glb"));
    CVxRefPtr<CVxStoryboard3DBoneOpInfo> operations(new CVxStoryboard3DBoneOpInfo);
    for (const char* bone : { "Arm", "Leg" }) {
        // The subscript creates the entry for the bone, and both bones get the same operation, so
        // different results come from the nodes alone.
        SVxStoryboard3DBoneOp& operation = operations->operations()[CVxString(bone)];
        operation.translation = { 1, 2, 3 };
        operation.rotation = { 0, 90, 0 };
        operation.scale = { 2, 2, 2 };
    }
    const auto items = pose(*scene, at(0), operations.get());
    // The rotation for Arm goes to its helper, and only translation and scale stay on Arm itself.
    // As the helper is the parent, Arm's offset is turned along with it.
    CVxMatrix4x4 turn;
    turn.rotate(CVxQuaternion::fromEulerAngles(0, 90, 0));
    CVxMatrix4x4 moveAndScale;
    moveAndScale.translate(1, 2, 3);
    moveAndScale.scale(2);
    // Without a helper a single node takes all three parts, and the offset is not turned.
    CVxMatrix4x4 leg;
    leg.translate(1, 2, 3);
    leg.rotate(CVxQuaternion::fromEulerAngles(0, 90, 0));
    leg.scale(2);
    const struct {
        const char* node;
        CVxMatrix4x4 expected;
    } cases[] = {
        { "Arm_$AssimpFbx$_RotationPivot", turn },
        { "Arm", turn * moveAndScale },
        { "Leg", leg },
    };
    for (const auto& c : cases) {
        const float* actual = scene->findNode(CVxString(c.node))->globalTransform.constData();
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(actual[i], c.expected.constData()[i], 1e-6) << c.node << " " << i;
    }
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].worldMatrix.constData()[12], 1); // unskinned: the node's transform
}

TEST_F(CVx3DModelScenePoseTest, MeshOfTwoNodesIsHandedOverForEach)
{
    aiMatrix4x4 shift;
    aiMatrix4x4::Translation(aiVector3D(5, 0, 0), shift);
    SScene desc;
    // Both nodes refer to mesh 0, and only B is shifted, by 5 along x.
    desc.nodes = { { "Root", -1, aiMatrix4x4(), {} }, { "A", 0, aiMatrix4x4(), { 0 } }, { "B", 0, shift, { 0 } } };
    desc.meshes = { Strip("Plane", 1) };
    const auto scene = Import(WriteModel(desc, "twice.gltf"));
    ASSERT_EQ(scene->meshes().size(), 1u);
    // The shared mesh has a single owner, the first of the two nodes.
    EXPECT_EQ(scene->meshes().begin()->second->ownerNode, scene->findNode(CVxString("A")));
    const auto items = pose(*scene, at(0));
    ASSERT_EQ(items.size(), 2u);
    // Both instances point to the same mesh and differ in their world matrices, so the placement
    // has to be read from the instance.
    EXPECT_EQ(items[0].mesh, items[1].mesh);
    EXPECT_EQ(items[0].scene, scene.get());
    EXPECT_EQ(items[0].worldMatrix.constData()[12], 0);
    EXPECT_EQ(items[1].worldMatrix.constData()[12], 5);
}

const CVxVector3D* landmarkThree(void*, int kind, int index)
{
    // Static because the caller gets a pointer, which has to stay valid after the return. Null
    // stands for a landmark that was not found.
    static const CVxVector3D position { 10, 20, 30 };
    return kind == SVx3DModelBone::Point && index == 3 ? &position : nullptr;
}

TEST_F(CVx3DModelScenePoseTest, LandmarkBonesFollowTheDetectedPoints)
{
    aiMatrix4x4 bind;
    aiMatrix4x4::Translation(aiVector3D(1, 1, 0), bind);
    SScene desc;
    desc.nodes = { { "Root", -1, aiMatrix4x4(), { 0 } }, { "point_3", 0, bind, {} }, { "cheekpoint_12", 0, bind, {} },
        { "extrapoint_x", 0, bind, {} } };
    SMesh face = Strip("Face", 1);
    // Inverse() changes the matrix it is called on, so each bone inverts a copy. Inverting bind
    // itself would give the second bone the original matrix back.
    for (const char* bone : { "point_3", "cheekpoint_12", "extrapoint_x" })
        face.bones.push_back({ bone, aiMatrix4x4(bind).Inverse(), { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } } });
    desc.meshes = { face };
    // The import flag turns bone names into landmarks: the part before the underscore gives the
    // kind and the number after it the index. "extrapoint_x" has no number and so is no landmark.
    const auto scene = Import(WriteModel(desc, "face.glb"), CVx3DModelScene::LandmarkBones);
    const SVx3DModelMesh& mesh = *scene->meshes().begin()->second;
    ASSERT_EQ(mesh.bones.size(), 3u);
    EXPECT_EQ(mesh.bones[0]->landmarkKind, SVx3DModelBone::Point);
    EXPECT_EQ(mesh.bones[0]->landmarkIndex, 3);
    EXPECT_EQ(mesh.bones[1]->landmarkKind, SVx3DModelBone::CheekPoint);
    EXPECT_EQ(mesh.bones[1]->landmarkIndex, 12);
    EXPECT_EQ(mesh.bones[2]->landmarkKind, SVx3DModelBone::NoLandmark);
    pose(*scene, at(0), nullptr, landmarkThree);
    // The detected point replaces the bind position (1, 1, 0) instead of being added to it: x
    // becomes 10, not 11.
    const CVxVector3D moved = positionOf(*scene, "point_3");
    EXPECT_FLOAT_EQ(moved.x, 10);
    EXPECT_FLOAT_EQ(moved.y, 20);
    EXPECT_FLOAT_EQ(moved.z, 30);
    EXPECT_FLOAT_EQ(positionOf(*scene, "cheekpoint_12").x, 1); // not found: the bind pose
}

TEST_F(CVx3DModelScenePoseTest, MorphWeightsBlendTheKeysAroundTheTime)
{
    const auto scene = Import(WriteModel(SkinnedMorphingAnimated(), "walk.glb"));
    const SVx3DModelAnimation* walk = scene->animations().front().get();
    // Each key holds its time and one weight per target. At time 5, halfway between them, the
    // weights are 0 + 0.5 * 1 = 0.5 and 1 + 0.5 * 2 = 2.
    const std::vector<SVx3DModelMorphKey> keys = { { 0, { 0, 1 } }, { 10, { 1, 3 } } };
    // The weights are evaluated at the scene's current time, which this update sets.
    pose(*scene, at(5));
    std::vector<double> weights;
    ASSERT_TRUE(scene->evaluateMorphWeights(walk, keys, &weights));
    EXPECT_EQ(weights, (std::vector<double> { 0.5, 2 }));
    pose(*scene, at(10));
    ASSERT_TRUE(scene->evaluateMorphWeights(walk, keys, &weights));
    EXPECT_EQ(weights, (std::vector<double> { 1, 3 }));
    EXPECT_FALSE(scene->evaluateMorphWeights(nullptr, keys, &weights));
    EXPECT_FALSE(scene->evaluateMorphWeights(walk, {}, &weights));
    pose(*scene, at(5));
    // The keys hold two weights and one, so they cannot be blended target by target and the call
    // reports failure.
    EXPECT_FALSE(scene->evaluateMorphWeights(walk, { { 0, { 0, 1 } }, { 10, { 1 } } }, &weights));
}

} // namespace
