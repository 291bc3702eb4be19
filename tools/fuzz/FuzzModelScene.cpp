// Imports arbitrary bytes as a 3D model, a glTF text, a glb, an OBJ text or an ASCII FBX as the first
// byte chooses, and poses what imports once with every per-frame input given, filling each mesh's
// vertex streams with its targets blended and its bones skinned on the processor: no report in the
// scene's own code (Assimp's readers are the library's).
#include "CVx3DModelScene.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DBoneOpInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "CVxThreadPool.h"
#include "SVx3DModelPhysicsState.h"
#include "SVx3DVertexBufferDesc.h"

#include <assimp/scene.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Assimp's readers leak parts of what they built when they give up on a file; Debian's library
// carries no names for its inner functions, so its leaks are known by the library alone.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libassimp.so\n";
}

namespace {

std::string g_modelFolder;

const CVxVector3D* fuzzModelLandmark(void*, int kind, int index)
{
    static const CVxVector3D position { 1, 2, 3 };
    return (kind + index) % 2 == 0 ? &position : nullptr;
}

void fuzzModelDrawItem(void* context, const SVx3DModelMeshInstance& instance)
{
    *static_cast<int*>(context) += int(instance.mesh->bones.size());
    SVx3DVertexBufferDesc record;
    record.skinned = !instance.mesh->bones.empty();
    record.blendShapes = !instance.mesh->morphTargets.empty();
    record.deformers = !instance.mesh->morphChannels.empty();
    const std::size_t vertices = instance.mesh->mesh->mNumVertices;
    std::vector<float> positionNormal(vertices * 6);
    std::vector<float> textureCoordinates(vertices * 2);
    std::vector<float> tangents(vertices * 3);
    instance.scene->fillVertices(
        *instance.mesh, record, false, positionNormal.data(), textureCoordinates.data(), tangents.data(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken model logs
    std::string pattern = std::filesystem::temp_directory_path().string() + "/fuzz-model-scene-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        std::abort();
    g_modelFolder = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const char* const extensions[] = { ".gltf", ".glb", ".obj", ".fbx" };
    const char* extension = extensions[data[0] % 4];
    const CVxString path = CVxString::fromUtf8((g_modelFolder + "/model" + extension).c_str());
    {
        CVxFile file(path);
        if (!file.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data + 1), std::int64_t(size - 1)) != std::int64_t(size - 1))
            std::abort();
    }
    static CVxThreadPool pool(2, "Scene Loader");
    const std::uint32_t flags = data[0] / 4 % 8;
    CVx3DModelScene scene(path, nullptr, &pool, flags);
    if (scene.scene()) {
        CVxRefPtr<CVxStoryboard3DBoneOpInfo> operations(new CVxStoryboard3DBoneOpInfo);
        for (const auto& node : scene.nodes())
            operations->operations()[node.second->name].rotation = { 10, 20, 30 };
        SVx3DModelAnimationSelection selection;
        selection.time = 250;
        selection.previousName = CVxString("[default]");
        CVxRefPtr<CVxStoryboard3DMorphingInfo> morphing(new CVxStoryboard3DMorphingInfo);
        for (const auto& mesh : scene.meshes()) {
            for (const auto& target : mesh.second->morphTargets)
                morphing->weights()[target.first] = 0.5f;
        }
        SVx3DModelPhysicsState physics;
        int bones = 0;
        scene.update(&bones, CVxMatrix4x4(), selection, 0, &physics, morphing.get(), nullptr, operations.get(),
            fuzzModelLandmark, fuzzModelDrawItem);
        for (const auto& channel : scene.morphChannels()) {
            std::vector<double> weights;
            scene.evaluateMorphWeights(scene.animations().front().get(), channel.second->keys, &weights);
        }
    }
    CVxFile::remove(path);
    return 0;
}
