/*
 * Checks what an import makes of a file, from the Assimp stream that reads it to the node, mesh,
 * skin and animation records built on top. Most models are described in memory, then written to
 * the fixture's folder or registered as a resource before the import reads them. Other tests call
 * the morph name check and the removal of unsafe parts directly on Assimp objects. Failures are
 * read from the log as well as from the state of the scene.
 */
#include "CVx3DModelScene.h"

#include "CTestResourceBundle.h"
#include "CVxAssimpIOStream.h"
#include "CVxAssimpIOSystem.h"
#include "CVxFile.h"
#include "Model3DSceneTest.h"
#include "Vx3DModelImportChecks_p.h"
#include "Vx3DMorphTargetName_p.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Model3DFiles;

class CVx3DModelSceneImportTest : public Model3DSceneTest {
protected:
    static const SVx3DModelNode* nodeNamed(const CVx3DModelScene& scene, const char* name)
    {
        return scene.findNode(CVxString(name));
    }
};

// Sorted, so that comparisons do not depend on the order in which morphTargets is walked.
std::vector<std::string> acceptedTargetNames(const SVx3DModelMesh& mesh)
{
    std::vector<std::string> names;
    for (const auto& target : mesh.morphTargets)
        names.emplace_back(target.first.constData(), size_t(target.first.size()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(CVx3DModelSceneImportTest, SkinnedMorphingAnimatedModelImportsFromGltfAndGlb)
{
    // Both containers hold the same model and must give the same records.
    for (const char* name : { "walk.gltf", "walk.glb" }) {
        SCOPED_TRACE(name);
        const auto scene = Import(WriteModel(SkinnedMorphingAnimated(), name));
        ASSERT_TRUE(scene->scene());
        // The 0x80 bit is expected here because no LargeIndices flag is passed; the OBJ test
        // passes it and expects the bit to be gone.
        EXPECT_EQ(scene->processingFlags(), 0x80008059u | 0x80u | 0x2u);
        EXPECT_EQ(scene->nodes().size(), 4u);
        ASSERT_EQ(scene->meshes().size(), 1u);
        const SVx3DModelMesh& mesh = *scene->meshes().begin()->second;
        EXPECT_EQ(mesh.ownerNode, nodeNamed(*scene, "Body"));
        EXPECT_TRUE(mesh.hasBoundingBox);
        EXPECT_FLOAT_EQ(mesh.boundingBox[3], 4.0f); // max y of the strip
        EXPECT_EQ(mesh.mesh->mBitangents, nullptr);
        EXPECT_NE(mesh.mesh->mTangents, nullptr);

        ASSERT_EQ(mesh.bones.size(), 2u);
        EXPECT_EQ(mesh.bones[0]->node, nodeNamed(*scene, "Hip"));
        EXPECT_EQ(mesh.bones[1]->node, nodeNamed(*scene, "Knee"));
        EXPECT_EQ(mesh.skeletonRoot, nodeNamed(*scene, "Hip"));
        // The link runs both ways: the mesh owns the bone, and the node holds a plain pointer to
        // it, which is valid only as long as the mesh record.
        EXPECT_EQ(nodeNamed(*scene, "Knee")->bones, std::vector<SVx3DModelBone*> { mesh.bones[1].get() });
        // Skin data is indexed by vertex number, so its size must match the vertex count left
        // after the join.
        ASSERT_EQ(mesh.skinData.size(), mesh.mesh->mNumVertices);
        for (const SVx3DModelSkinVertex& vertex : mesh.skinData) {
            float sum = 0;
            for (float w : vertex.weights)
                sum += w;
            EXPECT_NEAR(sum, 1, 1e-6);
            // There are two bones, so a valid index is 0 or 1.
            EXPECT_LE(vertex.bones[0], 1);
        }

        EXPECT_TRUE(scene->hasMorphTargets());
        EXPECT_EQ(acceptedTargetNames(mesh), (std::vector<std::string> { "avatar_blink", "avatar_smile" }));

        ASSERT_EQ(scene->animations().size(), 1u);
        const SVx3DModelAnimation& walk = *scene->animations().front();
        EXPECT_EQ(walk.name, CVxString("walk"));
        // One tick is one millisecond here, so key times can be read as milliseconds.
        EXPECT_DOUBLE_EQ(walk.millisecondsPerTick, 1.0);
        EXPECT_EQ(walk.wrapMode.mode, SVx3DModelWrapMode::Repeat);
        EXPECT_EQ(nodeNamed(*scene, "Hip")->channels.size(), 1u);
        // A channel is attached to the node it moves, so the unanimated root has none.
        EXPECT_EQ(nodeNamed(*scene, "Root")->channels.size(), 0u);
        const SVx3DModelNode* hip = nodeNamed(*scene, "Hip");
        EXPECT_FLOAT_EQ(hip->bindPosition.x, 0.5f);
        EXPECT_FLOAT_EQ(hip->bindScale.y, 1.0f);
    }
}

TEST_F(CVx3DModelSceneImportTest, ModelImportsFromResourceOnceForTheSamePath)
{
    CTestResourceBundle bundle({ { "models/walk.glb", GlbBlob(SkinnedMorphingAnimated()) } });
    // The ":/" path resolves through the registered bundle, so this must come before the import.
    ASSERT_TRUE(bundle.registerData());
    const CVxString path(":/models/walk.glb");
    const auto scene = Import(path);
    ASSERT_TRUE(scene->scene());
    EXPECT_EQ(scene->modelFolder(), CVxString(":/models/"));
    EXPECT_EQ(scene->meshes().size(), 1u);
    const aiScene* first = scene->scene();
    // Importing the path the scene already holds succeeds without loading again: the Assimp scene
    // pointer stays the same.
    EXPECT_TRUE(scene->import(path, nullptr, nullptr));
    EXPECT_EQ(scene->scene(), first);
    EXPECT_TRUE(bundle.unregisterData());
}

TEST_F(CVx3DModelSceneImportTest, ObjModelGetsPlainMeshRecords)
{
    SScene plain;
    plain.nodes = { { "Root", -1, aiMatrix4x4(), { 0 } } };
    plain.meshes = { Strip("Plane", 3) };
    const auto scene = Import(WriteModel(plain, "plane.obj"), CVx3DModelScene::LargeIndices);
    ASSERT_TRUE(scene->scene());
    EXPECT_EQ(scene->processingFlags(), 0x80008059u | 0x2u);
    ASSERT_EQ(scene->meshes().size(), 1u);
    const SVx3DModelMesh& mesh = *scene->meshes().begin()->second;
    EXPECT_TRUE(mesh.bones.empty());
    EXPECT_TRUE(mesh.skinData.empty());
    EXPECT_EQ(mesh.skeletonRoot, nullptr);
    EXPECT_FALSE(scene->hasMorphTargets());
    // Strip with 3 steps has two vertices on each of four rows, so 8 means that corners shared by
    // faces became one vertex.
    EXPECT_EQ(mesh.mesh->mNumVertices, 8u); // identical vertices joined
}

TEST_F(CVx3DModelSceneImportTest, RejectedFileLeavesAClearedScene)
{
    // Well formed JSON that passes the checks before the import, but no glTF asset.
    const CVxString path = folder.makeFile("broken.gltf", "{\"asset\": 5, \"nodes\": [{}]}");
    // A constructor cannot return a failure, so a rejected file shows as a null importer and an
    // empty path.
    CVx3DModelScene scene(path, nullptr, nullptr, 0);
    EXPECT_EQ(scene.importer(), nullptr);
    EXPECT_EQ(scene.scene(), nullptr);
    EXPECT_TRUE(scene.path().isEmpty());
    EXPECT_TRUE(scene.nodes().empty());
    EXPECT_NE(TakeLogged().find("Assimp scene import failed"), std::string::npos);

    CVx3DModelScene nothing(CVxString(), nullptr, nullptr, 0);
    EXPECT_EQ(nothing.importer(), nullptr);
    // An empty path is not an error: import reports success with nothing loaded, unlike the
    // rejected file above.
    EXPECT_TRUE(nothing.import(CVxString(), nullptr, nullptr));
}

TEST_F(CVx3DModelSceneImportTest, OnlyAvatarAndAnchorTargetsAreAccepted)
{
    // A leading "blendShape" is cut together with the text up to the first dot, and what is left
    // must begin with avatar_ or virtual_anchor_. Later dots belong to the name, so
    // "blendShape.avatar_x.y" gives "avatar_x.y". The prefix is case sensitive and needs its dot.
    const struct {
        const char* name;
        const char* accepted;
    } cases[] = {
        { "blendShape1.avatar_smile", "avatar_smile" },
        { "blendShape12.virtual_anchor_nose", "virtual_anchor_nose" },
        { "avatar_blink", "avatar_blink" },
        { "blendShape1.jaw", nullptr },
        { "blendShape.avatar_x.y", "avatar_x.y" },
        { ".avatar_smile", nullptr },
        { "BlendShape1.avatar_smile", nullptr },
        { "blendShape1avatar_smile", nullptr },
        { "", nullptr },
    };
    for (const auto& c : cases) {
        aiAnimMesh target;
        target.mName = c.name;
        CVxByteArray accepted;
        EXPECT_EQ(Vx3DAcceptedMorphTargetName(target, &accepted), c.accepted != nullptr) << c.name;
        if (c.accepted)
            EXPECT_EQ(accepted, CVxByteArray(c.accepted)) << c.name;
    }
}

// The records index what the file gives; without Assimp's validation a bad index must not reach
// the join step or the skin data.
TEST_F(CVx3DModelSceneImportTest, UnsafePartsAreDroppedBeforeTheJoin)
{
    SScene desc;
    desc.nodes = { { "Root", -1, aiMatrix4x4(), { 0, 1 } } };
    SMesh broken = Strip("Broken", 1);
    // A strip of one step has four vertices, 0 to 3, so index 9 points past them.
    broken.faces.push_back({ 0, 1, 9 });
    SMesh skinned = Strip("Skinned", 1);
    // Vertex 4 is the first one past the end, and it sits between two valid weights to show that
    // the gap gets closed.
    skinned.bones = { { "Root", aiMatrix4x4(), { { 0, 1.0f }, { 4, 1.0f }, { 1, 1.0f } } } };
    // avatar_short has one position for a mesh of four vertices; avatar_fits has a position for
    // each.
    skinned.targets = { { "avatar_short", { aiVector3D() }, {} }, { "avatar_fits", skinned.positions, {} } };
    desc.meshes = { broken, skinned };
    const std::unique_ptr<aiScene> scene = Build(desc);
    Vx3DDropUnsafeSceneParts(scene.get());
    // One bad face costs the mesh all its faces, but the mesh keeps its place in the array, so the
    // mesh numbers held by nodes stay right.
    EXPECT_EQ(scene->mMeshes[0]->mNumFaces, 0u);
    const aiMesh& kept = *scene->mMeshes[1];
    EXPECT_EQ(kept.mNumFaces, 2u);
    ASSERT_EQ(kept.mNumAnimMeshes, 1u);
    EXPECT_STREQ(kept.mAnimMeshes[0]->mName.C_Str(), "avatar_fits");
    ASSERT_EQ(kept.mBones[0]->mNumWeights, 2u);
    // The weight of vertex 1 was third and has moved up to second place.
    EXPECT_EQ(kept.mBones[0]->mWeights[1].mVertexId, 1u);
    EXPECT_EQ(TakeLogged(),
        "Drop mesh with a face index out of range: Broken\n"
        "Drop morph target of Skinned with another vertex count\n"
        "Drop weights of bone Root past the vertices of its mesh\n");
}

TEST_F(CVx3DModelSceneImportTest, StreamCountsWholeElementsAndSeeksFromEachOrigin)
{
    const CVxString path = folder.makeFile("data.bin", "0123456789");
    CVxAssimpIOSystem io(folder.path());
    EXPECT_TRUE(io.Exists(path.toUtf8().constData()));
    EXPECT_EQ(io.getOsSeparator(), '/');
    // "rw" is not a mode the system opens, even though the file exists.
    EXPECT_EQ(io.Open(path.toUtf8().constData(), "rw"), nullptr);
    Assimp::IOStream* stream = io.Open(path.toUtf8().constData(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->FileSize(), 10u);
    char buffer[16] = {};
    // Like fread, the result counts elements, not bytes: two elements of 4 take 8 of the 10 bytes.
    EXPECT_EQ(stream->Read(buffer, 4, 2), 2u);
    EXPECT_EQ(std::string(buffer, 8), "01234567");
    EXPECT_EQ(stream->Read(buffer, 4, 1), 0u); // two bytes left: no whole element
    // An element size of zero reads nothing, and must not be used as a divisor.
    EXPECT_EQ(stream->Read(buffer, 0, 3), 0u);
    EXPECT_EQ(stream->Seek(3, aiOrigin_SET), aiReturn_SUCCESS);
    EXPECT_EQ(stream->Seek(2, aiOrigin_CUR), aiReturn_SUCCESS);
    EXPECT_EQ(stream->Tell(), 5u);
    // The offset parameter is unsigned, so a negative offset arrives wrapped around. From the end,
    // 10 - 4 = 6.
    EXPECT_EQ(stream->Seek(size_t(-4), aiOrigin_END), aiReturn_SUCCESS);
    EXPECT_EQ(stream->Tell(), 6u);
    // 10 - 20 lies before the start of the file, so the seek is refused.
    EXPECT_EQ(stream->Seek(size_t(-20), aiOrigin_END), aiReturn_FAILURE);
    io.Close(stream);

    Assimp::IOStream* writer = io.Open(folder.bytesOf("out.bin").c_str(), "wb");
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->Write("abcdef", 3, 2), 2u);
    // Streams go back through the system that opened them. Closing also comes before reading the
    // file back, so that buffered bytes are on disk.
    io.Close(writer);
    EXPECT_EQ(folder.contentsOf("out.bin"), "abcdef");

    // The folder "missing" does not exist, so the open fails, and the log must name the full path
    // along with the cause.
    const std::string missing = folder.bytesOf("missing/none.fbx");
    EXPECT_EQ(io.Open(missing.c_str(), "rb"), nullptr);
    EXPECT_NE(TakeLogged().find("Failed to open 3D scene file " + missing + " due to "), std::string::npos);
}

} // namespace
