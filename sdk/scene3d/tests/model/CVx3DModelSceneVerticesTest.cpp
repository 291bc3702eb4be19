/*
 * Compares the vertex streams a scene fills for a mesh with values worked out from the assimp mesh
 * itself. Fill runs a scene update, which calls fillItem back with the SVerticesFill as its
 * context; there the vectors are sized and handed to fillVertices, and the allocations of that
 * call are counted. The record's flags choose between morphing, skinning on the processor and
 * skinning on the GPU. New floats start at -7, so a stream that was left alone can be told from
 * one that was written.
 */
#include "CVx3DModelScene.h"

#include "AllocationCounter.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "Model3DFbxText.h"
#include "Model3DSceneTest.h"
#include "SVx3DVertexBufferDesc.h"

#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The streams of one mesh as the GPU record would hand them over, filled inside an update.
struct SVerticesFill {
    SVx3DVertexBufferDesc record;
    bool updateOnly = false;
    bool withTangents = true;
    std::vector<float> positionNormal;
    std::vector<float> textureCoordinates;
    std::vector<float> tangents;
    std::vector<SVx3DModelSkinVertex> bones;
    // Adds up over all fills into this object, so a test that has a warm-up frame sets it back to
    // 0 afterwards.
    std::size_t allocations = 0;
    const SVx3DModelMesh* mesh = nullptr;
};

class CVx3DModelSceneVerticesTest : public Model3DSceneTest {
protected:
    // Static, so that it can be passed to update as a plain callback; everything it needs arrives
    // through the context pointer.
    static void fillItem(void* context, const SVx3DModelMeshInstance& instance)
    {
        auto* fill = static_cast<SVerticesFill*>(context);
        const std::size_t vertices = instance.mesh->mesh->mNumVertices;
        fill->mesh = instance.mesh;
        // Six floats a vertex: position, then normal. resize gives -7 only to elements it adds, so
        // a second fill of the same size keeps the earlier values and does not allocate.
        fill->positionNormal.resize(vertices * 6, -7.0f);
        fill->textureCoordinates.resize(vertices * 2, -7.0f);
        fill->tangents.resize(vertices * 3, -7.0f);
        fill->bones.resize(vertices);
        // Made after the vectors are sized, so that their growth is not counted, only what
        // fillVertices allocates.
        const AllocationCounter counter;
        instance.scene->fillVertices(*instance.mesh, fill->record, fill->updateOnly, fill->positionNormal.data(),
            fill->textureCoordinates.data(), fill->withTangents ? fill->tangents.data() : nullptr, fill->bones.data());
        fill->allocations += counter.count();
    }
    // The time is in milliseconds. Without a morphing argument the update gets null, so only the
    // animation can drive the targets.
    static void Fill(
        CVx3DModelScene& scene, SVerticesFill* fill, double time = 0, CVxStoryboard3DMorphingInfo* morphing = nullptr)
    {
        SVx3DModelAnimationSelection selection;
        selection.time = time;
        scene.update(fill, CVxMatrix4x4(), selection, 0, nullptr, morphing, nullptr, nullptr, nullptr, fillItem);
    }
    // Derives the flags from what the mesh has. GPU skinning is set only together with skinning,
    // so asking for it on a mesh without bones changes nothing.
    static SVx3DVertexBufferDesc Record(const SVx3DModelMesh& mesh, bool gpuSkinning)
    {
        SVx3DVertexBufferDesc record;
        record.skinned = !mesh.bones.empty();
        record.gpuSkinning = record.skinned && gpuSkinning;
        record.blendShapes = !mesh.morphTargets.empty();
        record.deformers = !mesh.morphChannels.empty();
        return record;
    }
    static CVxRefPtr<CVxStoryboard3DMorphingInfo> Morphing(std::initializer_list<std::pair<const char*, float>> weights)
    {
        CVxRefPtr<CVxStoryboard3DMorphingInfo> info(new CVxStoryboard3DMorphingInfo);
        for (const auto& [name, weight] : weights)
            info->weights()[CVxByteArray(name)] = weight;
        return info;
    }
    // Compares the full target name, including a prefix such as "blendShape1.", unlike the
    // settings, which name the same target "avatar_smile".
    static const aiAnimMesh* Target(const aiMesh& mesh, const char* name)
    {
        for (unsigned i = 0; i < mesh.mNumAnimMeshes; ++i) {
            if (std::string(mesh.mAnimMeshes[i]->mName.C_Str()) == name)
                return mesh.mAnimMeshes[i];
        }
        ADD_FAILURE() << name;
        return nullptr;
    }
    // Takes the first mesh of the scene, so it suits scenes of a single mesh; the reference is
    // good as long as the scene lives.
    const SVx3DModelMesh& OnlyMesh(const CVx3DModelScene& scene) { return *scene.meshes().begin()->second; }
};

// A target without normals of its own uses those of the base mesh.
aiVector3D verticesNormalOf(const aiAnimMesh& target, const aiMesh& mesh, unsigned v)
{
    return target.mNormals ? target.mNormals[v] : mesh.mNormals[v];
}

TEST_F(CVx3DModelSceneVerticesTest, TwoHalfTargetsAverageThePositionsAndHalveTheNormalSum)
{
    auto scene = Import(WriteModel(Model3DFiles::SkinnedMorphingAnimated(), "body.gltf"));
    const SVx3DModelMesh& body = OnlyMesh(*scene);
    const aiMesh& mesh = *body.mesh;
    SVerticesFill fill;
    fill.record = Record(body, true);
    // "avatar_smile" has to find the target "blendShape1.avatar_smile". "jaw" is in neither
    // expected value, so its full weight must have no effect.
    const auto morphing = Morphing({ { "avatar_smile", 0.5f }, { "avatar_blink", 0.5f }, { "jaw", 1.0f } });
    Fill(*scene, &fill, 0, morphing.get());
    const aiAnimMesh& smile = *Target(mesh, "blendShape1.avatar_smile");
    const aiAnimMesh& blink = *Target(mesh, "avatar_blink");
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        // The base position counts with 1 minus the sum of the weights. Here that is 1 - 0.5 - 0.5
        // = 0, which leaves the mean of the two targets.
        const aiVector3D position = (smile.mVertices[v] + blink.mVertices[v]) * 0.5f;
        // The base normal keeps its full weight, and the sum is divided by 2 without being
        // normalised. With three equal normals n this gives (n + 0.5n + 0.5n) / 2 = n.
        const aiVector3D normal
            = (mesh.mNormals[v] + verticesNormalOf(smile, mesh, v) * 0.5f + verticesNormalOf(blink, mesh, v) * 0.5f)
            / 2.0f;
        const float* out = &fill.positionNormal[6 * v];
        EXPECT_NEAR(out[0], position.x, 1e-6) << v;
        EXPECT_NEAR(out[2], position.z, 1e-6) << v;
        EXPECT_NEAR(out[3], normal.x, 1e-6) << v;
        EXPECT_NEAR(out[5], normal.z, 1e-6) << v;
        // GPU skinning: the influences go out unchanged beside the first texture coordinates.
        EXPECT_EQ(std::memcmp(&fill.bones[v], &body.skinData[v], sizeof(SVx3DModelSkinVertex)), 0);
        EXPECT_EQ(fill.textureCoordinates[2 * v], mesh.mTextureCoords[0][v].x);
    }
}

TEST_F(CVx3DModelSceneVerticesTest, WeightsBelowTheThresholdLeaveTheBaseMesh)
{
    auto scene = Import(WriteModel(Model3DFiles::SkinnedMorphingAnimated(), "body.gltf"));
    const SVx3DModelMesh& body = OnlyMesh(*scene);
    const aiAnimMesh& blink = *Target(*body.mesh, "avatar_blink");
    // A weight of 0.009 is dropped and the base vertex comes out. 0.01 is the first that counts,
    // mixing 99 % of the base with 1 % of the target.
    const struct {
        float weight;
        float expectedZ;
    } cases[] = { { 0.009f, body.mesh->mVertices[0].z },
        { 0.01f, 0.99f * body.mesh->mVertices[0].z + 0.01f * blink.mVertices[0].z } };
    for (const auto& c : cases) {
        // A fresh fill for each weight, so that no value of the case before can be read by
        // mistake.
        SVerticesFill fill;
        fill.record = Record(body, true);
        const auto morphing = Morphing({ { "avatar_blink", c.weight } });
        Fill(*scene, &fill, 0, morphing.get());
        EXPECT_NEAR(fill.positionNormal[2], c.expectedZ, 1e-6) << c.weight;
    }
}

TEST_F(CVx3DModelSceneVerticesTest, ProcessorSkinningMatchesTheWeightedBoneMatrices)
{
    auto scene = Import(WriteModel(Model3DFiles::SkinnedMorphingAnimated(), "body.gltf"));
    const SVx3DModelMesh& body = OnlyMesh(*scene);
    const aiMesh& mesh = *body.mesh;
    for (const double time : { 0.0, 250.0, 700.0 }) {
        SVerticesFill fill;
        fill.record = Record(body, false);
        fill.record.blendShapes = false; // skinning alone
        Fill(*scene, &fill, time);
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const SVx3DModelSkinVertex& skin = body.skinData[v];
            // Builds the expected matrix as the weighted sum of the bones' matrices. It is read
            // after Fill because the update sets the matrices for this time. The loop ends at the
            // first zero weight, which relies on the used influences coming first, eight at most.
            CVxMatrix4x4 m = body.bones[skin.bones[0]]->skinningMatrix * skin.weights[0];
            for (int k = 1; k < 8 && skin.weights[k] != 0; ++k)
                m += body.bones[skin.bones[k]]->skinningMatrix * skin.weights[k];
            const CVxVector3D p = m.map(CVxVector3D { mesh.mVertices[v].x, mesh.mVertices[v].y, mesh.mVertices[v].z });
            EXPECT_NEAR(fill.positionNormal[6 * v], p.x, 1e-5) << time << " " << v;
            EXPECT_NEAR(fill.positionNormal[6 * v + 1], p.y, 1e-5) << time << " " << v;
            EXPECT_NEAR(fill.positionNormal[6 * v + 2], p.z, 1e-5) << time << " " << v;
            // The blended matrix need not keep lengths, so the normal has to be normalised after
            // skinning.
            const float* n = &fill.positionNormal[6 * v + 3];
            EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-5);
        }
    }
}

TEST_F(CVx3DModelSceneVerticesTest, UpdateRewritesOnlyWhatDeforms)
{
    auto scene = Import(WriteModel(Model3DFiles::SkinnedMorphingAnimated(), "body.gltf"));
    const SVx3DModelMesh& body = OnlyMesh(*scene);
    SVerticesFill fill;
    fill.record = Record(body, false);
    // An update may write only positions and normals. The texture coordinates must keep their -7
    // and the influences the zeros that resize gave them.
    fill.updateOnly = true;
    Fill(*scene, &fill, 300);
    EXPECT_EQ(fill.textureCoordinates[0], -7.0f);
    EXPECT_EQ(fill.bones[0].weights[0], 0.0f); // as resized, not the skin entry
    EXPECT_NE(fill.positionNormal[0], -7.0f);
}

// A quad whose smile shape the animation drives from 0 to 100 % over the first second.
Model3DFbx::SScene verticesAnimatedShapes()
{
    Model3DFbx::SMesh body;
    body.name = "Body";
    body.positions = { 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0 };
    body.polygons = { { 0, 1, 2, 3 } };
    // The offsets are differences from the base, three floats a vertex for four vertices. Raising
    // only z by 1 on a quad at z = 0 makes the resulting z equal to the weight in effect, which
    // the test reads off directly.
    Model3DFbx::SShape smile { "blendShape1.avatar_smile", std::vector<float>(12, 0), { 0, 100, 100 } };
    for (int v = 0; v < 4; ++v)
        smile.offsets[std::size_t(v) * 3 + 2] = 1;
    body.shapes = { smile };
    return { { { "Body", -1, {}, {}, {}, 0 } }, { body } };
}

TEST_F(CVx3DModelSceneVerticesTest, SettingsWeightOfATargetTheAnimationDrivesCountsOnce)
{
    auto scene = Import(folder.makeFile("face.fbx", Model3DFbx::Text(verticesAnimatedShapes())));
    const SVx3DModelMesh& body = OnlyMesh(*scene);
    // Without morph channels the record would not ask for deformers, and the animated weight would
    // not be tested at all.
    ASSERT_FALSE(body.morphChannels.empty());
    const double halfway = 500;
    // At 500 ms the animation gives the smile 0.5, so z is 0.5 when no settings are passed. A
    // setting of 0.25 replaces that weight and gives 0.25; if both counted, z would be 0.75.
    const struct {
        float settingWeight;
        float expectedZ;
    } cases[] = { { 0, 0.5f }, { 0.25f, 0.25f } };
    for (const auto& c : cases) {
        SVerticesFill fill;
        fill.record = Record(body, true);
        const auto morphing = Morphing({ { "avatar_smile", c.settingWeight } });
        Fill(*scene, &fill, halfway, c.settingWeight > 0 ? morphing.get() : nullptr);
        for (unsigned v = 0; v < body.mesh->mNumVertices; ++v)
            EXPECT_NEAR(fill.positionNormal[6 * v + 2], c.expectedZ, 1e-4) << c.settingWeight << " " << v;
    }
}

TEST_F(CVx3DModelSceneVerticesTest, HundredMorphingSkinnedFramesAllocateNothing)
{
    // The count depends on seeing operator new, so without that the zero below would prove
    // nothing.
    if (!AllocationCounter::available())
        GTEST_SKIP() << "the sanitizer owns operator new";
    auto scene = Import(WriteModel(Model3DFiles::SkinnedMorphingAnimated(), "body.gltf"));
    const SVx3DModelMesh& body = OnlyMesh(*scene);
    SVerticesFill fill;
    fill.record = Record(body, false);
    fill.updateOnly = true;
    const auto morphing = Morphing({ { "avatar_smile", 0.3f }, { "avatar_blink", 0.6f } });
    Fill(*scene, &fill, 0, morphing.get()); // sizes the test's own vectors
    fill.allocations = 0;
    for (int frame = 0; frame < 100; ++frame)
        Fill(*scene, &fill, frame * 10.0, morphing.get());
    EXPECT_EQ(fill.allocations, 0u);

    // The same check for targets driven by animation channels. The count goes on from the 0 above,
    // and the resizing for the new mesh stays outside the counted part.
    auto animated = Import(folder.makeFile("face.fbx", Model3DFbx::Text(verticesAnimatedShapes())));
    fill.record = Record(OnlyMesh(*animated), true);
    for (int frame = 0; frame < 100; ++frame)
        Fill(*animated, &fill, frame * 10.0, morphing.get());
    EXPECT_EQ(fill.allocations, 0u);
}

} // namespace
