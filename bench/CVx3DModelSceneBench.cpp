// The 3D model scene beside Assimp and glm doing the same work: the import of a generated
// 60,000-vertex skinned model beside Assimp reading it with the same flags and join; the normals
// and tangents of 40 morph targets on two threads beside Assimp's smoothing and tangent steps on
// the same targets as plain meshes, also on two threads; and a pose of a 100-bone model beside the
// same key search, TRS and slerp chain in glm; and the vertex filler's morph blend of 50 targets and
// processor skinning with 8 influences over 20,000 vertices beside the same weighted sums in Eigen,
// one thread.
#include "CVx3DModelScene.h"
#include "CVxStoryboard3DBoneOpInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "CVxThreadPool.h"
#include "Model3DFbxText.h"
#include "Model3DFiles.h"
#include "SVx3DVertexBufferDesc.h"
#include "VxBenchFigures.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <benchmark/benchmark.h>

#include <Eigen/Dense>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A strip has two vertices at each end of a quad, shared with its neighbour: (29,999 + 1) * 2 =
// 60,000. The import row checks for that number, so change both together.
constexpr int kModelImportQuads = 29999; // 60,000 vertices
constexpr int kModelImportBones = 4;
constexpr int kModelTargets = 40;
constexpr int kModelTargetQuads = 2000;
constexpr int kModelPoseBones = 100;
constexpr int kModelDeformColumns = 100;
constexpr int kModelDeformRows = 200; // 20,000 vertices
constexpr int kModelDeformTargets = 50;
constexpr int kModelDeformBones = 8;

const std::string& modelBenchFolder()
{
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer. The folder
    // is made once and every generated model of the run goes into it.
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
    // The name must differ for each model, as a second write to the same name would replace a file
    // another row imports.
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
    // The stretch of y that one bone pulls. The pose model has 400 quads for 100 bones, so 4 units
    // a bone.
    const float length = float(quads) / float(bones);
    aiMatrix4x4 global;
    for (int b = 0; b < bones; ++b) {
        aiMatrix4x4 step;
        // The first bone sits at the origin and each later one a stretch above its parent. global
        // gathers the steps down the chain, so its inverse takes a vertex from the bind pose into
        // the bone's own space.
        aiMatrix4x4::Translation(aiVector3D(0, b == 0 ? 0 : length, 0), step);
        global = global * step;
        // The parent index is worked out before the node is added, so size() - 1 is the bone
        // pushed last. Root is 0 and Body 1, so Bone0 becomes 2 under Root, and Bone1 gets 3 - 1 =
        // 2, which is Bone0.
        scene.nodes.push_back({ "Bone" + std::to_string(b), b == 0 ? 0 : int(scene.nodes.size()) - 1, step, {} });
        Model3DFiles::SBone bone { "Bone" + std::to_string(b), aiMatrix4x4(global).Inverse(), {} };
        for (unsigned v = 0; v < mesh.positions.size(); ++v) {
            // Each vertex goes to one bone with full weight. The top edge needs the second test:
            // with 4 units a bone and 100 bones, y = 400 gives 100, which no bone has as its
            // index, so the last bone takes it.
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
            // Five keys from 0 to 1000, 250 apart. The angle is in radians and depends on the bone
            // as well as the key, so bone 3 at key 2 is turned by 0.05 * 5 = 0.25.
            const double t = k * 250.0;
            channel.positions.push_back({ t, aiVector3D(0.01f * float(k), b == 0 ? 0 : length, 0) });
            channel.rotations.push_back({ t, aiQuaternion(aiVector3D(0, 0, 1), 0.05f * float(k + b)) });
        }
        // Only two keys, unlike the five above, so the key search meets tracks of different
        // lengths. Halfway, at 500, the x scale is 1.05.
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

// Written by whichever import row runs first, so that either order of the rows works.
const std::string& modelBenchImportPath()
{
    static const std::string path
        = modelBenchWrite(modelBenchSkinned(kModelImportQuads, kModelImportBones), "import.glb");
    return path;
}

void BM_ModelImport_Vx(benchmark::State& state)
{
    const std::string& path = modelBenchImportPath();
    // Started after the path is fetched, so generating and writing the model is not part of the
    // figure.
    const CBenchClock clock;
    for (auto _ : state) {
        CVx3DModelScene scene(CVxString::fromUtf8(path.c_str()), nullptr, nullptr, 0);
        // The count may be above 60,000, because splitting a mesh repeats the vertices that both
        // parts use; fewer means that some were lost.
        if (!scene.scene() || modelBenchVertices(*scene.scene()) < 60000)
            state.SkipWithError("the model did not import whole");
        benchmark::DoNotOptimize(scene.scene());
    }
    // The Assimp row asks for this figure by the same name to form the ratio, so the text must
    // match in both places.
    benchRecordFigure("3d-model-import-vx", clock.cpuSeconds() / double(state.iterations()));
}

void BM_ModelImport_Assimp(benchmark::State& state)
{
    const std::string& path = modelBenchImportPath();
    const CBenchClock clock;
    for (auto _ : state) {
        Assimp::Importer importer;
        importer.SetPropertyInteger("PP_SBP_REMOVE", aiPrimitiveType_POINT | aiPrimitiveType_LINE);
        importer.SetPropertyInteger("PP_RVC_FLAGS", 904);
        importer.SetPropertyInteger("IMPORT_FBX_READ_TEXTURES", 0);
        importer.SetPropertyInteger("IMPORT_FBX_READ_CAMERAS", 0);
        importer.SetPropertyInteger("IMPORT_FBX_READ_LIGHTS", 0);
        // 21,845 triangles have 65,535 corners, so even with no vertex shared a piece can be
        // indexed in 16 bits.
        importer.SetPropertyInteger("PP_SLM_TRIANGLE_LIMIT", 21845);
        const aiScene* scene = importer.ReadFile(path, 0x80008059 | aiProcess_SplitLargeMeshes);
        // The join is a second pass over the scene the importer already holds. That scene belongs
        // to the importer and goes with it at the end of the iteration, so its release is timed,
        // as it is in the row above.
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
        // Only z changes, starting from a copy of the base strip. Target 0 at y = 100 gets sin(1)
        // = 0.84 on even vertices and sin(2) = 0.91 on odd ones; the factor t + 1 gives every
        // target its own surface and so its own normals.
        for (size_t v = 0; v < target.positions.size(); ++v)
            target.positions[v].z = std::sin(0.01f * float(t + 1) * target.positions[v].y + float(v % 2));
        mesh.targets.push_back(target);
    }
    scene.meshes = { mesh };
    return scene;
}

CVx3DModelScene& modelBenchMorphScene()
{
    // Imported once and used by both morph rows: the Assimp row takes its meshes from this scene,
    // so both work on the same target positions.
    static CVx3DModelScene scene(
        CVxString::fromUtf8(modelBenchWrite(modelBenchMorphing(), "morph.glb").c_str()), nullptr, nullptr, 0);
    return scene;
}

void BM_ModelMorphNormals_Vx(benchmark::State& state)
{
    CVx3DModelScene& scene = modelBenchMorphScene();
    // The marks are built once outside the timed loop, so the figure covers only the regeneration.
    const CVx3DModelScene::CornerMarks marks = scene.buildCornerMarks();
    CVxThreadPool pool(2, "Scene Loader");
    // Asked for generated normals, every run recomputes both arrays of every target.
    const CVx3DModelScene::SImportOptions options { true, 180 };
    const CBenchClock clock;
    for (auto _ : state)
        scene.regenerateMorphNormals(marks, options, &pool);
    // Wall time rather than CPU time, since the pool shares the work between two threads; the
    // Assimp row is timed the same way.
    benchRecordFigure("3d-model-morph-normals-vx", clock.wallSeconds() / double(state.iterations()));
}

// The targets of the imported scene as plain meshes, half of them in each of two files that
// Assimp reads back without any parsing to speak of (its own binary dump).
std::vector<std::string> modelBenchPlainTargets()
{
    // Only the first mesh is read. The strip has (2,000 + 1) * 2 = 4,002 vertices, well below the
    // split limit, so it holds the whole face.
    const aiMesh& face = *modelBenchMorphScene().scene()->mMeshes[0];
    std::vector<std::string> halves;
    for (int half = 0; half < 2; ++half) {
        Model3DFiles::SScene plain;
        plain.nodes = { { "Root", -1, aiMatrix4x4(), {} } };
        // Steps of two from 0 or 1: the first file gets targets 0, 2 to 38 and the second 1, 3 to
        // 39, 20 each, so the two threads have equal work.
        for (unsigned t = unsigned(half); t < face.mNumAnimMeshes; t += 2) {
            const aiAnimMesh& target = *face.mAnimMeshes[t];
            Model3DFiles::SMesh mesh;
            mesh.name = "Target" + std::to_string(t);
            mesh.positions.assign(target.mVertices, target.mVertices + target.mNumVertices);
            // An aiAnimMesh has no faces of its own, so these come from the base mesh, and so do
            // the texture coordinates, without which Assimp computes no tangents. No normals are
            // given, so that the smoothing step has to make them.
            mesh.uvs.assign(face.mTextureCoords[0], face.mTextureCoords[0] + face.mNumVertices);
            for (unsigned f = 0; f < face.mNumFaces; ++f)
                mesh.faces.emplace_back(face.mFaces[f].mIndices, face.mFaces[f].mIndices + face.mFaces[f].mNumIndices);
            // Taken before the mesh is added, so the size is the index the mesh is about to get.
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
        // The string is captured by reference, which holds because the threads are joined before
        // this function returns. Each thread has its own Importer, as one importer must not be
        // used by two threads at once.
        threads.emplace_back([&half, steps] {
            Assimp::Importer importer;
            const aiScene* scene = importer.ReadFileFromMemory(half.data(), half.size(), steps, "assbin");
            if (!scene)
                std::abort();
            benchmark::DoNotOptimize(scene);
        });
    }
    // The clock is read after both joins, so the slower thread sets the result.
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
        // Every iteration reads the files twice, so the row's own time covers both runs. The
        // recorded figure is the difference: 30 ms with the steps and 10 ms without would give 20
        // ms and a read_share of 0.33. Thread start-up is in both runs and cancels out.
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

// update hands every mesh instance to a callback. Doing nothing here keeps vertex filling out of
// the pose figure.
void modelBenchIgnoreItem(void*, const SVx3DModelMeshInstance&) { }

double modelBenchTime(std::int64_t iteration)
{
    // Runs through 0 to 996 and starts again, staying inside the animation's 1000. Both pose rows
    // count from 0, so they ask for the same sequence of times.
    return double(iteration % 997);
}

void BM_ModelPose_Vx(benchmark::State& state)
{
    CVx3DModelScene& scene = modelBenchPoseScene();
    // A model that lost bones on import would make the pose cheaper and the ratio to glm
    // meaningless.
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
    // Index into the same vector, -1 for the first bone. A parent must stand before its children,
    // because the pose loop fills the global matrices in one pass.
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
    // Assimp stores a matrix by rows and glm's constructor takes columns, so the values land
    // transposed and are turned back. The x translation a4 ends up in column 3, row 0, where glm
    // keeps it.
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
        // The generated skeleton is a single chain, so each bone hangs on the one before it. This
        // relies on the mesh listing its bones in chain order. Root is the identity, so the first
        // bone needs no parent.
        bone.parent = b == 0 ? -1 : int(b) - 1;
        bone.bind = modelBenchGlm(node->mTransformation);
        bone.offset = modelBenchGlm(mesh.mBones[b]->mOffsetMatrix);
        for (unsigned c = 0; c < animation.mNumChannels; ++c) {
            const aiNodeAnim& channel = *animation.mChannels[c];
            // Channels are matched by node name, so their order in the animation does not matter.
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
                // glm's quaternion constructor takes w first.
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
    // Finds the first key at or after t; before the first key or past the last one the end value
    // holds. With keys 250 apart, t = 300 falls between keys 1 and 2 with a factor of 50 / 250 =
    // 0.2. The key before is strictly earlier than t, so the divisor is never 0. The track must be
    // sorted and must not be empty.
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
    // glm::mix and glm::slerp are overloaded templates and cannot be passed by name, so lambdas
    // pick the version.
    auto mix = [](const glm::vec3& a, const glm::vec3& b, float f) { return glm::mix(a, b, f); };
    auto slerp = [](const glm::quat& a, const glm::quat& b, float f) { return glm::slerp(a, b, f); };
    std::int64_t iteration = 0;
    const CBenchClock clock;
    for (auto _ : state) {
        const double t = modelBenchTime(iteration++);
        for (size_t b = 0; b < bones.size(); ++b) {
            const SModelBenchBone& bone = bones[b];
            // Read from the right: scale, then rotation, then translation. Another order would
            // give a different pose from the same keys.
            const glm::mat4 local
                = glm::translate(glm::mat4(1), modelBenchKeys(bone.positionTimes, bone.positions, t, mix))
                * glm::mat4_cast(modelBenchKeys(bone.rotationTimes, bone.rotations, t, slerp))
                * glm::scale(glm::mat4(1), modelBenchKeys(bone.scalingTimes, bone.scalings, t, mix));
            globals[b] = bone.parent < 0 ? local : globals[size_t(bone.parent)] * local;
            // The offset takes a vertex from the bind pose into bone space and the global matrix
            // puts it back in the posed place.
            skinning[b] = globals[b] * bone.offset;
        }
        benchmark::DoNotOptimize(skinning.data());
    }
    benchRecordFigure("3d-model-pose-glm", clock.cpuSeconds() / double(state.iterations()));
    benchReportRatio(state, "vx/glm", "3d-model-pose-vx", "3d-model-pose-glm");
}

// A grid of 20,000 vertices with 50 avatar shapes, every vertex weighted to all 8 bones, which the
// settings turn each its own way. FBX, as glTF carries only four influences a vertex.
Model3DFbx::SScene modelBenchDeforming()
{
    Model3DFbx::SMesh mesh;
    mesh.name = "Face";
    for (int y = 0; y < kModelDeformRows; ++y) {
        for (int x = 0; x < kModelDeformColumns; ++x)
            mesh.positions.insert(mesh.positions.end(), { float(x), float(y), 0.1f * std::sin(0.3f * float(x + y)) });
    }
    for (int y = 0; y + 1 < kModelDeformRows; ++y) {
        for (int x = 0; x + 1 < kModelDeformColumns; ++x) {
            // Vertices are stored row by row, 100 to a row. At x = 2, y = 1 the corner is 102 and
            // the quad is 102, 103, 203, 202, in order around its edge.
            const int a = y * kModelDeformColumns + x;
            mesh.polygons.push_back({ a, a + 1, a + 1 + kModelDeformColumns, a + kModelDeformColumns });
        }
    }
    const std::size_t vertices = mesh.positions.size() / 3;
    for (int t = 0; t < kModelDeformTargets; ++t) {
        // Shapes here hold offsets from the base, not positions as in the glTF targets. They start
        // at zero and only z, the third of each three floats, is filled.
        Model3DFbx::SShape shape { "blendShape1.avatar_" + std::to_string(t), std::vector<float>(vertices * 3), {} };
        for (std::size_t v = 0; v < vertices; ++v)
            shape.offsets[v * 3 + 2] = 0.2f * std::sin(0.01f * float(t + 1) * float(v));
        mesh.shapes.push_back(shape);
    }
    Model3DFbx::SScene scene;
    scene.models.push_back({ "Face", -1, {}, {}, {}, 0 });
    for (int b = 0; b < kModelDeformBones; ++b) {
        Model3DFbx::SModel bone { "Bone" + std::to_string(b), -1, { float(b * 10), float(b * 20), 0 }, {}, {}, -1 };
        bone.bone = true;
        Model3DFbx::SCluster cluster;
        // The index the bone is about to get. The face is model 0, so the bones are 1 to 8.
        cluster.bone = int(scene.models.size());
        for (std::size_t v = 0; v < vertices; ++v) {
            cluster.vertices.push_back(int(v));
            // The eight bones give each vertex the weights 1 to 8 in a rotated order, 36 in all.
            // None is zero, so all eight influences are in use, which modelBenchDeformReady
            // insists on.
            cluster.weights.push_back(float(1 + (int(v) + b) % kModelDeformBones));
        }
        scene.models.push_back(bone);
        mesh.clusters.push_back(cluster);
    }
    scene.meshes = { mesh };
    return scene;
}

CVx3DModelScene& modelBenchDeformScene()
{
    static CVx3DModelScene scene(
        [] {
            const std::string path = modelBenchFolder() + "/deform.fbx";
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before the scene opens it.
            std::ofstream(path) << Model3DFbx::Text(modelBenchDeforming());
            return CVxString::fromUtf8(path.c_str());
        }(),
        nullptr, nullptr, CVx3DModelScene::LargeIndices); // one mesh, unsplit
    return scene;
}

// What one frame of the filler works with: the settings' weights and bone turns, and its streams.
struct SModelBenchDeform {
    // Points into the static deform scene, which lives until the program ends. It stays null when
    // the set-up fails, and modelBenchDeformReady tests for that.
    const SVx3DModelMesh* mesh = nullptr;
    SVx3DVertexBufferDesc record;
    CVxRefPtr<CVxStoryboard3DMorphingInfo> morphing { new CVxStoryboard3DMorphingInfo };
    CVxRefPtr<CVxStoryboard3DBoneOpInfo> turns { new CVxStoryboard3DBoneOpInfo };
    // Six floats a vertex: the position, then the normal.
    std::vector<float> positionNormal;
};

float modelBenchTargetWeight(int target)
{
    // Repeats every seven targets: 0.01, 0.025 and so on up to 0.1. Over 50 targets the weights
    // add up to 2.705, more than 1, so the base share in the Eigen blend becomes negative.
    return 0.01f + 0.015f * float(target % 7);
}

SModelBenchDeform& modelBenchDeform()
{
    static SModelBenchDeform deform = [] {
        SModelBenchDeform made;
        const CVx3DModelScene& scene = modelBenchDeformScene();
        if (scene.meshes().size() != 1)
            return made;
        made.mesh = scene.meshes().begin()->second.get();
        made.record.skinned = true;
        made.record.blendShapes = true;
        made.positionNormal.resize(std::size_t(made.mesh->mesh->mNumVertices) * 6);
        // The names are given without the blendShape1. prefix the file has. modelBenchEigenData
        // looks the targets up by these same names.
        for (int t = 0; t < kModelDeformTargets; ++t)
            made.morphing->weights()[CVxByteArray(("avatar_" + std::to_string(t)).c_str())] = modelBenchTargetWeight(t);
        for (int b = 0; b < kModelDeformBones; ++b) {
            SVxStoryboard3DBoneOp& turn = made.turns->operations()[CVxString(("Bone" + std::to_string(b)).c_str())];
            turn.rotation = { 5.0f * float(b), 3.0f * float(b), -4.0f * float(b) };
            turn.translation = { 0.5f * float(b), 0, 0.25f };
        }
        return made;
    }();
    return deform;
}

void modelBenchFillItem(void* context, const SVx3DModelMeshInstance& instance)
{
    // The pointer is the one modelBenchDeformFrame passes as the first argument of update.
    auto* deform = static_cast<SModelBenchDeform*>(context);
    instance.scene->fillVertices(
        *instance.mesh, deform->record, true, deform->positionNormal.data(), nullptr, nullptr, nullptr);
}

void modelBenchDeformFrame(SModelBenchDeform& deform)
{
    SVx3DModelAnimationSelection none;
    none.name = CVxString("[none]");
    modelBenchDeformScene().update(&deform, CVxMatrix4x4(), none, 0, nullptr, deform.morphing.get(), nullptr,
        deform.turns.get(), nullptr, modelBenchFillItem);
}

bool modelBenchDeformReady(const SModelBenchDeform& deform)
{
    // The count must be exact: the Eigen row compares vertex by vertex, and a joined or repeated
    // vertex would also change the amount of work.
    if (!deform.mesh || deform.mesh->mesh->mNumVertices != kModelDeformColumns * kModelDeformRows)
        return false;
    if (deform.mesh->morphTargets.size() != std::size_t(kModelDeformTargets) || deform.mesh->bones.size() != 8)
        return false;
    // Slot 7 is the last influence. Were it zero, the Eigen loop would stop early and do less than
    // eight sums.
    return std::all_of(deform.mesh->skinData.begin(), deform.mesh->skinData.end(),
        [](const SVx3DModelSkinVertex& skin) { return skin.weights[7] != 0; });
}

void BM_ModelDeform_Vx(benchmark::State& state)
{
    SModelBenchDeform& deform = modelBenchDeform();
    if (!modelBenchDeformReady(deform)) {
        state.SkipWithError("the model lost vertices, targets or influences");
        return;
    }
    const CBenchClock clock;
    for (auto _ : state) {
        modelBenchDeformFrame(deform);
        benchmark::DoNotOptimize(deform.positionNormal.data());
    }
    benchRecordFigure("3d-model-deform-vx", clock.cpuSeconds() / double(state.iterations()));
}

// The same frame in Eigen: whole-array weighted sums of the targets, then per vertex the weighted
// sum of its bones' matrices applied to the point and the normal.
struct SModelBenchEigen {
    Eigen::Matrix3Xf basePositions;
    Eigen::Matrix3Xf baseNormals;
    std::vector<Eigen::Matrix3Xf> targetPositions;
    std::vector<Eigen::Matrix3Xf> targetNormals;
    std::vector<float> weights;
    std::vector<Eigen::Matrix4f> skinning;
    std::vector<SVx3DModelSkinVertex> skin;
    Eigen::Matrix3Xf positions;
    Eigen::Matrix3Xf normals;
};

Eigen::Matrix3Xf modelBenchEigenArray(const aiVector3D* values, unsigned count)
{
    // aiVector3D is three floats in a row, so the array can be read as a 3 by N matrix with a
    // vertex in each column. Returning it copies the values, so the result does not depend on the
    // scene.
    return Eigen::Map<const Eigen::Matrix3Xf>(&values[0].x, 3, Eigen::Index(count));
}

SModelBenchEigen modelBenchEigenData(const SModelBenchDeform& deform)
{
    const aiMesh& mesh = *deform.mesh->mesh;
    SModelBenchEigen data;
    data.basePositions = modelBenchEigenArray(mesh.mVertices, mesh.mNumVertices);
    data.baseNormals = modelBenchEigenArray(mesh.mNormals, mesh.mNumVertices);
    for (const auto& [name, weight] : deform.morphing->weights()) {
        const aiAnimMesh& target = *deform.mesh->morphTargets.at(name);
        data.targetPositions.push_back(modelBenchEigenArray(target.mVertices, mesh.mNumVertices));
        // A target without normals of its own counts with those of the base mesh.
        data.targetNormals.push_back(
            modelBenchEigenArray(target.mNormals ? target.mNormals : mesh.mNormals, mesh.mNumVertices));
        data.weights.push_back(weight);
    }
    for (const auto& bone : deform.mesh->bones)
        data.skinning.push_back(Eigen::Map<const Eigen::Matrix4f>(bone->skinningMatrix.constData()));
    data.skin = deform.mesh->skinData;
    data.positions.resize(3, Eigen::Index(mesh.mNumVertices));
    data.normals.resize(3, Eigen::Index(mesh.mNumVertices));
    return data;
}

void modelBenchEigenFrame(SModelBenchEigen& data)
{
    const float n = float(data.weights.size());
    float total = 0;
    for (const float w : data.weights)
        total += w;
    // Adding w * (target - base) for every target is the same as giving the base the share 1 -
    // total, here 1 - 2.705 = -1.705, and adding the weighted targets.
    data.positions.noalias() = (1 - total) * data.basePositions;
    // The normal is the mean over the targets of (1 - w) * base + w * target. Summed up, the base
    // has the share 50 - 2.705 = 47.295, and the division by n follows once the targets are added.
    // With no weights n would be 0.
    data.normals.noalias() = (n - total) * data.baseNormals;
    for (std::size_t t = 0; t < data.weights.size(); ++t) {
        data.positions.noalias() += data.weights[t] * data.targetPositions[t];
        data.normals.noalias() += data.weights[t] * data.targetNormals[t];
    }
    data.normals /= n;
    for (Eigen::Index v = 0; v < data.positions.cols(); ++v) {
        const SVx3DModelSkinVertex& skin = data.skin[std::size_t(v)];
        // The weighted matrices are summed first and applied once. The loop ends at the first zero
        // weight, so the influences in use must come first.
        Eigen::Matrix4f m = skin.weights[0] * data.skinning[skin.bones[0]];
        for (int k = 1; k < 8 && skin.weights[k] != 0; ++k)
            m.noalias() += skin.weights[k] * data.skinning[skin.bones[k]];
        const Eigen::Vector4f p = m * data.positions.col(v).homogeneous();
        // The division by w is left out when it would change nothing (1) or is impossible (0).
        data.positions.col(v) = p[3] == 1.0f || p[3] == 0.0f ? p.head<3>() : Eigen::Vector3f(p.head<3>() / p[3]);
        // Only rotation and scale act on a normal, so the translation column is left out; the
        // result is brought back to unit length.
        data.normals.col(v) = (m.topLeftCorner<3, 3>() * data.normals.col(v)).normalized();
    }
}

void BM_ModelDeform_Eigen(benchmark::State& state)
{
    SModelBenchDeform& deform = modelBenchDeform();
    if (!modelBenchDeformReady(deform)) {
        state.SkipWithError("the model lost vertices, targets or influences");
        return;
    }
    modelBenchDeformFrame(deform); // poses the bones and leaves the filler's result to compare
    SModelBenchEigen data = modelBenchEigenData(deform);
    // A frame starts from the base arrays each time, so running it once for the comparison does
    // not change what the timed loop computes.
    modelBenchEigenFrame(data);
    float difference = 0;
    for (Eigen::Index v = 0; v < data.positions.cols(); ++v) {
        // Vertex 2 starts at float 12 and its normal at 15. The largest difference of any single
        // component is kept.
        const float* ours = &deform.positionNormal[std::size_t(v) * 6];
        difference = std::max(
            difference, (data.positions.col(v) - Eigen::Map<const Eigen::Vector3f>(ours)).cwiseAbs().maxCoeff());
        difference = std::max(
            difference, (data.normals.col(v) - Eigen::Map<const Eigen::Vector3f>(ours + 3)).cwiseAbs().maxCoeff());
    }
    state.counters["max_difference"] = double(difference);
    if (difference > 1e-3f)
        state.SkipWithError("the filler and Eigen disagree");
    const CBenchClock clock;
    for (auto _ : state) {
        modelBenchEigenFrame(data);
        benchmark::DoNotOptimize(data.positions.data());
    }
    benchRecordFigure("3d-model-deform-eigen", clock.cpuSeconds() / double(state.iterations()));
    benchReportRatio(state, "vx/eigen", "3d-model-deform-vx", "3d-model-deform-eigen");
}

} // namespace

// Each row that reports a ratio is registered after the Vx row whose figure it uses, since rows
// run in this order.
BENCHMARK(BM_ModelImport_Vx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelImport_Assimp)->Unit(benchmark::kMillisecond);
// Real time, because the work is done on other threads and the CPU time of the main thread would
// miss it.
BENCHMARK(BM_ModelMorphNormals_Vx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ModelMorphNormals_Assimp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ModelPose_Vx)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelPose_Glm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelDeform_Vx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelDeform_Eigen)->Unit(benchmark::kMillisecond);
