/*
 * Simulates springy bone chains in world space and feeds the result back into the node transforms.
 * initPhysics turns each physics record into a chain of joints, stepPhysics moves the joints in
 * fixed time steps through integrateChain and constrainChain, and writeBackChain then turns and
 * shifts the nodes to match. The nodes' local and world transforms must hold the current pose
 * before initPhysics or stepPhysics runs. Joint positions live in the SVx3DModelPhysicsState and
 * carry over between calls. Joints are stored parents first, and the later passes depend on that
 * order.
 */
#include "CVx3DModelScene.h"

#include "SVx3DModelPhysicsState.h"

#include <assimp/scene.h>

#include <algorithm>

namespace {

constexpr double physicsStep = 1000.0 / 60.0; // milliseconds

// constData is column-major, so the fourth column, the translation, sits at indices 12 to 14.
CVxVector3D physicsTranslation(const CVxMatrix4x4& m)
{
    const float* v = m.constData();
    return { v[12], v[13], v[14] };
}

// The constructor takes its values row by row while v is column-major, hence the strides of four.
// All but the translation is kept, the bottom row included.
CVxMatrix4x4 physicsWithTranslation(const CVxMatrix4x4& m, const CVxVector3D& t)
{
    const float* v = m.constData();
    return CVxMatrix4x4(v[0], v[4], v[8], t.x, v[1], v[5], v[9], t.y, v[2], v[6], v[10], t.z, v[3], v[7], v[11], v[15]);
}

// Works through the normal matrix, so translation has no effect, but scale in m can change the
// length of the result. Callers therefore set the length again or use the direction alone.
CVxVector3D physicsRotate(const CVxMatrix4x4& m, const CVxVector3D& v)
{
    const CVxMatrix3x3 normal = m.normalMatrix();
    const float* n = normal.values;
    return { n[0] * v.x + n[3] * v.y + n[6] * v.z, n[1] * v.x + n[4] * v.y + n[7] * v.z,
        n[2] * v.x + n[5] * v.y + n[8] * v.z };
}

CVxVector3D physicsScaled(const CVxVector3D& v, float factor)
{
    return { v.x * factor, v.y * factor, v.z * factor };
}

CVxVector3D physicsSum(const CVxVector3D& a, const CVxVector3D& b)
{
    return { a.x + b.x, a.y + b.y, a.z + b.z };
}

// The direction of v at the given length.
CVxVector3D physicsDirectionAtLength(const CVxVector3D& v, float length)
{
    return physicsScaled(v.normalized(), length);
}

// The curve scales the value by the joint's relative position on the chain, and the result is
// limited to 0..1: a value of 0.8 with a curve value of 0.5 gives 0.4, and a plain 1.5 gives 1.
float physicsParameter(float value, const CVx3DBezierCurvePtr& curve, float position, bool alongChain)
{
    if (alongChain && curve)
        value *= float(VxBezierCurveValue(curve.get(), position));
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

// Appends to state->chains without clearing it, so the caller must pass a state that has no
// chains.
void CVx3DModelScene::initPhysics(double time, SVx3DModelPhysicsState* state)
{
    m_physicsState = state;
    state->lastTime = time;
    state->accumulatedTime = 0;
    for (const auto& record : m_bonePhysics) {
        SVx3DModelSpringChain chain;
        chain.record = record.get();
        // Gravity is kept in the root's own frame, so integrateChain can later tell how far the
        // root has turned away from its starting orientation.
        const CVxVector3D rest = physicsRotate(record->root->worldTransform.inverted(), record->gravity);
        chain.restGravity = physicsDirectionAtLength(rest, record->gravity.length());
        chain.referencePosition = physicsTranslation(record->reference->worldTransform);
        // Pre-order through the root's subtree; a malformed tree cannot make more joints than nodes.
        std::vector<std::pair<const aiNode*, int>> pending { { record->root->node, -1 } };
        while (!pending.empty() && chain.joints.size() < m_nodes.size()) {
            const auto [node, parent] = pending.back();
            pending.pop_back();
            SVx3DModelSpringJoint joint;
            joint.node = recordOf(node);
            joint.parent = parent;
            joint.current = physicsTranslation(joint.node->worldTransform);
            // Equal current and previous positions mean that a joint starts without velocity.
            joint.previous = joint.current;
            if (parent >= 0) {
                const SVx3DModelSpringJoint& up = chain.joints[size_t(parent)];
                // Distance from the root along the bones, summed parent by parent; the parent's
                // value is final because it was stored earlier.
                joint.chainLength = up.chainLength + (joint.current - up.current).length();
            }
            chain.maximumLength = std::max(chain.maximumLength, joint.chainLength);
            const int index = int(chain.joints.size());
            chain.joints.push_back(joint);
            // Children are pushed last to first, so the stack hands them back in their original
            // order.
            for (unsigned i = node->mNumChildren; node->mChildren && i-- > 0;) {
                if (recordOf(node->mChildren[i]))
                    pending.emplace_back(node->mChildren[i], index);
            }
        }
        // When all joints coincide there is no length to divide by; the curves are then left out
        // and the plain values apply.
        const bool alongChain = chain.maximumLength > 0;
        for (SVx3DModelSpringJoint& joint : chain.joints) {
            // Runs from 0 at the root to 1 at the farthest joint: lengths 0, 2 and 5 give 0, 0.4
            // and 1. A shorter branch ends below 1.
            const float position = alongChain ? joint.chainLength / chain.maximumLength : 0;
            joint.damping = physicsParameter(record->damping, record->dampingCurve, position, alongChain);
            joint.elasticity = physicsParameter(record->elasticity, record->elasticityCurve, position, alongChain);
            joint.stiffness = physicsParameter(record->stiffness, record->stiffnessCurve, position, alongChain);
            joint.inert = physicsParameter(record->inert, record->inertCurve, position, alongChain);
        }
        state->chains.push_back(std::move(chain));
    }
}

// Consumes the elapsed time in whole steps and keeps the remainder for the next call. Needs chains
// made by initPhysics.
void CVx3DModelScene::stepPhysics(double time)
{
    SVx3DModelPhysicsState* state = m_physicsState;
    state->accumulatedTime += time - state->lastTime;
    state->lastTime = time;
    if (state->accumulatedTime < physicsStep)
        return;
    for (SVx3DModelSpringChain& chain : state->chains) {
        // The length of the first column is the reference node's scale along x; it scales the pull
        // to the size of the model.
        const float* v = chain.record->reference->worldTransform.constData();
        chain.referenceScale = CVxVector3D { v[0], v[1], v[2] }.length();
    }
    while (state->accumulatedTime >= physicsStep) {
        // The part of the remaining reference movement that belongs to this step. With 40 ms
        // banked, the first step takes 16.67/40 = 0.42 of the way and the second 16.67/23.33 =
        // 0.71 of what is left, which spreads the movement evenly over time.
        const double share = physicsStep / state->accumulatedTime;
        state->accumulatedTime -= physicsStep;
        // The last step uses 1, so the chain's root ends exactly on its posed position whatever
        // time is left over.
        const float factor = state->accumulatedTime < physicsStep ? 1.0f : float(share);
        for (SVx3DModelSpringChain& chain : state->chains) {
            const CVxVector3D reference = physicsTranslation(chain.record->reference->worldTransform);
            const CVxVector3D move = physicsScaled(reference - chain.referencePosition, float(share));
            chain.referencePosition = physicsSum(chain.referencePosition, move);
            integrateChain(chain, move, factor);
            constrainChain(chain);
        }
    }
    // Done once after all steps, because constrainChain measures against the posed transforms that
    // this changes.
    for (SVx3DModelSpringChain& chain : state->chains)
        writeBackChain(chain);
}

void CVx3DModelScene::integrateChain(SVx3DModelSpringChain& chain, const CVxVector3D& referenceMove, float factor) const
{
    const SVx3DModelBonePhysics& record = *chain.record;
    const CVxVector3D gravity = physicsDirectionAtLength(
        physicsRotate(record.root->worldTransform, chain.restGravity), chain.restGravity.length());
    // The part of gravity the rest pose already accounts for is taken out. With a unit
    // gravityDirection, gravity of length 10 and a root turned by 60 degrees, along is 5 and half
    // the gravity still pulls; in the starting orientation only the force remains. The lower limit
    // of 0 keeps an overturned root from getting more than full gravity.
    const float along = std::max(0.0f, CVxVector3D::dotProduct(gravity, record.gravityDirection));
    const CVxVector3D pull = physicsScaled(
        physicsSum(record.gravity - physicsScaled(record.gravityDirection, along), record.force), chain.referenceScale);
    for (SVx3DModelSpringJoint& joint : chain.joints) {
        const CVxVector3D current = joint.current;
        if (joint.parent < 0) {
            // The root follows its node and is not simulated.
            joint.previous = current;
            joint.current
                = physicsSum(current, physicsScaled(physicsTranslation(joint.node->worldTransform) - current, factor));
            continue;
        }
        const CVxVector3D follow = physicsScaled(referenceMove, joint.inert);
        // Verlet integration: velocity is the last step's movement less damping, so a movement of
        // 5 with damping 0.2 carries on as 4.
        const CVxVector3D velocity = physicsScaled(current - joint.previous, 1 - joint.damping);
        joint.current = physicsSum(physicsSum(physicsSum(current, velocity), pull), follow);
        // Moving the previous position by follow as well keeps that shift from counting as
        // velocity in the next step.
        joint.previous = physicsSum(current, follow);
    }
}

void CVx3DModelScene::constrainChain(SVx3DModelSpringChain& chain) const
{
    // Parents come first, so each joint is corrected against a parent position that is already
    // final for this step.
    for (SVx3DModelSpringJoint& joint : chain.joints) {
        if (joint.parent < 0)
            continue;
        const SVx3DModelSpringJoint& parent = chain.joints[size_t(joint.parent)];
        const float rest
            = (physicsTranslation(parent.node->worldTransform) - physicsTranslation(joint.node->worldTransform))
                  .length();
        if (joint.elasticity > 0 || joint.stiffness > 0) {
            // The parent's posed orientation placed at its simulated position; mapping the local
            // offset through it gives the spot the joint would have on a rigid bone.
            const CVxMatrix4x4 frame = physicsWithTranslation(parent.node->worldTransform, parent.current);
            const CVxVector3D target = frame.map(physicsTranslation(joint.node->localTransform));
            joint.current = physicsSum(joint.current, physicsScaled(target - joint.current, joint.elasticity));
            if (joint.stiffness > 0) {
                const CVxVector3D v = target - joint.current;
                const float t = v.length();
                // Stiffness limits the distance to the target to 2 * u. With rest 10 and stiffness
                // 0.75 the limit is 5, so a joint 8 away is pulled in by 3. At stiffness 1 the
                // limit is 0 and the joint lands on the target.
                const float u = (1 - joint.stiffness) * rest;
                if (t > 2 * u)
                    joint.current = physicsSum(joint.current, physicsScaled(v, (t - 2 * u) / t));
            }
        }
        const CVxVector3D v = parent.current - joint.current;
        const float h = v.length();
        // Restores the bone length: at distance 12 and rest 10 the joint moves 2 towards its
        // parent. At distance 0 there is no direction to move along.
        if (h > 0)
            joint.current = physicsSum(joint.current, physicsScaled(v, (h - rest) / h));
    }
}

void CVx3DModelScene::writeBackChain(SVx3DModelSpringChain& chain) const
{
    if (chain.joints.size() < 2)
        return;
    chain.joints.front().inverseWorld = chain.joints.front().node->worldTransform.inverted();
    for (SVx3DModelSpringJoint& joint : chain.joints) {
        if (joint.parent < 0)
            continue;
        SVx3DModelSpringJoint& parent = chain.joints[size_t(joint.parent)];
        SVx3DModelNode& parentNode = *parent.node;
        SVx3DModelNode& node = *joint.node;
        // Only a parent with a single child is turned, since one rotation cannot aim at several
        // children.
        if (parentNode.node->mNumChildren == 1) {
            const CVxVector3D origin = physicsTranslation(parentNode.worldTransform);
            const CVxVector3D from = physicsRotate(parentNode.worldTransform, physicsTranslation(node.localTransform));
            const CVxQuaternion turn = CVxQuaternion::rotationTo(from, joint.current - origin);
            CVxMatrix4x4 world;
            world.translate(origin);
            world.rotate(turn);
            // The turn is applied in world space about the parent's own origin, so the parent
            // stays in place.
            parentNode.worldTransform = world * physicsWithTranslation(parentNode.worldTransform, {});
            parent.inverseWorld = parentNode.worldTransform.inverted();
            // The space above the parent is taken from the chain's cached inverse, from a node
            // outside the chain, or from the model matrix when there is no such node.
            const CVxMatrix4x4 toLocal = parent.parent >= 0 ? chain.joints[size_t(parent.parent)].inverseWorld
                : parentNode.parent                         ? parentNode.parent->worldTransform.inverted()
                                                            : m_modelMatrix.inverted();
            parentNode.localTransform = toLocal * parentNode.worldTransform;
        }
        const CVxMatrix4x4 above = node.parent ? node.parent->worldTransform : m_modelMatrix;
        // Where the child sits after its parent was turned; the difference to the simulated
        // position is made up by a shift.
        const CVxVector3D placed = physicsTranslation(above * node.localTransform);
        const CVxMatrix4x4 frame = node.parent ? node.parent->worldTransform : CVxMatrix4x4();
        const CVxMatrix4x4 moved
            = physicsWithTranslation(frame, physicsSum(physicsTranslation(frame), joint.current - placed));
        node.localTransform = parent.inverseWorld * moved * node.localTransform;
        node.worldTransform = above * node.localTransform;
        // A leaf has no children to read its inverse, so it is not computed.
        if (node.node->mNumChildren > 0)
            joint.inverseWorld = node.worldTransform.inverted();
    }
    // Parents first again, so each product uses a global transform that already contains the
    // changes above it.
    for (const SVx3DModelSpringJoint& joint : chain.joints) {
        if (joint.node->parent)
            joint.node->globalTransform = joint.node->parent->globalTransform * joint.node->localTransform;
    }
}
