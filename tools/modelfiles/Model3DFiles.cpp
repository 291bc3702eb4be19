#include "Model3DFiles.h"

#include <assimp/Exporter.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Model3DFiles {

namespace {

template <typename T> T* copyArray(const std::vector<T>& values)
{
    if (values.empty())
        return nullptr;
    T* array = new T[values.size()];
    std::copy(values.begin(), values.end(), array);
    return array;
}

aiMesh* buildMesh(const SMesh& spec)
{
    auto* mesh = new aiMesh;
    mesh->mName = spec.name;
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = unsigned(spec.positions.size());
    mesh->mVertices = copyArray(spec.positions);
    mesh->mNormals = copyArray(spec.normals);
    if (!spec.uvs.empty()) {
        mesh->mTextureCoords[0] = copyArray(spec.uvs);
        mesh->mNumUVComponents[0] = 2;
    }
    mesh->mNumFaces = unsigned(spec.faces.size());
    mesh->mFaces = new aiFace[spec.faces.size()];
    for (size_t f = 0; f < spec.faces.size(); ++f) {
        mesh->mFaces[f].mNumIndices = unsigned(spec.faces[f].size());
        mesh->mFaces[f].mIndices = copyArray(spec.faces[f]);
    }
    if (!spec.bones.empty()) {
        mesh->mNumBones = unsigned(spec.bones.size());
        mesh->mBones = new aiBone*[spec.bones.size()];
        for (size_t b = 0; b < spec.bones.size(); ++b) {
            auto* bone = new aiBone;
            bone->mName = spec.bones[b].name;
            bone->mOffsetMatrix = spec.bones[b].offset;
            bone->mNumWeights = unsigned(spec.bones[b].weights.size());
            bone->mWeights = copyArray(spec.bones[b].weights);
            mesh->mBones[b] = bone;
        }
    }
    if (!spec.targets.empty()) {
        mesh->mNumAnimMeshes = unsigned(spec.targets.size());
        mesh->mAnimMeshes = new aiAnimMesh*[spec.targets.size()];
        for (size_t t = 0; t < spec.targets.size(); ++t) {
            auto* target = new aiAnimMesh;
            target->mName = spec.targets[t].name;
            target->mNumVertices = unsigned(spec.targets[t].positions.size());
            target->mVertices = copyArray(spec.targets[t].positions);
            target->mNormals = copyArray(spec.targets[t].normals);
            target->mWeight = 0;
            mesh->mAnimMeshes[t] = target;
        }
    }
    return mesh;
}

aiAnimation* buildAnimation(const SAnimation& spec)
{
    auto* animation = new aiAnimation;
    animation->mName = spec.name;
    animation->mTicksPerSecond = spec.ticksPerSecond;
    animation->mDuration = spec.duration;
    animation->mNumChannels = unsigned(spec.channels.size());
    animation->mChannels = new aiNodeAnim*[spec.channels.size()];
    for (size_t c = 0; c < spec.channels.size(); ++c) {
        const SChannel& channelSpec = spec.channels[c];
        auto* channel = new aiNodeAnim;
        channel->mNodeName = channelSpec.node;
        channel->mNumPositionKeys = unsigned(channelSpec.positions.size());
        channel->mPositionKeys = copyArray(channelSpec.positions);
        channel->mNumRotationKeys = unsigned(channelSpec.rotations.size());
        channel->mRotationKeys = copyArray(channelSpec.rotations);
        channel->mNumScalingKeys = unsigned(channelSpec.scalings.size());
        channel->mScalingKeys = copyArray(channelSpec.scalings);
        animation->mChannels[c] = channel;
    }
    return animation;
}

std::string targetNamesOf(const SScene& spec)
{
    std::string names;
    for (const STarget& target : spec.meshes.front().targets)
        names += (names.empty() ? "\"" : ",\"") + target.name + "\"";
    return "\"extras\":{\"targetNames\":[" + names + "]},";
}

std::string withTargetNames(const SScene& spec, std::string json)
{
    if (spec.meshes.empty() || spec.meshes.front().targets.empty())
        return json;
    const size_t meshes = json.find("\"meshes\"");
    const size_t first = json.find('{', meshes);
    if (meshes == std::string::npos || first == std::string::npos) {
        std::fprintf(stderr, "no mesh in the written glTF\n");
        return json;
    }
    return json.insert(first + 1, targetNamesOf(spec));
}

void putWord(std::string* bytes, size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        (*bytes)[at + size_t(i)] = char((value >> (8 * i)) & 0xff);
}

std::uint32_t wordAt(const std::string& bytes, size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[at + size_t(i)]);
    return value;
}

// A glb is a 12-byte header, then the JSON chunk (length, type, text padded with blanks to 4
// bytes), then the binary chunk.
std::string glbWithTargetNames(const SScene& spec, const std::string& glb)
{
    if (glb.size() < 20) {
        std::fprintf(stderr, "the written glb is too short\n");
        return glb;
    }
    const std::uint32_t jsonLength = wordAt(glb, 12);
    std::string json = withTargetNames(spec, glb.substr(20, jsonLength));
    json.append((4 - json.size() % 4) % 4, ' ');
    std::string out = glb.substr(0, 20) + json + glb.substr(20 + jsonLength);
    putWord(&out, 8, std::uint32_t(out.size()));
    putWord(&out, 12, std::uint32_t(json.size()));
    return out;
}

} // namespace

bool WriteGltf(const SScene& scene, const std::string& path)
{
    if (!Write(scene, "gltf2", path))
        return false;
    std::string json;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            json.append(buffer, n);
        std::fclose(file);
    }
    json = withTargetNames(scene, json);
    FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(json.data(), 1, json.size(), file) == json.size();
    if (file)
        std::fclose(file);
    return written && !json.empty();
}

std::string GlbBlob(const SScene& scene)
{
    return glbWithTargetNames(scene, Blob(scene, "glb2"));
}

bool WriteGlb(const SScene& scene, const std::string& path)
{
    const std::string glb = GlbBlob(scene);
    FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(glb.data(), 1, glb.size(), file) == glb.size();
    if (file)
        std::fclose(file);
    return written && !glb.empty();
}

std::unique_ptr<aiScene> Build(const SScene& spec)
{
    auto scene = std::make_unique<aiScene>();
    std::vector<aiNode*> nodes;
    std::vector<std::vector<aiNode*>> children(spec.nodes.size());
    for (const SNode& nodeSpec : spec.nodes) {
        auto* node = new aiNode(nodeSpec.name);
        node->mTransformation = nodeSpec.transform;
        node->mNumMeshes = unsigned(nodeSpec.meshes.size());
        node->mMeshes = copyArray(nodeSpec.meshes);
        if (nodeSpec.parent >= 0) {
            node->mParent = nodes[size_t(nodeSpec.parent)];
            children[size_t(nodeSpec.parent)].push_back(node);
        }
        nodes.push_back(node);
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!children[i].empty())
            nodes[i]->addChildren(unsigned(children[i].size()), children[i].data());
    }
    scene->mRootNode = nodes.empty() ? new aiNode("Root") : nodes.front();
    scene->mNumMaterials = 1;
    scene->mMaterials = new aiMaterial* [1] { new aiMaterial };
    scene->mNumMeshes = unsigned(spec.meshes.size());
    scene->mMeshes = new aiMesh*[spec.meshes.size()];
    for (size_t m = 0; m < spec.meshes.size(); ++m)
        scene->mMeshes[m] = buildMesh(spec.meshes[m]);
    if (!spec.animations.empty()) {
        scene->mNumAnimations = unsigned(spec.animations.size());
        scene->mAnimations = new aiAnimation*[spec.animations.size()];
        for (size_t a = 0; a < spec.animations.size(); ++a)
            scene->mAnimations[a] = buildAnimation(spec.animations[a]);
    }
    return scene;
}

bool Write(const SScene& spec, const char* format, const std::string& path)
{
    const std::unique_ptr<aiScene> scene = Build(spec);
    Assimp::Exporter exporter;
    if (exporter.Export(scene.get(), format, path) == aiReturn_SUCCESS)
        return true;
    std::fprintf(stderr, "export as %s failed: %s\n", format, exporter.GetErrorString());
    return false;
}

std::string Blob(const SScene& spec, const char* format)
{
    const std::unique_ptr<aiScene> scene = Build(spec);
    Assimp::Exporter exporter;
    const aiExportDataBlob* blob = exporter.ExportToBlob(scene.get(), format);
    if (!blob) {
        std::fprintf(stderr, "export as %s failed: %s\n", format, exporter.GetErrorString());
        return std::string();
    }
    return std::string(static_cast<const char*>(blob->data), blob->size);
}

SMesh Strip(const std::string& name, int quads)
{
    SMesh mesh;
    mesh.name = name;
    for (int row = 0; row <= quads; ++row) {
        for (int column = 0; column < 2; ++column) {
            mesh.positions.emplace_back(float(column), float(row), 0.0f);
            mesh.normals.emplace_back(0.0f, 0.0f, 1.0f);
            mesh.uvs.emplace_back(float(column), float(row) / float(quads), 0.0f);
        }
    }
    for (unsigned q = 0; q < unsigned(quads); ++q) {
        const unsigned a = q * 2;
        mesh.faces.push_back({ a, a + 1, a + 3 });
        mesh.faces.push_back({ a, a + 3, a + 2 });
    }
    return mesh;
}

SScene SkinnedMorphingAnimated()
{
    SScene scene;
    aiMatrix4x4 hip;
    aiMatrix4x4::Translation(aiVector3D(0.5f, 0, 0), hip);
    aiMatrix4x4 knee;
    aiMatrix4x4::Translation(aiVector3D(0, 2, 0), knee);
    scene.nodes = { { "Root", -1, aiMatrix4x4(), {} }, { "Body", 0, aiMatrix4x4(), { 0 } }, { "Hip", 0, hip, {} },
        { "Knee", 2, knee, {} } };
    SMesh body = Strip("Body", 4);
    SBone hipBone { "Hip", aiMatrix4x4(hip).Inverse(), {} };
    SBone kneeBone { "Knee", (aiMatrix4x4(hip) * knee).Inverse(), {} };
    for (unsigned v = 0; v < body.positions.size(); ++v) {
        const float upper = body.positions[v].y / 4.0f;
        hipBone.weights.push_back({ v, 1 - upper });
        if (upper > 0)
            kneeBone.weights.push_back({ v, upper });
    }
    body.bones = { hipBone, kneeBone };
    STarget smile { "blendShape1.avatar_smile", body.positions, {} };
    for (size_t v = 0; v < smile.positions.size(); ++v)
        smile.positions[v].z = 0.25f * float(v % 2) + 0.1f * smile.positions[v].y;
    STarget jaw { "blendShape2.jaw", body.positions, {} };
    STarget blink { "avatar_blink", body.positions, {} };
    blink.positions[0].z = 0.5f;
    body.targets = { smile, jaw, blink };
    scene.meshes = { body };
    SChannel hipChannel { "Hip", {}, {}, {} };
    hipChannel.positions
        = { { 0, aiVector3D(0.5f, 0, 0) }, { 500, aiVector3D(0.7f, 0.2f, 0) }, { 1000, aiVector3D(0.5f, 0, 0) } };
    hipChannel.rotations = { { 0, aiQuaternion(1, 0, 0, 0) }, { 500, aiQuaternion(aiVector3D(0, 0, 1), 0.6f) },
        { 1000, aiQuaternion(aiVector3D(0, 0, 1), -0.3f) } };
    hipChannel.scalings = { { 0, aiVector3D(1, 1, 1) }, { 1000, aiVector3D(1.2f, 1, 1) } };
    SChannel kneeChannel { "Knee", {}, {}, {} };
    kneeChannel.positions = { { 0, aiVector3D(0, 2, 0) }, { 1000, aiVector3D(0, 2.5f, 0) } };
    kneeChannel.rotations = { { 0, aiQuaternion(aiVector3D(1, 0, 0), 0.2f) },
        { 400, aiQuaternion(aiVector3D(0, 1, 0), 1.1f) }, { 1000, aiQuaternion(aiVector3D(1, 0, 0), -0.4f) } };
    kneeChannel.scalings = { { 0, aiVector3D(1, 1, 1) } };
    scene.animations = { { "walk", 1000, 1000, { hipChannel, kneeChannel } } };
    return scene;
}

} // namespace Model3DFiles
