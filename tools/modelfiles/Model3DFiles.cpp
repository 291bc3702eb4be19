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

aiMesh* buildMesh(const SMesh& desc)
{
    auto* mesh = new aiMesh;
    mesh->mName = desc.name;
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = unsigned(desc.positions.size());
    mesh->mVertices = copyArray(desc.positions);
    mesh->mNormals = copyArray(desc.normals);
    if (!desc.uvs.empty()) {
        mesh->mTextureCoords[0] = copyArray(desc.uvs);
        mesh->mNumUVComponents[0] = 2;
    }
    mesh->mNumFaces = unsigned(desc.faces.size());
    mesh->mFaces = new aiFace[desc.faces.size()];
    for (size_t f = 0; f < desc.faces.size(); ++f) {
        mesh->mFaces[f].mNumIndices = unsigned(desc.faces[f].size());
        mesh->mFaces[f].mIndices = copyArray(desc.faces[f]);
    }
    if (!desc.bones.empty()) {
        mesh->mNumBones = unsigned(desc.bones.size());
        mesh->mBones = new aiBone*[desc.bones.size()];
        for (size_t b = 0; b < desc.bones.size(); ++b) {
            auto* bone = new aiBone;
            bone->mName = desc.bones[b].name;
            bone->mOffsetMatrix = desc.bones[b].offset;
            bone->mNumWeights = unsigned(desc.bones[b].weights.size());
            bone->mWeights = copyArray(desc.bones[b].weights);
            mesh->mBones[b] = bone;
        }
    }
    if (!desc.targets.empty()) {
        mesh->mNumAnimMeshes = unsigned(desc.targets.size());
        mesh->mAnimMeshes = new aiAnimMesh*[desc.targets.size()];
        for (size_t t = 0; t < desc.targets.size(); ++t) {
            auto* target = new aiAnimMesh;
            target->mName = desc.targets[t].name;
            target->mNumVertices = unsigned(desc.targets[t].positions.size());
            target->mVertices = copyArray(desc.targets[t].positions);
            target->mNormals = copyArray(desc.targets[t].normals);
            target->mWeight = 0;
            mesh->mAnimMeshes[t] = target;
        }
    }
    return mesh;
}

aiAnimation* buildAnimation(const SAnimation& desc)
{
    auto* animation = new aiAnimation;
    animation->mName = desc.name;
    animation->mTicksPerSecond = desc.ticksPerSecond;
    animation->mDuration = desc.duration;
    animation->mNumChannels = unsigned(desc.channels.size());
    animation->mChannels = new aiNodeAnim*[desc.channels.size()];
    for (size_t c = 0; c < desc.channels.size(); ++c) {
        const SChannel& channelSpec = desc.channels[c];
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

std::string targetNamesOf(const SScene& desc)
{
    std::string names;
    for (const STarget& target : desc.meshes.front().targets)
        names += (names.empty() ? "\"" : ",\"") + target.name + "\"";
    return "\"extras\":{\"targetNames\":[" + names + "]},";
}

std::string withTargetNames(const SScene& desc, std::string json)
{
    if (desc.meshes.empty() || desc.meshes.front().targets.empty())
        return json;
    const size_t meshes = json.find("\"meshes\"");
    const size_t first = json.find('{', meshes);
    if (meshes == std::string::npos || first == std::string::npos) {
        std::fprintf(stderr, "no mesh in the written glTF\n");
        return json;
    }
    return json.insert(first + 1, targetNamesOf(desc));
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
std::string glbWithTargetNames(const SScene& desc, const std::string& glb)
{
    if (glb.size() < 20) {
        std::fprintf(stderr, "the written glb is too short\n");
        return glb;
    }
    const std::uint32_t jsonLength = wordAt(glb, 12);
    std::string json = withTargetNames(desc, glb.substr(20, jsonLength));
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

std::unique_ptr<aiScene> Build(const SScene& desc)
{
    auto scene = std::make_unique<aiScene>();
    std::vector<aiNode*> nodes;
    std::vector<std::vector<aiNode*>> children(desc.nodes.size());
    for (const SNode& nodeSpec : desc.nodes) {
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
    scene->mNumMeshes = unsigned(desc.meshes.size());
    scene->mMeshes = new aiMesh*[desc.meshes.size()];
    for (size_t m = 0; m < desc.meshes.size(); ++m)
        scene->mMeshes[m] = buildMesh(desc.meshes[m]);
    if (!desc.animations.empty()) {
        scene->mNumAnimations = unsigned(desc.animations.size());
        scene->mAnimations = new aiAnimation*[desc.animations.size()];
        for (size_t a = 0; a < desc.animations.size(); ++a)
            scene->mAnimations[a] = buildAnimation(desc.animations[a]);
    }
    return scene;
}

bool Write(const SScene& desc, const char* format, const std::string& path)
{
    const std::unique_ptr<aiScene> scene = Build(desc);
    Assimp::Exporter exporter;
    if (exporter.Export(scene.get(), format, path) == aiReturn_SUCCESS)
        return true;
    std::fprintf(stderr, "export as %s failed: %s\n", format, exporter.GetErrorString());
    return false;
}

std::string Blob(const SScene& desc, const char* format)
{
    const std::unique_ptr<aiScene> scene = Build(desc);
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
