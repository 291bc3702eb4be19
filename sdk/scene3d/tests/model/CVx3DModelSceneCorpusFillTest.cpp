// Every model of the import fuzzer's corpus, imported as the fuzzer does and posed once, has each
// of its meshes filled the ways the GPU buffers ask for: the sanitizers see every index the filler
// takes from a file.
#include "CVx3DModelScene.h"

#include "CVxStoryboard3DMorphingInfo.h"
#include "Model3DSceneTest.h"
#include "SVx3DVertexBufferDesc.h"

#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Totals over one model's walk. unwritten counts floats still NaN after a fill, summed over the
// four variants.
struct SCorpusFill {
    int meshes = 0;
    int unwritten = 0;
};

// update calls this for the mesh instances it walks, and context is the SCorpusFill handed to
// update as its first argument.
void corpusFillItem(void* context, const SVx3DModelMeshInstance& instance)
{
    auto* fill = static_cast<SCorpusFill*>(context);
    const std::size_t vertices = instance.mesh->mesh->mNumVertices;
    // The low bit of variant asks for GPU skinning, and variants 2 and 3 set the filler's bool
    // argument. On a mesh without skin data gpuSkinning stays false, so variants 0 and 1 ask for
    // the same thing.
    for (int variant = 0; variant < 4; ++variant) {
        SVx3DVertexBufferDesc record;
        record.skinned = !instance.mesh->bones.empty() && !instance.mesh->skinData.empty();
        record.gpuSkinning = record.skinned && variant % 2 == 1;
        record.blendShapes = !instance.mesh->morphTargets.empty();
        record.deformers = !instance.mesh->morphChannels.empty();
        // NaN marks what the filler leaves unwritten, at six floats a vertex. A NaN the filler
        // computed itself would be counted too.
        std::vector<float> positionNormal(vertices * 6, NAN);
        std::vector<float> textureCoordinates(vertices * 2);
        std::vector<float> tangents(vertices * 3);
        std::vector<SVx3DModelSkinVertex> bones(vertices);
        instance.scene->fillVertices(*instance.mesh, record, variant >= 2, positionNormal.data(),
            textureCoordinates.data(), tangents.data(), bones.data());
        fill->unwritten += int(
            std::count_if(positionNormal.begin(), positionNormal.end(), [](float value) { return std::isnan(value); }));
    }
    ++fill->meshes;
}

class CVx3DModelSceneCorpusFillTest : public Model3DSceneTest { };

TEST_F(CVx3DModelSceneCorpusFillTest, EveryCorpusModelFillsEveryMeshWithoutAReport)
{
    int filled = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TARNELO_MODEL_SCENE_CORPUS)) {
        std::ifstream input(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        if (bytes.empty())
            continue;
        // The fuzzer's framing: the first byte picks the format and the import flags.
        static const char* const extensions[] = { ".gltf", ".glb", ".obj", ".fbx" };
        // Unsigned, because a negative char would give a negative remainder and index before the
        // extensions.
        const std::uint8_t first = std::uint8_t(bytes[0]);
        // A first byte of 6 gives 6 % 4 = 2, so .obj, and 6 / 4 % 8 = 1 as the flags. The other
        // bytes become the model file.
        const CVxString path = folder.makeFile("model" + std::string(extensions[first % 4]), bytes.substr(1));
        CVx3DModelScene scene(path, nullptr, nullptr, first / 4 % 8);
        // Corpus entries may be malformed, so a failed import is skipped and does not fail the
        // test.
        if (!scene.scene())
            continue;
        CVxRefPtr<CVxStoryboard3DMorphingInfo> morphing(new CVxStoryboard3DMorphingInfo);
        // Half a weight on each accepted target, so that the fill has morph offsets to blend.
        for (const auto& mesh : scene.meshes()) {
            for (const auto& target : mesh.second->morphTargets)
                morphing->weights()[target.first] = 0.5f;
        }
        SVx3DModelAnimationSelection selection;
        selection.time = 250;
        SCorpusFill fill;
        scene.update(
            &fill, CVxMatrix4x4(), selection, 0, nullptr, morphing.get(), nullptr, nullptr, nullptr, corpusFillItem);
        EXPECT_EQ(fill.unwritten, 0) << entry.path();
        filled += fill.meshes;
    }
    // Without this the test would pass on an empty corpus or one where no model imports.
    EXPECT_GT(filled, 0);
}

} // namespace
