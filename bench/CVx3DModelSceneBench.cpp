// The 3D model scene beside Assimp and glm doing the same work: the import of a generated
// 60,000-vertex skinned model beside Assimp reading it with the same flags and join; the normals
// and tangents of 40 morph targets on two threads beside Assimp's smoothing and tangent steps on
// the same targets as plain meshes, also on two threads; and a pose of a 100-bone model beside the
// same key search, TRS and slerp chain in glm.
#include "CVx3DModelScene.h"
#include "CVxThreadPool.h"
#include "Model3DFiles.h"
#include "VxBenchFigures.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kModelImportQuads = 29999; // 60,000 vertices
constexpr int kModelImportBones = 4;
constexpr int kModelTargets = 40;
constexpr int kModelTargetQuads = 2000;
constexpr int kModelPoseBones = 100;

const std::string& modelBenchFolder()
{
    static const std::string folder = [] {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/bench-3d-model-XXXXXX";
        if (!mkdtemp(&pattern[0]))
            std::abort();
        return pattern;
    }();
    return folder;
}

std::string modelBenchWrite(const Model3DFiles::SScene& scene, const std::string& name)
{
    const std::string path = modelBenchFolder() + "/" + name;
    if (!Model3DFiles::WriteGlb(scene, path))
        std::abort();
    return path;
}

// A strip skinned to a chain of bones, each bone pulling its own stretch of the strip.
Model3DFiles::SScene modelBenchSkinned(int quads, int bones)
{
    Model3DFiles::SScene scene;
    scene.nodes = { { "Root", -1, aiMatrix4x4(), {} }, { "Body", 0, aiMatrix4x4(), { 0 } } };
    Model3DFiles::SMesh mesh = Model3DFiles::Strip("Body", quads);
    const float length = float(quads) / float(bones);
    aiMatrix4x4 global;
    for (int b = 0; b < bones; ++b) {
        aiMatrix4x4 step;
        aiMatrix4x4::Translation(aiVector3D(0, b == 0 ? 0 : length, 0), step);
        global = global * step;
        scene.nodes.push_back({ "Bone" + std::to_string(b), b == 0 ? 0 : int(scene.nodes.size()) - 1, step, {} });
        Model3DFiles::SBone bone { "Bone" + std::to_string(b), aiMatrix4x4(global).Inverse(), {} };
        for (unsigned v = 0; v < mesh.positions.size(); ++v) {
            if (int(mesh.positions[v].y / length) == b || (b == bones - 1 && mesh.positions[v].y / length >= bones))
                bone.weights.push_back({ v, 1 });
        }
        mesh.bones.push_back(bone);
    }
    scene.meshes = { mesh };
    Model3DFiles::SAnimation walk { "walk", 1000, 1000, {} };
    for (int b = 0; b < bones; ++b) {
        Model3DFiles::SChannel channel { "Bone" + std::to_string(b), {}, {}, {} };
        for (int k = 0; k <= 4; ++k) {
            const double t = k * 250.0;
            channel.positions.push_back({ t, aiVector3D(0.01f * float(k), b == 0 ? 0 : length, 0) });
            channel.rotations.push_back({ t, aiQuaternion(aiVector3D(0, 0, 1), 0.05f * float(k + b)) });
        }
        channel.scalings = { { 0, aiVector3D(1, 1, 1) }, { 1000, aiVector3D(1.1f, 1, 1) } };
        walk.channels.push_back(channel);
    }
    scene.animations = { walk };
    return scene;
}

// Split at the 16-bit index limit, the model comes in several meshes.
unsigned modelBenchVertices(const aiScene& scene)
{
    unsigned vertices = 0;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m)
        vertices += scene.mMeshes[m]->mNumVertices;
    return vertices;
}

void BM_ModelImport_Vx(benchmark::State& state)
{
    const std::string path = modelBenchWrite(modelBenchSkinned(kModelImportQuads, kModelImportBones), "import.glb");
    const CBenchClock clock;
    for (auto _ : state) {
        CVx3DModelScene scene(CVxString::fromUtf8(path.c_str()), nullptr, nullptr, 0);
        if (!scene.scene() || modelBenchVertices(*scene.scene()) < 60000)
            state.SkipWithError("the model did not import whole");
        benchmark::DoNotOptimize(scene.scene());
    }
    benchRecordFigure("3d-model-import-vx", clock.cpuSeconds() / double(state.iterations()));
}

void BM_ModelImport_Assimp(benchmark::State& state)
{
    const std::string path = modelBenchFolder() + "/import.glb";
    const CBenchClock clock;
    for (auto _ : state) {
        Assimp::Importer importer;
        importer.SetPropertyInteger("PP_SBP_REMOVE", aiPrimitiveType_POINT | aiPrimitiveType_LINE);
        importer.SetPropertyInteger("PP_RVC_FLAGS", 904);
        importer.SetPropertyInteger("IMPORT_FBX_READ_TEXTURES", 0);
        importer.SetPropertyInteger("IMPORT_FBX_READ_CAMERAS", 0);
        importer.SetPropertyInteger("IMPORT_FBX_READ_LIGHTS", 0);
        importer.SetPropertyInteger("PP_SLM_TRIANGLE_LIMIT", 21845);
        const aiScene* scene = importer.ReadFile(path, 0x80008059 | aiProcess_SplitLargeMeshes);
        scene = scene ? importer.ApplyPostProcessing(aiProcess_JoinIdenticalVertices) : nullptr;
        if (!scene)
            state.SkipWithError("Assimp did not read the model");
        benchmark::DoNotOptimize(scene);
    }
    benchRecordFigure("3d-model-import-assimp", clock.cpuSeconds() / double(state.iterations()));
    benchReportRatio(state, "vx/assimp", "3d-model-import-vx", "3d-model-import-assimp");
}

// One strip with 40 avatar targets, each bent its own way.
Model3DFiles::SScene modelBenchMorphing()
{
    Model3DFiles::SScene scene;
    scene.nodes = { { "Root", -1, aiMatrix4x4(), { 0 } } };
    Model3DFiles::SMesh mesh = Model3DFiles::Strip("Face", kModelTargetQuads);
    for (int t = 0; t < kModelTargets; ++t) {
        Model3DFiles::STarget target { "blendShape1.avatar_" + std::to_string(t), mesh.positions, {} };
        for (size_t v = 0; v < target.positions.size(); ++v)
            target.positions[v].z = std::sin(0.01f * float(t + 1) * target.positions[v].y + float(v % 2));
        mesh.targets.push_back(target);
    }
    scene.meshes = { mesh };
    return scene;
}

CVx3DModelScene& modelBenchMorphScene()
{
    static CVx3DModelScene scene(
        CVxString::fromUtf8(modelBenchWrite(modelBenchMorphing(), "morph.glb").c_str()), nullptr, nullptr, 0);
    return scene;
}

void BM_ModelMorphNormals_Vx(benchmark::State& state)
{
    CVx3DModelScene& scene = modelBenchMorphScene();
    const CVx3DModelScene::CornerMarks marks = scene.buildCornerMarks();
    CVxThreadPool pool(2, "Scene Loader");
    // Asked for generated normals, every run recomputes both arrays of every target.
    const CVx3DModelScene::SImportOptions options { true, 180 };
    const CBenchClock clock;
    for (auto _ : state)
        scene.regenerateMorphNormals(marks, options, &pool);
    benchRecordFigure("3d-model-morph-normals-vx", clock.wallSeconds() / double(state.iterations()));
}

// The targets of the imported scene as plain meshes, half of them in each of two files that
// Assimp reads back without any parsing to speak of (its own binary dump).
std::vector<std::string> modelBenchPlainTargets()
{
    const aiMesh& face = *modelBenchMorphScene().scene()->mMeshes[0];
    std::vector<std::string> halves;
    for (int half = 0; half < 2; ++half) {
        Model3DFiles::SScene plain;
        plain.nodes = { { "Root", -1, aiMatrix4x4(), {} } };
        for (unsigned t = unsigned(half); t < face.mNumAnimMeshes; t += 2) {
            const aiAnimMesh& target = *face.mAnimMeshes[t];
            Model3DFiles::SMesh mesh;
            mesh.name = "Target" + std::to_string(t);
            mesh.positions.assign(target.mVertices, target.mVertices + target.mNumVertices);
            mesh.uvs.assign(face.mTextureCoords[0], face.mTextureCoords[0] + face.mNumVertices);
            for (unsigned f = 0; f < face.mNumFaces; ++f)
                mesh.faces.emplace_back(face.mFaces[f].mIndices, face.mFaces[f].mIndices + face.mFaces[f].mNumIndices);
            plain.nodes[0].meshes.push_back(unsigned(plain.meshes.size()));
            plain.meshes.push_back(mesh);
        }
        halves.push_back(Model3DFiles::Blob(plain, "assbin"));
    }
    return halves;
}

// Both halves read side by side on two threads, with or without the two steps; the steps' share is
// the difference of the two.
double modelBenchAssimpRun(const std::vector<std::string>& halves, unsigned steps)
{
    const CBenchClock clock;
    std::vector<std::thread> threads;
    for (const std::string& half : halves) {
        threads.emplace_back([&half, steps] {
            Assimp::Importer importer;
            const aiScene* scene = importer.ReadFileFromMemory(half.data(), half.size(), steps, "assbin");
            if (!scene)
                std::abort();
            benchmark::DoNotOptimize(scene);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return clock.wallSeconds();
}

void BM_ModelMorphNormals_Assimp(benchmark::State& state)
{
    const std::vector<std::string> halves = modelBenchPlainTargets();
    double withSteps = 0;
    double readOnly = 0;
    for (auto _ : state) {
        withSteps += modelBenchAssimpRun(halves, aiProcess_GenSmoothNormals | aiProcess_CalcTangentSpace);
        readOnly += modelBenchAssimpRun(halves, 0);
    }
    state.counters["read_share"] = readOnly / withSteps;
    benchRecordFigure("3d-model-morph-normals-assimp", (withSteps - readOnly) / double(state.iterations()));
    benchReportRatio(state, "vx/assimp", "3d-model-morph-normals-vx", "3d-model-morph-normals-assimp");
}

CVx3DModelScene& modelBenchPoseScene()
{
    static CVx3DModelScene scene(
        CVxString::fromUtf8(
            modelBenchWrite(modelBenchSkinned(kModelPoseBones * 4, kModelPoseBones), "pose.glb").c_str()),
        nullptr, nullptr, 0);
    return scene;
}

void modelBenchIgnoreItem(void*, const SVx3DModelMeshInstance&) { }

double modelBenchTime(std::int64_t iteration)
{
    return double(iteration % 997);
}

void BM_ModelPose_Vx(benchmark::State& state)
{
    CVx3DModelScene& scene = modelBenchPoseScene();
    if (scene.meshes().empty() || scene.meshes().begin()->second->bones.size() != std::size_t(kModelPoseBones))
        state.SkipWithError("the model lost bones");
    SVx3DModelAnimationSelection selection;
    std::int64_t iteration = 0;
    const CBenchClock clock;
    for (auto _ : state) {
        selection.time = modelBenchTime(iteration++);
        scene.update(nullptr, CVxMatrix4x4(), selection, selection.time, nullptr, nullptr, nullptr, nullptr, nullptr,
            modelBenchIgnoreItem);
    }
    benchRecordFigure("3d-model-pose-vx", clock.cpuSeconds() / double(state.iterations()));
}

// The same channels in glm's types, in the node order of a depth-first walk (parents first).
struct SModelBenchBone {
    int parent = -1;
    glm::mat4 bind { 1 };
    glm::mat4 offset { 1 };
    std::vector<double> positionTimes;
    std::vector<glm::vec3> positions;
    std::vector<double> rotationTimes;
    std::vector<glm::quat> rotations;
    std::vector<double> scalingTimes;
    std::vector<glm::vec3> scalings;
};

glm::mat4 modelBenchGlm(const aiMatrix4x4& m)
{
    return glm::transpose(
        glm::mat4(m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4, m.c1, m.c2, m.c3, m.c4, m.d1, m.d2, m.d3, m.d4));
}

std::vector<SModelBenchBone> modelBenchGlmBones()
{
    const aiScene& scene = *modelBenchPoseScene().scene();
    const aiMesh& mesh = *scene.mMeshes[0];
    const aiAnimation& animation = *scene.mAnimations[0];
    std::vector<SModelBenchBone> bones;
    std::vector<const aiNode*> nodes;
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        const aiNode* node = scene.mRootNode->FindNode(mesh.mBones[b]->mName);
        SModelBenchBone bone;
        bone.parent = b == 0 ? -1 : int(b) - 1;
        bone.bind = modelBenchGlm(node->mTransformation);
        bone.offset = modelBenchGlm(mesh.mBones[b]->mOffsetMatrix);
        for (unsigned c = 0; c < animation.mNumChannels; ++c) {
            const aiNodeAnim& channel = *animation.mChannels[c];
            if (channel.mNodeName != node->mName)
                continue;
            for (unsigned k = 0; k < channel.mNumPositionKeys; ++k) {
                const aiVectorKey& key = channel.mPositionKeys[k];
                bone.positionTimes.push_back(key.mTime);
                bone.positions.emplace_back(key.mValue.x, key.mValue.y, key.mValue.z);
            }
            for (unsigned k = 0; k < channel.mNumRotationKeys; ++k) {
                const aiQuatKey& key = channel.mRotationKeys[k];
                bone.rotationTimes.push_back(key.mTime);
                bone.rotations.emplace_back(key.mValue.w, key.mValue.x, key.mValue.y, key.mValue.z);
            }
            for (unsigned k = 0; k < channel.mNumScalingKeys; ++k) {
                const aiVectorKey& key = channel.mScalingKeys[k];
                bone.scalingTimes.push_back(key.mTime);
                bone.scalings.emplace_back(key.mValue.x, key.mValue.y, key.mValue.z);
            }
        }
        bones.push_back(bone);
    }
    return bones;
}

template <typename Value, typename Blend>
Value modelBenchKeys(const std::vector<double>& times, const std::vector<Value>& values, double t, Blend blend)
{
    const auto after = std::lower_bound(times.begin(), times.end(), t);
    if (after == times.begin())
        return values.front();
    if (after == times.end())
        return values.back();
    const size_t i = size_t(after - times.begin());
    return blend(values[i - 1], values[i], float((t - times[i - 1]) / (times[i] - times[i - 1])));
}

void BM_ModelPose_Glm(benchmark::State& state)
{
    const std::vector<SModelBenchBone> bones = modelBenchGlmBones();
    std::vector<glm::mat4> globals(bones.size());
    std::vector<glm::mat4> skinning(bones.size());
    auto mix = [](const glm::vec3& a, const glm::vec3& b, float f) { return glm::mix(a, b, f); };
    auto slerp = [](const glm::quat& a, const glm::quat& b, float f) { return glm::slerp(a, b, f); };
    std::int64_t iteration = 0;
    const CBenchClock clock;
    for (auto _ : state) {
        const double t = modelBenchTime(iteration++);
        for (size_t b = 0; b < bones.size(); ++b) {
            const SModelBenchBone& bone = bones[b];
            const glm::mat4 local
                = glm::translate(glm::mat4(1), modelBenchKeys(bone.positionTimes, bone.positions, t, mix))
                * glm::mat4_cast(modelBenchKeys(bone.rotationTimes, bone.rotations, t, slerp))
                * glm::scale(glm::mat4(1), modelBenchKeys(bone.scalingTimes, bone.scalings, t, mix));
            globals[b] = bone.parent < 0 ? local : globals[size_t(bone.parent)] * local;
            skinning[b] = globals[b] * bone.offset;
        }
        benchmark::DoNotOptimize(skinning.data());
    }
    benchRecordFigure("3d-model-pose-glm", clock.cpuSeconds() / double(state.iterations()));
    benchReportRatio(state, "vx/glm", "3d-model-pose-vx", "3d-model-pose-glm");
}

} // namespace

BENCHMARK(BM_ModelImport_Vx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelImport_Assimp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelMorphNormals_Vx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ModelMorphNormals_Assimp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ModelPose_Vx)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelPose_Glm)->Unit(benchmark::kMicrosecond);
