/*
 * Computes the pose of the model for one moment and hands out its meshes for drawing. update
 * stores the caller's inputs in members, selects the animations, and then runs poseNodes, the
 * optional physics and collectDrawItems in that order, each working on the transforms the one
 * before it left. A node's local transform comes from tracked landmarks or from animation channels
 * with bone operations on top, and falls back to the bind transform. The per-node helpers read the
 * members set by update, so they give meaningful results only after those are filled in.
 */
#include "CVx3DModelScene.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboard3DBoneOpInfo.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "CVxStringList.h"
#include "SVx3DModelPhysicsState.h"
#include "Vx3DModelKeys_p.h"

#include <assimp/scene.h>

namespace {

const CVxString poseFbxSeparator("_$AssimpFbx$_");

// Takes a reference of its own for a non-null value before wrapping it; null gives an empty
// wrapper and touches no count.
template <typename T> CVxRefPtr<T> poseHeld(T* value)
{
    if (value)
        value->addRef();
    return CVxRefPtr<T>(value);
}

// translate(T) x rotate(R) x scale(S) in one go: the rotation's columns scaled, T beside them.
CVxMatrix4x4 poseTrs(const aiVector3D& t, const aiQuaternion& r, const aiVector3D& s)
{
    const float w = r.w;
    const float x = r.x;
    const float y = r.y;
    const float z = r.z;
    return CVxMatrix4x4((1.0f - 2.0f * (y * y + z * z)) * s.x, (2.0f * x * y - 2.0f * z * w) * s.y,
        (2.0f * x * z + 2.0f * y * w) * s.z, t.x, (2.0f * x * y + 2.0f * z * w) * s.x,
        (1.0f - 2.0f * (x * x + z * z)) * s.y, (2.0f * y * z - 2.0f * x * w) * s.z, t.y,
        (2.0f * x * z - 2.0f * y * w) * s.x, (2.0f * y * z + 2.0f * x * w) * s.y, (1.0f - 2.0f * (x * x + y * y)) * s.z,
        t.z, 0, 0, 0, 1);
}

aiVector3D poseVector(const CVxVector3D& v)
{
    return { v.x, v.y, v.z };
}

// aiQuaternion takes its scalar part first.
aiQuaternion poseRotation(const CVxQuaternion& q)
{
    return { q.scalar, q.x, q.y, q.z };
}

} // namespace

// Null means that no animation plays and the bind pose shows. An unknown name still animates: it
// logs a warning and gives the first animation, the same as [default]. Among equal names the first
// wins.
const aiAnimation* CVx3DModelScene::findAnimation(const CVxString& name) const
{
    if (m_animations.empty() || name.isEmpty() || name == CVxLatin1String("[none]"))
        return nullptr;
    if (name == CVxLatin1String("[default]"))
        return m_animations.front()->animation;
    for (const auto& animation : m_animations) {
        if (animation->name == name)
            return animation->animation;
    }
    CVxMessageLogger().warning("Invalid animation name: %s", name.toUtf8().constData());
    return m_animations.front()->animation;
}

void CVx3DModelScene::update(void* context, const CVxMatrix4x4& modelMatrix,
    const SVx3DModelAnimationSelection& selection, double layerTime, SVx3DModelPhysicsState* physicsState,
    CVxStoryboard3DMorphingInfo* morphingInfo, CVxStoryboard3DMaterialInfo* materialInfo,
    CVxStoryboard3DBoneOpInfo* boneOperations, LandmarkLookup landmarkLookup, DrawItem drawItem)
{
    // Cleared before the early return, so no callbacks stay set when there is no scene to pose.
    m_landmarkLookup = nullptr;
    m_drawItem = nullptr;
    if (!m_scene || !m_scene->mRootNode)
        return;
    m_evaluationContext = context;
    m_modelMatrix = modelMatrix;
    m_physicsState = physicsState;
    m_morphingInfo = poseHeld(morphingInfo);
    m_materialInfo = poseHeld(materialInfo);
    m_boneOperations = poseHeld(boneOperations);
    m_currentAnimation = nullptr;
    m_previousAnimation = nullptr;
    // A negative time means that a transition from the previous animation is still under way; see
    // animatedTransform.
    m_currentTime = selection.time;
    m_transitionStart = selection.transitionStart;
    m_lastStart = selection.lastStart;
    m_lastStop = selection.lastStop;
    if (!m_animations.empty()) {
        m_currentAnimation = findAnimation(selection.name);
        if (!m_currentAnimation)
            m_currentTime = 0;
        // An empty name leaves the previous animation null, and then there is nothing to blend
        // from.
        if (!selection.previousName.isEmpty())
            m_previousAnimation = findAnimation(selection.previousName);
    }
    m_landmarkLookup = landmarkLookup;
    m_drawItem = drawItem;
    poseNodes();
    if (physicsState && !m_bonePhysics.empty())
        updatePhysics(layerTime, physicsState);
    collectDrawItems();
    // The callbacks and the morphing info are held only while this call runs; the material info
    // and bone operations stay until the next call replaces them.
    m_landmarkLookup = nullptr;
    m_drawItem = nullptr;
    m_morphingInfo.reset();
}

// Starts, restarts or advances the simulation. A time that does not move forward, or that jumps by
// more than 1000 ms, restarts it from the current pose: with lastTime 2000, times 2000 and 3001
// restart and 3000 steps. The upper limit also bounds the work in stepPhysics to about 60 steps.
void CVx3DModelScene::updatePhysics(double layerTime, SVx3DModelPhysicsState* state)
{
    if (state->chains.empty()) {
        initPhysics(layerTime, state);
        return;
    }
    if (layerTime <= state->lastTime || layerTime > state->lastTime + 1000) {
        // initPhysics appends its chains, so the old ones have to go first.
        state->chains.clear();
        state->accumulatedTime = 0;
        state->lastTime = 0;
        initPhysics(layerTime, state);
        return;
    }
    stepPhysics(layerTime);
}

void CVx3DModelScene::poseNodes()
{
    const bool landmarks = m_importFlags & LandmarkBones;
    // m_nodeOrder lists parents before children, so the parent's global transform is ready when a
    // child needs it.
    for (SVx3DModelNode* record : m_nodeOrder) {
        CVxMatrix4x4 local = landmarks ? landmarkTransform(*record) : animatedTransform(*record);
        // Multiplied on the right, the operation acts in the node's own space, before its animated
        // transform. Landmark models take no bone operations.
        if (!landmarks && m_boneOperations)
            local = local * boneOperationTransform(*record);
        record->globalTransform = record->parent ? record->parent->globalTransform * local : local;
        // Only the physics code reads these two, so they are left stale without a physics state.
        if (m_physicsState) {
            record->localTransform = local;
            record->worldTransform = m_modelMatrix * record->globalTransform;
        }
    }
}

// Moves the node from its bind position to the tracked landmark: with a bind x of 2 and a landmark
// x of 5, the move is 3. Bind rotation and scale are kept because the move is applied on the left.
CVxMatrix4x4 CVx3DModelScene::landmarkTransform(const SVx3DModelNode& record) const
{
    CVxMatrix4x4 move;
    bool found = false;
    for (auto bone = record.bones.rbegin(); m_landmarkLookup && bone != record.bones.rend(); ++bone) {
        if ((*bone)->landmarkKind < 0 || (*bone)->landmarkIndex < 0)
            continue;
        const CVxVector3D* position
            = m_landmarkLookup(m_evaluationContext, (*bone)->landmarkKind, (*bone)->landmarkIndex);
        // A landmark the lookup cannot supply is skipped; if none is found the node keeps its bind
        // transform.
        if (!position)
            continue;
        move.translate(*position - (*bone)->node->bindPosition);
        found = true;
    }
    return found ? move * record.bindTransform : record.bindTransform;
}

// Combines the node's channels of the current animation, each later one multiplied on the left. A
// node without such a channel keeps its bind transform.
CVxMatrix4x4 CVx3DModelScene::animatedTransform(const SVx3DModelNode& record) const
{
    if (!m_currentAnimation)
        return record.bindTransform;
    CVxMatrix4x4 local;
    bool any = false;
    for (const auto& [channel, animation] : record.channels) {
        if (animation->animation != m_currentAnimation)
            continue;
        // Channel keys are timed in ticks, so the time in milliseconds is divided by the length of
        // one tick.
        const CVxMatrix4x4 m = m_currentTime < 0 && m_previousAnimation
            ? blendTransition(record, channel, *animation)
            : channelTransform(channel, *animation, record, m_currentTime / animation->millisecondsPerTick);
        local = any ? m * local : m;
        any = true;
    }
    return any ? local : record.bindTransform;
}

CVxMatrix4x4 CVx3DModelScene::channelTransform(
    const aiNodeAnim* channel, const SVx3DModelAnimation& animation, const SVx3DModelNode& record, double ticks) const
{
    ticks = Vx3DWrapTicks(ticks, animation);
    const aiVector3D scale = Vx3DEvaluateVectorKeys(
        channel->mScalingKeys, channel->mNumScalingKeys, ticks, poseVector(record.bindScale), animation);
    const aiQuaternion rotation = Vx3DEvaluateRotationKeys(
        channel->mRotationKeys, channel->mNumRotationKeys, ticks, poseRotation(record.bindRotation), animation);
    const aiVector3D position = Vx3DEvaluateVectorKeys(
        channel->mPositionKeys, channel->mNumPositionKeys, ticks, poseVector(record.bindPosition), animation);
    return poseTrs(position, rotation, scale);
}

// Blends from the pose in which the previous animation stopped to the first pose of the current
// one. Scale, rotation and position are blended separately and combined afterwards, because
// blending finished matrices would distort the rotation.
CVxMatrix4x4 CVx3DModelScene::blendTransition(
    const SVx3DModelNode& record, const aiNodeAnim* current, const SVx3DModelAnimation& currentAnimation) const
{
    auto evaluate = [&record](const aiNodeAnim* channel, const SVx3DModelAnimation& animation, double time,
                        aiVector3D* scale, aiQuaternion* rotation, aiVector3D* position) {
        const double ticks = Vx3DWrapTicks(time, animation);
        *scale = Vx3DEvaluateVectorKeys(
            channel->mScalingKeys, channel->mNumScalingKeys, ticks, poseVector(record.bindScale), animation);
        *rotation = Vx3DEvaluateRotationKeys(
            channel->mRotationKeys, channel->mNumRotationKeys, ticks, poseRotation(record.bindRotation), animation);
        *position = Vx3DEvaluateVectorKeys(
            channel->mPositionKeys, channel->mNumPositionKeys, ticks, poseVector(record.bindPosition), animation);
    };
    aiVector3D currentScale;
    aiQuaternion currentRotation;
    aiVector3D currentPosition;
    // Time 0, since the current animation does not advance until the transition is over.
    evaluate(current, currentAnimation, 0, &currentScale, &currentRotation, &currentPosition);
    const std::pair<const aiNodeAnim*, const SVx3DModelAnimation*>* previous = nullptr;
    // There is no break, so the last channel of the previous animation is the one used.
    for (const auto& entry : record.channels) {
        if (entry.second->animation == m_previousAnimation)
            previous = &entry;
    }
    aiVector3D previousScale(0, 0, 0);
    aiQuaternion previousRotation(1, 0, 0, 0);
    aiVector3D previousPosition(0, 0, 0);
    // Stays 1 when the previous animation has no channel for this node; the placeholder values
    // above then drop out and the current pose shows in full.
    float factor = 1;
    if (previous) {
        // The time the previous animation had been running when it stopped, in ticks.
        evaluate(previous->first, *previous->second, (m_lastStop - m_lastStart) / previous->second->millisecondsPerTick,
            &previousScale, &previousRotation, &previousPosition);
        // A change at the very moment the previous animation stopped shows the new pose at once.
        const float span = float(m_transitionStart - m_lastStop);
        if (span != 0)
            factor = std::max(0.0f, float(m_transitionStart + m_currentTime - m_lastStop)) / span;
    }
    const aiVector3D scale = previousScale + (currentScale - previousScale) * factor;
    const aiVector3D position = previousPosition + (currentPosition - previousPosition) * factor;
    const CVxQuaternion rotation = CVxQuaternion::nlerp(
        CVxQuaternion { previousRotation.w, previousRotation.x, previousRotation.y, previousRotation.z },
        CVxQuaternion { currentRotation.w, currentRotation.x, currentRotation.y, currentRotation.z }, factor);
    return poseTrs(position, poseRotation(rotation), scale);
}

// Assimp can split an FBX node into helper nodes named after it, with the separator and a role
// appended. The operation is looked up by the part before the separator and shared out over these
// nodes so that each piece applies once. Needs m_boneOperations to be set.
CVxMatrix4x4 CVx3DModelScene::boneOperationTransform(const SVx3DModelNode& record) const
{
    const CVxStringList parts = record.name.split(poseFbxSeparator);
    const auto& operations = m_boneOperations->operations();
    const auto found = operations.find(parts.front());
    if (found == operations.end())
        return CVxMatrix4x4();
    const SVxStoryboard3DBoneOp& operation = found->second;
    const CVxQuaternion rotation
        = CVxQuaternion::fromEulerAngles(operation.rotation.x, operation.rotation.y, operation.rotation.z);
    CVxMatrix4x4 h;
    if (parts.size() == 1) {
        h.translate(operation.translation);
        // If a pivot helper exists, it takes over the rotation, so the turn happens about the
        // pivot; the same goes for scale below. The main node then keeps only what no helper
        // handles.
        if (!findNode(parts.front() + poseFbxSeparator + "RotationPivot"))
            h.rotate(rotation);
        if (!findNode(parts.front() + poseFbxSeparator + "ScalingPivot"))
            h.scale(operation.scale);
        return h;
    }
    // Names with more than one separator get the identity, as do helpers with another role.
    if (parts.size() != 2)
        return h;
    if (parts[1] == CVxLatin1String("RotationPivot"))
        h.rotate(rotation);
    else if (parts[1] == CVxLatin1String("ScalingPivot"))
        h.scale(operation.scale);
    return h;
}

void CVx3DModelScene::collectDrawItems()
{
    for (const SVx3DModelNode* record : m_nodeOrder) {
        for (SVx3DModelMesh* mesh : record->meshes) {
            // Refreshed before the mesh is handed out, as the matrices depend on the pose just
            // computed.
            for (const auto& bone : mesh->bones)
                bone->skinningMatrix = bone->node->globalTransform * bone->offsetMatrix;
            SVx3DModelMeshInstance instance;
            instance.scene = this;
            instance.mesh = mesh;
            // Skinning matrices already include the global transforms of the bones, so a skinned
            // mesh gets no node matrix on top.
            if (mesh->bones.empty())
                instance.worldMatrix = record->globalTransform;
            const unsigned materialIndex = mesh->mesh->mMaterialIndex;
            // An override wins over the model's own material. All overrides share one member that
            // the next mesh may overwrite, so the callback must not keep the pointer. An index
            // outside m_materials leaves the instance's material unset here.
            if (materialOverride(m_materialInfo.get(), std::int32_t(materialIndex), &m_overrideMaterial))
                instance.material = &m_overrideMaterial;
            else if (materialIndex < m_materials.size())
                instance.material = &m_materials[materialIndex];
            if (m_drawItem)
                m_drawItem(m_evaluationContext, instance);
        }
    }
}

// Returns false, with weights untouched, when there is no animation, no key, or two neighbouring
// keys of different size. Otherwise it interpolates per target: 0.2 and 0.6 with factor 0.5 give
// 0.4.
bool CVx3DModelScene::evaluateMorphWeights(const SVx3DModelAnimation* animation,
    const std::vector<SVx3DModelMorphKey>& keys, std::vector<double>* weights) const
{
    if (!animation || keys.empty())
        return false;
    // A single key holds for the whole animation and needs no time lookup.
    if (keys.size() == 1) {
        *weights = keys.front().weights;
        return true;
    }
    const SVx3DKeyBlend blend = Vx3DFindKeyBlend(
        unsigned(keys.size()), [&keys](unsigned i) { return keys[i].time; },
        Vx3DWrapTicks(m_currentTime / animation->millisecondsPerTick, *animation), *animation, true);
    const std::vector<double>& a = keys[blend.first].weights;
    const std::vector<double>& b = keys[blend.second].weights;
    if (a.size() != b.size())
        return false;
    weights->resize(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        (*weights)[i] = a[i] + (b[i] - a[i]) * blend.factor;
    return true;
}
