// The GPU buffers of imported model meshes on llvmpipe: their streams, the index width with and
// without 32-bit indices on the device, and the refill of a morphing, processor-skinned mesh.
#include "CQelFeatureMask.h"
#include "CQelOglBuffer.h"
#include "CTemporaryFolder.h"
#include "CVx3DModelScene.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "Model3DFiles.h"
#include "OglContextTest.h"

#include <assimp/scene.h>

#include <cstring>

namespace {

// Writes small models to a temporary folder, imports them and asks one effect context for the GPU
// record of their single mesh, then compares the record's fields and buffer contents with the
// imported assimp data. The context keeps a record between requests, so a test that needs a newly
// made one calls releaseScene first, and the fixture does so once more while GL is still up. The
// last test makes the request from the scene's draw callback instead, where the first pass creates
// the record and the second refills it.
class CVxStoryboard3DMeshBuffersTest : public OglContextTest {
protected:
    void TearDown() override
    {
        // The records' buffers go while their GL context is current.
        meshContext->releaseScene(true);
        OglContextTest::TearDown();
    }
    std::unique_ptr<CVx3DModelScene> Import(const Model3DFiles::SScene& description, const std::string& name)
    {
        const std::string path = folder.bytesOf(name);
        EXPECT_TRUE(Model3DFiles::WriteGltf(description, path));
        auto scene = std::make_unique<CVx3DModelScene>(CVxString::fromStdString(path), nullptr, nullptr, 0u);
        EXPECT_TRUE(scene->scene());
        return scene;
    }
    // The reference points into the scene, which has to outlive it. The scene needs at least one
    // mesh; with several, this gives whichever comes first.
    static const SVx3DModelMesh& OnlyMesh(const CVx3DModelScene& scene) { return *scene.meshes().begin()->second; }
    // What the buffer holds; a small dynamic buffer reaches its GL copy only when drawn, so its host
    // copy is read.
    template <typename T> static std::vector<T> Contents(CQelBuffer* buffer)
    {
        // GetSize counts bytes: 131064 of them read as std::uint16_t give 65532 values.
        std::vector<T> values(std::size_t(buffer->GetSize()) / sizeof(T));
        const auto* gl = static_cast<CQelOglBuffer*>(buffer);
        if (gl->IsHostShadowed())
            std::memcpy(values.data(), gl->GetHostCopy(), values.size() * sizeof(T));
        else
            EXPECT_TRUE(buffer->ReadData(0, buffer->GetSize(), values.data()));
        return values;
    }
    // A strip of the given number of triangles.
    static Model3DFiles::SScene Triangles(unsigned triangles)
    {
        // Two triangles a quad, rounded up so that an odd count has enough faces to cut from:
        // 21845 triangles take 10923 quads, and the resize drops the last of their 21846 faces.
        Model3DFiles::SMesh mesh = Model3DFiles::Strip("strip", int(triangles + 1) / 2);
        mesh.faces.resize(triangles);
        return { { { "Root", -1, aiMatrix4x4(), { 0 } } }, { mesh }, {} };
    }

    CTemporaryFolder folder;
    CVxComPtr<CVxStoryboard3DEffectContext> meshContext { new CVxStoryboard3DEffectContext(nullptr) };
};

TEST_F(CVxStoryboard3DMeshBuffersTest, IndexWidthFollowsTheCountAndTheDevice)
{
    // The width changes between 65532 and 65535 indices. 21844 triangles take 65532 two-byte
    // indices, 131064 bytes; one more triangle makes 65535, stored in four bytes each as 262140,
    // or still in two as 131070 when the device has no 32-bit indices.
    const struct {
        unsigned triangles;
        bool largeIndicesOff;
        std::int32_t indexType;
        std::int32_t bytes;
    } cases[] = {
        { 21844, false, 0, 131064 },
        { 21845, false, 1, 262140 },
        // A mesh split for a device without 32-bit indices still draws there.
        { 21845, true, 0, 131070 },
    };
    for (const auto& c : cases) {
        const auto scene = Import(Triangles(c.triangles), "strip.gltf");
        // Lives to the end of this pass, so the request below meets the reduced device and the
        // next case starts from the full one.
        std::unique_ptr<CQelFeatureMask> mask;
        if (c.largeIndicesOff)
            mask = std::make_unique<CQelFeatureMask>(std::vector<std::int32_t> { 15 });
        const SVx3DModelMesh& mesh = OnlyMesh(*scene);
        SVx3DVertexBufferDesc* record = meshContext->meshBuffers(*scene, mesh, false, 0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->indexType, c.indexType) << c.triangles;
        EXPECT_EQ(record->indexCount, c.triangles * 3);
        EXPECT_EQ(record->indexBuffer->GetSize(), c.bytes);
        // The last index of the last triangle shows a buffer that was cut short or read at the
        // wrong width.
        const aiFace& last = mesh.mesh->mFaces[c.triangles - 1];
        if (c.indexType == 0) {
            const std::vector<std::uint16_t> indices = Contents<std::uint16_t>(record->indexBuffer.get());
            EXPECT_EQ(indices.back(), last.mIndices[2]);
        } else {
            const std::vector<std::uint32_t> indices = Contents<std::uint32_t>(record->indexBuffer.get());
            EXPECT_EQ(indices.back(), last.mIndices[2]);
        }
        // The record goes before this pass's scene does, so the next case cannot be handed a kept
        // one.
        meshContext->releaseScene(true);
    }
}

TEST_F(CVxStoryboard3DMeshBuffersTest, StreamsAreMadeForWhatTheProgramReadsAndKeptForTheNextRequest)
{
    const auto scene = Import(Model3DFiles::SkinnedMorphingAnimated(), "body.gltf");
    const SVx3DModelMesh& mesh = OnlyMesh(*scene);
    const std::uint32_t vertices = mesh.mesh->mNumVertices;
    bool created = false;
    SVx3DVertexBufferDesc* record = meshContext->meshBuffers(*scene, mesh, false, 0x10, &created);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(created);
    EXPECT_TRUE(record->skinned);
    EXPECT_FALSE(record->gpuSkinning); // no bone animation: the processor skins
    EXPECT_EQ(record->stream8Buffer.get(), nullptr);
    // The requested 0x10 on top of 0x7. The record made for GPU skinning further down has 0x8
    // there instead.
    EXPECT_EQ(record->attributeFlags, 0x17);
    // Offsets run on through all the streams, though positions and normals fill a buffer of their
    // own: 24 bytes of those, 12 of the requested stream, 8 of texture coordinates, 44 in all.
    EXPECT_EQ(record->stride, 24 + 12 + 8);
    EXPECT_EQ(record->stream16Offset, 24);
    EXPECT_EQ(record->textureCoordinateOffset, 36);
    EXPECT_EQ(record->positionNormalBuffer->GetSize(), std::int32_t(vertices * 24));
    // The kept record comes back unchanged although this request asks for GPU skinning, so the
    // release below is needed to get a record with bones.
    EXPECT_EQ(meshContext->meshBuffers(*scene, mesh, true, 0, &created), record);
    EXPECT_FALSE(created);
    meshContext->releaseScene(true);

    record = meshContext->meshBuffers(*scene, mesh, true, 0);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->gpuSkinning);
    EXPECT_EQ(record->attributeFlags, 0xF);
    // Without the 12-byte stream the bones follow directly on 24 bytes of position and normal and
    // 8 of texture coordinates.
    EXPECT_EQ(record->stream8Offset, 32);
    const std::vector<SVx3DModelSkinVertex> bones = Contents<SVx3DModelSkinVertex>(record->stream8Buffer.get());
    ASSERT_EQ(bones.size(), vertices);
    EXPECT_EQ(std::memcmp(bones.data(), mesh.skinData.data(), bones.size() * sizeof(SVx3DModelSkinVertex)), 0);
}

// The draw callback captures nothing, so the context it needs and the record it finds both travel
// through this struct.
struct SMeshBuffersUpdate {
    CVxStoryboard3DEffectContext* context = nullptr;
    SVx3DVertexBufferDesc* record = nullptr;
};

TEST_F(CVxStoryboard3DMeshBuffersTest, UpdateRefillsTheDeformedPositionsInsideTheFrame)
{
    const auto scene = Import(Model3DFiles::SkinnedMorphingAnimated(), "body.gltf");
    const SVx3DModelMesh& mesh = OnlyMesh(*scene);
    SMeshBuffersUpdate update { meshContext.get(), nullptr };
    auto drawItem = [](void* context, const SVx3DModelMeshInstance& instance) {
        auto* u = static_cast<SMeshBuffersUpdate*>(context);
        bool created = false;
        u->record = u->context->meshBuffers(*instance.scene, *instance.mesh, false, 0, &created);
        // A record just created is already filled; only one kept from an earlier pass needs its
        // positions written again.
        if (u->record && !created)
            CVxStoryboard3DEffectContext::updateMeshBuffers(*instance.scene, u->record, *instance.mesh);
    };
    SVx3DModelAnimationSelection selection;
    selection.name = CVxString("[none]");
    // Creates the record with no morph weights, so the positions read next are those of the bind
    // pose.
    scene->update(&update, CVxMatrix4x4(), selection, 0, nullptr, nullptr, nullptr, nullptr, nullptr, drawItem);
    ASSERT_NE(update.record, nullptr);
    const std::vector<float> bind = Contents<float>(update.record->positionNormalBuffer.get());
    EXPECT_NEAR(bind[2], mesh.mesh->mVertices[0].z, 1e-5);

    CVxRefPtr<CVxStoryboard3DMorphingInfo> morphing(new CVxStoryboard3DMorphingInfo);
    morphing->weights()[CVxByteArray("avatar_blink")] = 1;
    scene->update(&update, CVxMatrix4x4(), selection, 0, nullptr, morphing.get(), nullptr, nullptr, nullptr, drawItem);
    const std::vector<float> blinked = Contents<float>(update.record->positionNormalBuffer.get());
    // The blink target moves vertex 0 to z 0.5; the bind pose's skinning leaves it there.
    EXPECT_NEAR(blinked[2], 0.5f, 1e-5);
    // Each vertex is six floats, position then normal, so index 8 is the z of vertex 1, which the
    // target leaves alone.
    EXPECT_NEAR(blinked[8], bind[8], 1e-5);
}

} // namespace
