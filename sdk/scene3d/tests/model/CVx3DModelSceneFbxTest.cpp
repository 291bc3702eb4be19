/*
 * Builds small FBX models in memory, writes them as text into the fixture's folder and imports
 * them as real files. The tests then read the imported records directly, or call update first and
 * read the posed nodes and weights. Blend shapes, bone operations on pivot helpers and skin
 * weights are checked this way. The built-in faces come from resource paths instead, and a
 * landmark callback moves their bones.
 */
#include "CVx3DModelScene.h"

#include "CVxStoryboard3DBoneOpInfo.h"

#include "Model3DFbxText.h"
#include "Model3DSceneTest.h"
#include "SVx3DModelPhysicsState.h"

#include <assimp/scene.h>

#include <gtest/gtest.h>

namespace {

class CVx3DModelSceneFbxTest : public Model3DSceneTest {
protected:
    CVxString writeFbx(const Model3DFbx::SScene& scene, const std::string& name)
    {
        return folder.makeFile(name, Model3DFbx::Text(scene));
    }
};

// A quad of two by two cells with a smile and a jaw shape, and an arm with both pivots.
Model3DFbx::SScene avatar()
{
    Model3DFbx::SMesh body;
    body.name = "Body";
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            body.positions.insert(body.positions.end(), { float(x), float(y), 0 });
    }
    for (int y = 0; y < 2; ++y) {
        // Rows are three vertices apart, so cell (0, 0) is 0, 1, 4, 3: the corners run around the
        // cell and do not cross.
        for (int x = 0; x < 2; ++x)
            body.polygons.push_back({ y * 3 + x, y * 3 + x + 1, y * 3 + x + 4, y * 3 + x + 3 });
    }
    // 27 floats are three for each of the nine vertices. The keys 0, 100, 50 are percentages,
    // which the import turns into weights 0, 1 and 0.5.
    Model3DFbx::SShape smile { "blendShape1.avatar_smile", std::vector<float>(27, 0), { 0, 100, 50 } };
    // Index v * 3 + 2 is the z offset, so the columns x = 0, 1, 2 rise by 0, 0.1 and 0.2.
    for (int v = 0; v < 9; ++v)
        smile.offsets[size_t(v) * 3 + 2] = 0.1f * float(v % 3);
    // This shape has no keys, and its name lacks an accepted prefix: it stays in the Assimp mesh
    // but does not become a morph target.
    Model3DFbx::SShape jaw { "blendShape2.jaw", std::vector<float>(27, 0.05f), {} };
    body.shapes = { smile, jaw };
    Model3DFbx::SModel bodyModel { "Body", -1, {}, {}, {}, 0 };
    // The nonzero pivots make Assimp split this node into a chain of helper nodes, which the bone
    // operation test looks up by name. The last -1 means no mesh.
    Model3DFbx::SModel arm { "Arm", -1, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 2, 0 }, -1 };
    return { { bodyModel, arm }, { body } };
}

TEST_F(CVx3DModelSceneFbxTest, BlendShapesKeepTheirNamesAndTheirWeightChannel)
{
    const auto scene = Import(writeFbx(avatar(), "avatar.fbx"));
    ASSERT_EQ(scene->meshes().size(), 1u);
    const SVx3DModelMesh& body = *scene->meshes().begin()->second;
    // Both shapes are still in the Assimp mesh, while morphTargets holds just the accepted one,
    // with "blendShape1." cut off.
    EXPECT_EQ(body.mesh->mNumAnimMeshes, 2u);
    ASSERT_EQ(body.morphTargets.size(), 1u);
    EXPECT_EQ(body.morphTargets.begin()->first, CVxByteArray("avatar_smile"));
    EXPECT_TRUE(scene->hasMorphTargets());

    ASSERT_EQ(body.morphChannels.size(), 1u);
    const SVx3DModelMorphChannel& channel = *scene->morphChannels().at(body.morphChannels[0].first);
    EXPECT_EQ(channel.name, CVxString("Body*0"));
    ASSERT_EQ(channel.keys.size(), 3u);
    // A key holds a weight for each shape of the mesh, accepted or not, so the jaw keeps a slot
    // that stays 0.
    EXPECT_EQ(channel.keys[0].weights, (std::vector<double> { 0, 0 }));
    EXPECT_EQ(channel.keys[1].weights, (std::vector<double> { 1, 0 }));
    EXPECT_EQ(channel.keys[2].weights, (std::vector<double> { 0.5, 0 }));

    // Halfway between the second and the third key.
    const SVx3DModelAnimation* animation = body.morphChannels[0].second;
    SVx3DModelAnimationSelection selection;
    // Key times are in ticks and the selection takes milliseconds, hence the factor. Halfway from
    // weight 1 to 0.5 is 0.75.
    selection.time = (channel.keys[1].time + channel.keys[2].time) / 2 * animation->millisecondsPerTick;
    // evaluateMorphWeights takes no time of its own, so this update must come first to set it.
    scene->update(nullptr, CVxMatrix4x4(), selection, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::vector<double> weights;
    ASSERT_TRUE(scene->evaluateMorphWeights(animation, channel.keys, &weights));
    EXPECT_NEAR(weights[0], 0.75, 1e-9);
    EXPECT_EQ(weights[1], 0);
}

TEST_F(CVx3DModelSceneFbxTest, BoneOperationLandsOnThePivotHelpersOfItsNode)
{
    const auto scene = Import(writeFbx(avatar(), "avatar.fbx"));
    CVxRefPtr<CVxStoryboard3DBoneOpInfo> operations(new CVxStoryboard3DBoneOpInfo);
    // The operation is filed under the plain node name, yet its three parts end up on different
    // nodes of the pivot chain.
    SVxStoryboard3DBoneOp& operation = operations->operations()[CVxString("Arm")];
    operation.translation = { 1, 2, 3 };
    operation.rotation = { 0, 90, 0 };
    operation.scale = { 2, 2, 2 };
    SVx3DModelPhysicsState keepsLocalTransforms;
    scene->update(nullptr, CVxMatrix4x4(), SVx3DModelAnimationSelection(), 0, &keepsLocalTransforms, nullptr, nullptr,
        operations.get(), nullptr, nullptr);
    CVxMatrix4x4 move;
    move.translate(1, 2, 3);
    CVxMatrix4x4 turn;
    turn.rotate(CVxQuaternion::fromEulerAngles(0, 90, 0));
    CVxMatrix4x4 grow;
    grow.scale(2);
    // The move goes on the node itself, the turn on the rotation pivot helper and the scale on the
    // scaling pivot helper, so that turning and scaling happen about their pivots. The two
    // identity rows check that other helpers keep their bind transform.
    const struct {
        const char* node;
        CVxMatrix4x4 operation;
    } cases[] = {
        { "Arm", move },
        { "Arm_$AssimpFbx$_RotationPivot", turn },
        { "Arm_$AssimpFbx$_ScalingPivot", grow },
        { "Arm_$AssimpFbx$_Translation", CVxMatrix4x4() },
        { "Arm_$AssimpFbx$_RotationPivotInverse", CVxMatrix4x4() },
    };
    for (const auto& c : cases) {
        const SVx3DModelNode* node = scene->findNode(CVxString(c.node));
        ASSERT_NE(node, nullptr) << c.node;
        // The operation stands on the right and so applies before the bind transform. The other
        // way round, it would also turn or scale the bind offset.
        const CVxMatrix4x4 expected = node->bindTransform * c.operation;
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(node->localTransform.constData()[i], expected.constData()[i], 1e-6) << c.node << " " << i;
    }
}

// Vertex 0 of one quad is pulled by nine bones, vertex 1 by two bones at 0.2 each.
Model3DFbx::SScene nineBones()
{
    Model3DFbx::SMesh quad { "Quad", { 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0 }, { { 0, 1, 2, 3 } }, {}, {} };
    Model3DFbx::SScene scene;
    scene.models.push_back({ "Quad", -1, {}, {}, {}, 0, false });
    for (int b = 0; b < 9; ++b) {
        scene.models.push_back({ "bone" + std::to_string(b), 0, { 0, float(b), 0 }, {}, {}, -1, true });
        // Model 0 is the quad, so bone b is model b + 1. On vertex 0 the weights run from 0.1 to
        // 0.9, one bone more than a skin vertex has slots for.
        Model3DFbx::SCluster cluster { b + 1, { 0, 2, 3 }, { 0.1f * float(b + 1), 1, 1 } };
        // Vertex 1 gets 0.2 + 0.2 = 0.4, a sum below 1 that has to be scaled up to 0.5 each.
        if (b < 2) {
            cluster.vertices.push_back(1);
            cluster.weights.push_back(0.2f);
        }
        quad.clusters.push_back(cluster);
    }
    scene.meshes = { quad };
    return scene;
}

TEST_F(CVx3DModelSceneFbxTest, SkinKeepsEightInfluencesAndNormalisesThem)
{
    const auto scene = Import(writeFbx(nineBones(), "nine.fbx"));
    ASSERT_EQ(scene->meshes().size(), 1u);
    const SVx3DModelMesh& mesh = *scene->meshes().begin()->second;
    ASSERT_EQ(mesh.bones.size(), 9u);
    ASSERT_EQ(mesh.skinData.size(), 4u);
    // Looks a vertex up by position, because the import may reorder vertices.
    auto skinAt = [&mesh](const aiVector3D& position) {
        const aiVector3D* found = std::find(mesh.mesh->mVertices, mesh.mesh->mVertices + 4, position);
        EXPECT_NE(found, mesh.mesh->mVertices + 4);
        // If the position is missing, the index is capped at 3: the expectation above has already
        // failed, and the read stays inside skinData.
        return mesh.skinData[size_t(std::min<std::ptrdiff_t>(found - mesh.mesh->mVertices, 3))];
    };
    // 0.1, 0.2 ... 0.8 of the first eight bones, the ninth dropped.
    const SVx3DModelSkinVertex nine = skinAt(aiVector3D(0, 0, 0));
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(mesh.bones[nine.bones[slot]]->node->name, CVxString::fromStdString("bone" + std::to_string(slot)));
        // The kept weights add up to 3.6, so slot 0 holds 0.1 / 3.6, about 0.028. The dropped
        // ninth bone had the largest weight: slots fill in bone order, not by weight.
        EXPECT_NEAR(nine.weights[slot], 0.1 * (slot + 1) / 3.6, 1e-6) << slot;
    }
    const SVx3DModelSkinVertex two = skinAt(aiVector3D(1, 0, 0));
    EXPECT_FLOAT_EQ(two.weights[0], 0.5f);
    EXPECT_FLOAT_EQ(two.weights[1], 0.5f);
    EXPECT_EQ(two.weights[2], 0);
}

// Landmark source for update: it knows point 42 alone and returns null for the rest. The vector is
// static because the caller receives a pointer to it.
const CVxVector3D* fakeFaceLandmark(void*, int kind, int index)
{
    static const CVxVector3D moved { 5, 6, 7 };
    return kind == SVx3DModelBone::Point && index == 42 ? &moved : nullptr;
}

TEST_F(CVx3DModelSceneFbxTest, BuiltInFakeFacesFollowTheirLandmarks)
{
    const char* const paths[]
        = { ":/ar/default-fake-face.fbx", ":/ar/makeup/lip-fake-face.fbx", ":/ar/makeup/blusher-fake-face.fbx",
              ":/ar/makeup/eyebrow-fake-face.fbx", ":/ar/makeup/eye-fake-face.fbx", ":/ar/makeup/front-fake-face.fbx",
              ":/ar/makeup/default-makeup-lip.fbx", ":/ar/makeup/default-makeup-eyebrow.fbx",
              ":/ar/makeup/default-makeup-eye.fbx", ":/ar/makeup/default-makeup-front.fbx" };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const auto scene = Import(CVxString(path), CVx3DModelScene::LandmarkBones | CVx3DModelScene::BuiltInFaceModel);
        ASSERT_EQ(scene->meshes().size(), 1u);
        EXPECT_FALSE(scene->meshes().begin()->second->bones.empty());
        // An import that logs a line about a bone fails here, even if its mesh and bones exist.
        EXPECT_EQ(TakeLoggedWith("bone"), "");
    }
    const auto face = Import(CVxString(paths[0]), CVx3DModelScene::LandmarkBones);
    const SVx3DModelMesh& mesh = *face->meshes().begin()->second;
    ASSERT_EQ(mesh.bones.size(), 106u);
    // With 106 bones and every index in range, 106 marks prove that no landmark is used twice: a
    // shared index would leave at most 105.
    std::vector<bool> seen(106, false);
    for (const auto& bone : mesh.bones) {
        EXPECT_EQ(bone->landmarkKind, SVx3DModelBone::Point);
        ASSERT_GE(bone->landmarkIndex, 0);
        ASSERT_LT(bone->landmarkIndex, 106);
        seen[size_t(bone->landmarkIndex)] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 106);
    face->update(nullptr, CVxMatrix4x4(), SVx3DModelAnimationSelection(), 0, nullptr, nullptr, nullptr, nullptr,
        fakeFaceLandmark, nullptr);
    // The matrix is column-major, so elements 12 to 14 are the translation. The landmark's
    // position becomes the global position of the node, whatever its parents are.
    const float* moved = face->findNode(CVxString("point_42"))->globalTransform.constData();
    EXPECT_FLOAT_EQ(moved[12], 5);
    EXPECT_FLOAT_EQ(moved[13], 6);
    EXPECT_FLOAT_EQ(moved[14], 7);
}

} // namespace
