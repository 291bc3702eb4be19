/*
 * Builds the lookup records that posing and drawing use from an imported Assimp scene.
 * buildNodeRecords walks the node tree and creates the mesh records on the way; the bone and
 * animation builders then attach their data to those records, so they must run after it. Records
 * are owned by the scene object's containers or by their mesh and refer to each other, and to the
 * Assimp data, by raw pointer. The aiScene therefore has to outlive them.
 */
#include "CVx3DModelScene.h"

#include "CVxMessageLogger.h"
#include "Vx3DMorphTargetName_p.h"

#include <assimp/scene.h>

#include <cmath>
#include <unordered_set>

namespace {

// Both sides take their values row by row, so nothing is transposed here.
CVxMatrix4x4 recordsMatrix(const aiMatrix4x4& m)
{
    return CVxMatrix4x4(m.a1, m.a2, m.a3, m.a4, m.b1, m.b2, m.b3, m.b4, m.c1, m.c2, m.c3, m.c4, m.d1, m.d2, m.d3, m.d4);
}

CVxString recordsName(const aiString& name)
{
    return CVxString::fromUtf8(name.C_Str(), int(name.length));
}

// The number after a landmark prefix, when the whole remainder is one.
bool recordsLandmarkIndex(const CVxString& name, const char* prefix, int prefixLength, std::int32_t* index)
{
    if (!name.startsWith(CVxLatin1String(prefix)))
        return false;
    // The index is written even when the conversion fails, so only the return value tells whether
    // it counts: point_12 gives 12 and true, point_a gives false.
    bool ok = false;
    *index = name.mid(prefixLength).toInt(&ok, 10);
    return ok;
}

// The node whose subtree holds every named node: a named node answers for its subtree, a node with
// answers from two or more children answers itself.
const aiNode* recordsSkeletonRoot(const aiNode* node, const std::unordered_set<std::string>& names)
{
    if (names.count(node->mName.C_Str()))
        return node;
    const aiNode* answer = nullptr;
    for (unsigned i = 0; i < node->mNumChildren; ++i) {
        const aiNode* child = recordsSkeletonRoot(node->mChildren[i], names);
        if (!child)
            continue;
        // A second child with an answer makes this node the lowest one that holds both.
        if (answer)
            return node;
        answer = child;
    }
    return answer;
}

} // namespace

void CVx3DModelScene::buildNodeRecords(const aiNode* node, SVx3DModelNode* parent)
{
    // A node that is already recorded is skipped, which also ends the recursion if the tree loops
    // back on itself.
    if (!node || m_nodes.count(node))
        return;
    auto record = std::make_unique<SVx3DModelNode>();
    record->name = recordsName(node->mName);
    record->node = node;
    record->parent = parent;
    record->bindTransform = recordsMatrix(node->mTransformation);
    // The separate parts are the values handed to the key evaluation; an identity matrix leaves
    // them at the record's defaults. The full matrix above is used where no channel applies.
    if (!node->mTransformation.IsIdentity()) {
        aiVector3D scale;
        aiQuaternion rotation;
        aiVector3D position;
        node->mTransformation.Decompose(scale, rotation, position);
        record->bindScale = { scale.x, scale.y, scale.z };
        record->bindRotation = { rotation.w, rotation.x, rotation.y, rotation.z };
        record->bindPosition = { position.x, position.y, position.z };
    }
    // The pointer stays valid after the move, since only ownership passes to the map.
    SVx3DModelNode* self = record.get();
    m_nodes.emplace(node, std::move(record));
    // Added before the children are visited, which gives the parents-first order poseNodes needs.
    m_nodeOrder.push_back(self);
    for (unsigned i = 0; node->mMeshes && i < node->mNumMeshes; ++i) {
        if (SVx3DModelMesh* mesh = addMeshRecord(node->mMeshes[i], self))
            self->meshes.push_back(mesh);
    }
    for (unsigned i = 0; node->mChildren && i < node->mNumChildren; ++i)
        buildNodeRecords(node->mChildren[i], self);
}

// The mesh's record, made by the first node that shows the mesh; null for a mesh that is not drawn.
SVx3DModelMesh* CVx3DModelScene::addMeshRecord(unsigned meshIndex, SVx3DModelNode* owner)
{
    if (meshIndex >= m_scene->mNumMeshes || !m_scene->mMeshes[meshIndex])
        return nullptr;
    const aiMesh* mesh = m_scene->mMeshes[meshIndex];
    const auto known = m_meshes.find(mesh);
    // A mesh shown by several nodes has one record, and its owner stays the first node that showed
    // it.
    if (known != m_meshes.end())
        return known->second.get();
    if (!mesh->HasFaces())
        return nullptr;
    if (!mesh->HasNormals()) {
        CVxMessageLogger().warning("Drop mesh without normals!");
        return nullptr;
    }
    auto record = std::make_unique<SVx3DModelMesh>();
    record->mesh = mesh;
    record->ownerNode = owner;
    const aiAABB& box = mesh->mAABB;
    const float values[6] = { box.mMin.x, box.mMax.x, box.mMin.y, box.mMax.y, box.mMin.z, box.mMax.z };
    std::copy(values, values + 6, record->boundingBox);
    // A box of zeros only counts as missing; Assimp leaves it that way when no bounding boxes were
    // generated.
    record->hasBoundingBox = std::any_of(values, values + 6, [](float v) { return v != 0; });
    for (unsigned i = 0; mesh->mAnimMeshes && i < mesh->mNumAnimMeshes; ++i) {
        CVxByteArray name;
        if (mesh->mAnimMeshes[i] && Vx3DAcceptedMorphTargetName(*mesh->mAnimMeshes[i], &name))
            record->morphTargets.emplace(name, mesh->mAnimMeshes[i]);
    }
    m_hasMorphTargets = m_hasMorphTargets || !record->morphTargets.empty();
    // Keeps the order in which the meshes were first met, which decides the match in
    // addMorphChannel.
    m_meshOrder.push_back(mesh);
    return m_meshes.emplace(mesh, std::move(record)).first->second.get();
}

// Links the mesh to its bones' nodes by name and prepares the vertex weights. Bones without
// weights or without a node are left out, so a position in record->bones can differ from the one
// in mesh->mBones.
void CVx3DModelScene::buildBoneRecords(SVx3DModelMesh* record)
{
    const aiMesh* mesh = record->mesh;
    for (unsigned i = 0; mesh->mBones && i < mesh->mNumBones; ++i) {
        const aiBone* bone = mesh->mBones[i];
        if (!bone)
            continue;
        if (bone->mNumWeights == 0 || !bone->mWeights) {
            CVxMessageLogger().warning("Found a bone without weights!");
            continue;
        }
        const aiNode* node = m_scene->mRootNode->FindNode(bone->mName);
        if (!node) {
            CVxMessageLogger().error("Failed to find aiNode for bone %s", bone->mName.C_Str());
            continue;
        }
        SVx3DModelNode* nodeRecord = recordOf(node);
        if (!nodeRecord)
            continue;
        auto boneRecord = std::make_unique<SVx3DModelBone>();
        boneRecord->bone = bone;
        boneRecord->node = nodeRecord;
        boneRecord->offsetMatrix = recordsMatrix(bone->mOffsetMatrix);
        // Reads the name through the node, so the node has to be set by now.
        readLandmark(boneRecord.get());
        nodeRecord->bones.push_back(boneRecord.get());
        record->bones.push_back(std::move(boneRecord));
    }
    // Without a usable bone there is no skin data, and collectDrawItems treats the mesh as rigid.
    if (record->bones.empty())
        return;
    std::unordered_set<std::string> names;
    for (const auto& bone : record->bones)
        names.insert(bone->node->node->mName.C_Str());
    record->skeletonRoot = recordOf(recordsSkeletonRoot(m_scene->mRootNode, names));
    buildSkinData(record);
}

// Sets the landmark kind only when the rest of the name is a number. The lengths passed along must
// equal those of the prefixes.
void CVx3DModelScene::readLandmark(SVx3DModelBone* bone) const
{
    const CVxString& name = bone->node->name;
    if (!(m_importFlags & LandmarkBones) || name.isEmpty())
        return;
    if (recordsLandmarkIndex(name, "point_", 6, &bone->landmarkIndex))
        bone->landmarkKind = SVx3DModelBone::Point;
    else if (recordsLandmarkIndex(name, "cheekpoint_", 11, &bone->landmarkIndex))
        bone->landmarkKind = SVx3DModelBone::CheekPoint;
    else if (recordsLandmarkIndex(name, "extrapoint_", 11, &bone->landmarkIndex))
        bone->landmarkKind = SVx3DModelBone::ExtraPoint;
}

// Collects at most eight bones per vertex and scales their weights to a sum of 1. A weight of 0
// marks a free slot, so the used slots always lie together at the front.
void CVx3DModelScene::buildSkinData(SVx3DModelMesh* record)
{
    const aiMesh* mesh = record->mesh;
    record->skinData.assign(mesh->mNumVertices, SVx3DModelSkinVertex {});
    for (size_t b = 0; b < record->bones.size(); ++b) {
        const aiBone* bone = record->bones[b]->bone;
        for (unsigned w = 0; w < bone->mNumWeights; ++w) {
            const aiVertexWeight& weight = bone->mWeights[w];
            // Vertex indices outside the mesh are ignored, as they would write past the array.
            if (weight.mVertexId >= record->skinData.size())
                continue;
            SVx3DModelSkinVertex& vertex = record->skinData[weight.mVertexId];
            float* slot = std::find(vertex.weights, vertex.weights + 8, 0.0f);
            // All eight slots are taken, so further bones are dropped in the order they come,
            // whatever their weight.
            if (slot == vertex.weights + 8)
                continue;
            // The index refers to record->bones, the list whose skinning matrices are computed for
            // drawing.
            vertex.bones[slot - vertex.weights] = std::uint16_t(b);
            *slot = weight.mWeight;
        }
    }
    for (SVx3DModelSkinVertex& vertex : record->skinData) {
        const int used = int(std::find(vertex.weights, vertex.weights + 8, 0.0f) - vertex.weights);
        float sum = 0;
        for (int i = 0; i < used; ++i)
            sum += vertex.weights[i];
        // A sum of 1 needs no change, and a sum of 0 cannot be divided by. Otherwise weights of
        // 0.5 and 0.3 become 0.625 and 0.375.
        if (sum == 1.0f || sum == 0.0f)
            continue;
        for (int i = 0; i < used; ++i)
            vertex.weights[i] /= sum;
    }
}

void CVx3DModelScene::buildAnimationRecords()
{
    for (unsigned a = 0; m_scene->mAnimations && a < m_scene->mNumAnimations; ++a) {
        const aiAnimation* animation = m_scene->mAnimations[a];
        if (!animation)
            continue;
        auto record = std::make_unique<SVx3DModelAnimation>();
        record->name = recordsName(animation->mName);
        record->animation = animation;
        // At 25 ticks per second a tick lasts 40 ms. A rate of practically zero keeps the record's
        // default and avoids the division.
        if (std::fabs(animation->mTicksPerSecond) > 1e-12)
            record->millisecondsPerTick = 1000 / animation->mTicksPerSecond;
        const auto mode = m_wrapModes.find(record->name);
        if (mode != m_wrapModes.end())
            record->wrapMode = mode->second;
        // Channels keep this pointer; it survives growth of the vector because the vector holds
        // owning pointers, not the records themselves.
        const SVx3DModelAnimation* self = record.get();
        m_animations.push_back(std::move(record));
        for (unsigned c = 0; animation->mChannels && c < animation->mNumChannels; ++c) {
            const aiNodeAnim* channel = animation->mChannels[c];
            SVx3DModelNode* node = channel ? recordOf(m_scene->mRootNode->FindNode(channel->mNodeName)) : nullptr;
            // Stored on the node with its animation, so posing a node only looks through its own
            // channels.
            if (node)
                node->channels.emplace_back(channel, self);
        }
        for (unsigned c = 0; animation->mMorphMeshChannels && c < animation->mNumMorphMeshChannels; ++c) {
            if (animation->mMorphMeshChannels[c])
                addMorphChannel(animation->mMorphMeshChannels[c], self);
        }
    }
}

// Attaches a morph channel to the first mesh whose name begins the channel's name, so a channel
// face*0 goes to a mesh named face. Channels without a matching mesh, or whose mesh has no
// targets, are ignored.
void CVx3DModelScene::addMorphChannel(const aiMeshMorphAnim* channel, const SVx3DModelAnimation* animation)
{
    const std::string channelName = channel->mName.C_Str();
    SVx3DModelMesh* mesh = nullptr;
    for (const aiMesh* candidate : m_meshOrder) {
        if (channelName.rfind(candidate->mName.C_Str(), 0) == 0) {
            mesh = m_meshes[candidate].get();
            break;
        }
    }
    if (!mesh || mesh->mesh->mNumAnimMeshes == 0)
        return;
    const unsigned targets = mesh->mesh->mNumAnimMeshes;
    auto record = std::make_unique<SVx3DModelMorphChannel>();
    record->name = recordsName(channel->mName);
    for (unsigned k = 0; channel->mKeys && k < channel->mNumKeys; ++k) {
        const aiMeshMorphKey& key = channel->mKeys[k];
        SVx3DModelMorphKey morphKey;
        morphKey.time = key.mTime;
        // Each key starts from the weights of the one before, so targets it does not mention keep
        // their value. If the first key sets target 0 to 0.7 and the second only target 1 to 0.4,
        // the second holds 0.7 and 0.4. All keys thus have one weight per target, as
        // evaluateMorphWeights requires for blending.
        morphKey.weights = record->keys.empty() ? std::vector<double>(targets, 0.0) : record->keys.back().weights;
        for (unsigned v = 0; key.mValues && key.mWeights && v < key.mNumValuesAndWeights; ++v) {
            // An index beyond the mesh's targets would write outside the weights, so that entry
            // alone is skipped and the rest of the key still counts.
            if (key.mValues[v] >= targets) {
                CVxMessageLogger().warning("Invalid morphing mesh index: %u", key.mValues[v]);
                continue;
            }
            morphKey.weights[key.mValues[v]] = key.mWeights[v];
        }
        record->keys.push_back(std::move(morphKey));
    }
    // The mesh lists the channel with its animation, while the converted keys are stored
    // separately under the channel pointer.
    mesh->morphChannels.emplace_back(channel, animation);
    m_morphChannels.emplace(channel, std::move(record));
}
