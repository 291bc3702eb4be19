/*
 * Checks the normals and tangents that a morph target has after a model is imported. The tests
 * write a described scene to a file, import it and fetch a target by name. They then compare its
 * arrays with a reference: a plain mesh of the same shape, directions worked out by hand, or a
 * second import. The smoothing angle comes from a JSON companion beside the model, so that file
 * has to exist before the import.
 */
#include "CVx3DModelScene.h"

#include "CVxThreadPool.h"
#include "Model3DSceneTest.h"

#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Model3DFiles;

class CVx3DModelSceneMorphNormalsTest : public Model3DSceneTest {
protected:
    static const aiAnimMesh& target(const CVx3DModelScene& scene, const char* name)
    {
        const SVx3DModelMesh& mesh = *scene.meshes().begin()->second;
        return *mesh.morphTargets.at(CVxByteArray(name));
    }
    // Finds the normal by position because two imported files need not keep their vertices in the
    // same order. The first vertex within 1e-6 wins. A position without a vertex records a failure
    // and yields a zero vector, so the caller's loop goes on.
    static aiVector3D normalAt(const aiMesh& mesh, const aiVector3D& position)
    {
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            if ((mesh.mVertices[v] - position).Length() < 1e-6f)
                return mesh.mNormals[v];
        }
        ADD_FAILURE() << "no vertex at " << position.x << "," << position.y << "," << position.z;
        return {};
    }
};

// A strip bent along z: the smile target of the skinned model, as its own plain mesh.
SScene bentStrip()
{
    SScene scene = SkinnedMorphingAnimated();
    SMesh& body = scene.meshes.front();
    // Has to come before the targets are cleared, since the bent positions are read from the first
    // of them.
    body.positions = body.targets.front().positions;
    // With no normals in the file, the ones the test reads from this mesh have to come from the
    // import.
    body.normals.clear();
    body.bones.clear();
    body.targets.clear();
    scene.animations.clear();
    return scene;
}

TEST_F(CVx3DModelSceneMorphNormalsTest, TargetNormalsMatchAssimpsNormalsOfTheSameShape)
{
    const auto scene = Import(WriteModel(SkinnedMorphingAnimated(), "walk.glb"));
    const auto reference = Import(WriteModel(bentStrip(), "bent.glb"));
    const aiAnimMesh& smile = target(*scene, "avatar_smile");
    const aiMesh& plain = *reference->scene()->mMeshes[0];
    // Both arrays are indexed below, so a null one has to end the test here.
    ASSERT_NE(smile.mNormals, nullptr);
    ASSERT_NE(smile.mTangents, nullptr);
    for (unsigned v = 0; v < smile.mNumVertices; ++v) {
        const aiVector3D expected = normalAt(plain, smile.mVertices[v]);
        EXPECT_NEAR((smile.mNormals[v] - expected).Length(), 0, 1e-5) << v;
        EXPECT_NEAR(smile.mTangents[v].Length(), 1, 1e-5) << v;
        // The product of two aiVector3D is their dot product: zero means the tangent is
        // perpendicular to the normal.
        EXPECT_NEAR(smile.mTangents[v] * smile.mNormals[v], 0, 1e-5) << v;
    }
}

TEST_F(CVx3DModelSceneMorphNormalsTest, TargetWithNormalsAndTangentsIsLeftAloneUnlessGeneratedNormalsAreAsked)
{
    const auto scene = Import(WriteModel(SkinnedMorphingAnimated(), "walk.glb"));
    auto& smile = const_cast<aiAnimMesh&>(target(*scene, "avatar_smile"));
    // Copied before the array is overwritten, as the last loop compares against the normals of the
    // import.
    const std::vector<aiVector3D> generated(smile.mNormals, smile.mNormals + smile.mNumVertices);
    // A marker direction: if it survives a call, that call did not write the normals.
    std::fill(smile.mNormals, smile.mNormals + smile.mNumVertices, aiVector3D(0, 1, 0));
    const CVx3DModelScene::CornerMarks marks = scene->buildCornerMarks();
    CVx3DModelScene* rebuilt = scene.get();
    rebuilt->regenerateMorphNormals(marks, CVx3DModelScene::SImportOptions {}, nullptr);
    EXPECT_EQ(std::vector<aiVector3D>(smile.mNormals, smile.mNormals + smile.mNumVertices),
        std::vector<aiVector3D>(smile.mNumVertices, aiVector3D(0, 1, 0)));
    // With the first option set, the marker has to give way to the same normals that the import
    // made.
    rebuilt->regenerateMorphNormals(marks, CVx3DModelScene::SImportOptions { true, 180 }, nullptr);
    for (unsigned v = 0; v < smile.mNumVertices; ++v)
        EXPECT_NEAR((smile.mNormals[v] - generated[v]).Length(), 0, 1e-6) << v;
}

TEST_F(CVx3DModelSceneMorphNormalsTest, MeshWithoutTextureCoordinatesGetsNoTangents)
{
    SScene desc = SkinnedMorphingAnimated();
    // Tangents follow the direction of the texture coordinates, so without these only normals can
    // be made.
    desc.meshes.front().uvs.clear();
    const auto scene = Import(WriteModel(desc, "walk.glb"));
    const aiAnimMesh& smile = target(*scene, "avatar_smile");
    EXPECT_NE(smile.mNormals, nullptr);
    EXPECT_EQ(smile.mTangents, nullptr);
}

// Two quads with vertices of their own along the shared edge; the target folds them to a right
// angle there.
SScene foldedQuads()
{
    // Vertices 1 and 3 of the first quad lie where 4 and 5 of the second do. The second quad has
    // base normals of its own, (0, 0.6, 0.8), which keep the pairs apart and later tell which quad
    // a vertex belongs to.
    SScene scene;
    scene.nodes = { { "Root", -1, aiMatrix4x4(), { 0 } } };
    SMesh mesh;
    mesh.name = "Fold";
    mesh.positions
        = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 2, 0, 0 }, { 2, 1, 0 } };
    mesh.normals = { { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0.6f, 0.8f }, { 0, 0.6f, 0.8f },
        { 0, 0.6f, 0.8f }, { 0, 0.6f, 0.8f } };
    mesh.faces = { { 0, 1, 3 }, { 0, 3, 2 }, { 4, 6, 7 }, { 4, 7, 5 } };
    STarget fold { "avatar_fold", mesh.positions, {} };
    // Moves the far edge from x = 2 to x = 1, z = -1. The second quad then stands in the plane x =
    // 1 and faces +x, while the first still faces +z.
    fold.positions[6] = { 1, 0, -1 };
    fold.positions[7] = { 1, 1, -1 };
    mesh.targets = { fold };
    scene.meshes = { mesh };
    return scene;
}

TEST_F(CVx3DModelSceneMorphNormalsTest, SmoothingAngleDecidesWhichNormalsAtOnePositionAreShared)
{
    const CVxString path = WriteModel(foldedQuads(), "fold.glb");
    const float half = std::sqrt(0.5f);
    const struct {
        const char* companion;
        // At 180 degrees the face normals (1, 0, 0) and (0, 0, 1) are averaged to (0.707, 0,
        // 0.707). At 30 degrees the right angle is too sharp and the quad keeps its own (0, 0, 1).
        aiVector3D edgeNormal; // of the first quad's vertex on the fold
    } cases[] = {
        { "{\"maxSmoothAngle\": 180}", aiVector3D(half, 0, half) },
        { "{\"maxSmoothAngle\": 30}", aiVector3D(0, 0, 1) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.companion);
        // Replaces the companion of the case before; the model file itself stays the same.
        folder.makeFile("fold.glb.json", c.companion);
        const auto scene = Import(path);
        const aiAnimMesh& fold = target(*scene, "avatar_fold");
        const aiMesh& mesh = *scene->scene()->mMeshes[0];
        // Eight vertices mean that no pair on the fold was joined, which the fixed loop bound and
        // the check by quad rely on.
        ASSERT_EQ(mesh.mNumVertices, 8u);
        for (unsigned v = 0; v < 8; ++v) {
            // Vertices 6 and 7 also have x = 1 after folding, so z is needed to leave them out.
            const bool edge = fold.mVertices[v].x == 1 && fold.mVertices[v].z == 0;
            const bool first = mesh.mNormals[v].y == 0;
            if (edge && first)
                EXPECT_NEAR((fold.mNormals[v] - c.edgeNormal).Length(), 0, 1e-5) << v;
            if (!edge && first)
                EXPECT_NEAR((fold.mNormals[v] - aiVector3D(0, 0, 1)).Length(), 0, 1e-5) << v;
        }
    }
}

SScene manyTargets(int count)
{
    SScene scene = SkinnedMorphingAnimated();
    SMesh& body = scene.meshes.front();
    body.targets.clear();
    for (int t = 0; t < count; ++t) {
        // The test looks the target up as "avatar_0" and so on, without the part before the dot.
        STarget target { "blendShape1.avatar_" + std::to_string(t), body.positions, {} };
        // Gives each target a wave of its own, so results written to the wrong target would show.
        // For t = 0, a vertex with an odd index at y = 0 gets z = sin(1), about 0.84.
        for (size_t v = 0; v < target.positions.size(); ++v)
            target.positions[v].z = std::sin(float(t + 1) * 0.3f * target.positions[v].y + float(v % 2));
        body.targets.push_back(target);
    }
    return scene;
}

// The jobs of one mesh run side by side on the pool and write only their own target.
TEST_F(CVx3DModelSceneMorphNormalsTest, PoolJobsGiveWhatTheSerialRunGives)
{
    const CVxString path = WriteModel(manyTargets(40), "many.glb");
    const auto serial = Import(path);
    // Declared before the pooled scene, so it is destroyed after it.
    CVxThreadPool pool(2, "Scene Loader");
    const auto pooled = Import(path, 0, nullptr, &pool);
    for (int t = 0; t < 40; ++t) {
        const std::string name = "avatar_" + std::to_string(t);
        const aiAnimMesh& a = target(*serial, name.c_str());
        const aiAnimMesh& b = target(*pooled, name.c_str());
        ASSERT_EQ(a.mNumVertices, b.mNumVertices);
        for (unsigned v = 0; v < a.mNumVertices; ++v) {
            // Compared exactly, without a tolerance: the order in which jobs run must not change a
            // single bit of the arithmetic.
            EXPECT_EQ(a.mNormals[v], b.mNormals[v]) << name << " " << v;
            EXPECT_EQ(a.mTangents[v], b.mTangents[v]) << name << " " << v;
        }
    }
}

} // namespace
