/*
 * Turns the effect's shape, colour and face values into the bone operations and tints of the 3D
 * scene. The bone operations live in one map keyed by bone name, so operations from several
 * parameters that meet on a bone are composed into a single entry. That map is built first; eye
 * closing then fades entries already in it, and the head pose writes the neck entry. Values within
 * a small threshold of zero count as unset and are skipped.
 */
#include "VxCustomAvatarBoneOperations_p.h"

#include "IVxEffectSettings.h"
#include "VxFaceGeometry.h"

#include <array>
#include <cmath>

namespace {

constexpr float kNoValue = 1e-5f;
constexpr float kNeckShare = 0.9f;

// Returns a reference to a static string, also for a bad index, so the result stays valid after
// the call.
template <std::size_t N> const CVxString& nameAt(const std::array<CVxString, N>& names, std::int32_t index)
{
    static const CVxString none;
    return index >= 0 && std::size_t(index) < N ? names[std::size_t(index)] : none;
}

void addOperation(CVxStoryboard3DBoneOpInfo::Operations* operations, const SVxStoryboard3DBoneOp& operation)
{
    // The first operation on a bone is stored as it is; later ones are composed onto it, so the
    // order of calls decides the order of turns.
    const auto [held, added] = operations->emplace(operation.boneName, operation);
    if (!added)
        VxComposeBoneOperation(&held->second, operation);
}

CVxVector3D times(const CVxVector3D& v, float factor)
{
    return { v.x * factor, v.y * factor, v.z * factor };
}

SVxStoryboard3DBoneOp weighted(SVxStoryboard3DBoneOp operation, float weight)
{
    // Scale fades towards 1, its neutral value, while turn and offset fade towards 0. At weight
    // 0.5 a scale of 1.2 becomes 1.1 and a turn of 10 degrees becomes 5.
    const CVxVector3D& s = operation.scale;
    operation.scale = { (s.x - 1) * weight + 1, (s.y - 1) * weight + 1, (s.z - 1) * weight + 1 };
    operation.rotation = times(operation.rotation, weight);
    operation.translation = times(operation.translation, weight);
    return operation;
}

CVxQuaternion rotationOf(const CVxVector3D& angles)
{
    return CVxQuaternion::fromEulerAngles(angles.x, angles.y, angles.z);
}

// a * b: b turns first.
CVxQuaternion product(const CVxQuaternion& a, const CVxQuaternion& b)
{
    return { a.scalar * b.scalar - a.x * b.x - a.y * b.y - a.z * b.z,
        a.scalar * b.x + a.x * b.scalar + a.y * b.z - a.z * b.y,
        a.scalar * b.y - a.x * b.z + a.y * b.scalar + a.z * b.x,
        a.scalar * b.z + a.x * b.y - a.y * b.x + a.z * b.scalar };
}

// Both ends must match, and case counts: "eye_lid_L" belongs to side "_L", "eye_lid_l" to neither.
bool isEyeBone(const CVxString& name, const char* side)
{
    return name.startsWith(CVxLatin1String("eye_")) && name.endsWith(CVxString(side));
}

void fadeEye(CVxStoryboard3DBoneOpInfo* operations, float closing, const char* side)
{
    if (!(std::fabs(closing) > kNoValue))
        return;
    for (auto& [name, operation] : operations->operations()) {
        if (!isEyeBone(name, side))
            continue;
        // Scale is left alone. With closing 0.25 a turn of 8 degrees becomes 6; with closing 1
        // both turn and offset are 0.
        operation.rotation = times(operation.rotation, 1 - closing);
        operation.translation = times(operation.translation, 1 - closing);
    }
}

// No morphing info and a missing name both read as weight 0, which means an open eye.
float weightOf(const CVxStoryboard3DMorphingInfo* morphing, const char* name)
{
    if (!morphing)
        return 0;
    const auto found = morphing->weights().find(CVxByteArray(name));
    return found == morphing->weights().end() ? 0 : found->second;
}

} // namespace

// The position is the link to the parameters: index 1 is read from 3200. Reordering the names
// would move each slider to another shape.
const CVxString& VxCustomAvatarFloatOperationName(std::int32_t index)
{
    static const std::array<CVxString, 3> names = { CVxString("avatar_nose_bridge_height"),
        CVxString("avatar_nose_tip_size"), CVxString("avatar_lip_thickness") };
    return nameAt(names, index);
}

const CVxString& VxCustomAvatarEnumOperationName(std::int32_t index)
{
    static const std::array<CVxString, 3> names
        = { CVxString("avatar_eye_type"), CVxString("avatar_malar_type"), CVxString("avatar_chin_type") };
    return nameAt(names, index);
}

// The order follows the colour parameters from 2200 on. These are prefixes, and they become the
// keys of the tint map.
const CVxString& VxCustomAvatarColorTargetName(std::int32_t index)
{
    static const std::array<CVxString, 9> names
        = { CVxString("avatar_skin_"), CVxString("avatar_eyeshadow_"), CVxString("avatar_eyeliner_"),
              CVxString("avatar_eyebrow_"), CVxString("avatar_blusher_"), CVxString("avatar_lip_"),
              CVxString("avatar_mustache_"), CVxString("avatar_hair_"), CVxString("avatar_background_") };
    return nameAt(names, index);
}

void VxComposeBoneOperation(SVxStoryboard3DBoneOp* held, const SVxStoryboard3DBoneOp& added)
{
    held->scale = { held->scale.x * added.scale.x, held->scale.y * added.scale.y, held->scale.z * added.scale.z };
    held->translation = { held->translation.x + added.translation.x, held->translation.y + added.translation.y,
        held->translation.z + added.translation.z };
    // Euler angles cannot simply be added when turns are about different axes, so both go through
    // quaternions and back. The held turn is the right-hand factor and thus acts first.
    const CVxQuaternion turn = product(rotationOf(added.rotation), rotationOf(held->rotation));
    turn.getEulerAngles(&held->rotation.x, &held->rotation.y, &held->rotation.z);
}

CVxRefPtr<CVxStoryboard3DBoneOpInfo> VxBuildCustomAvatarBoneOperations(IVxEffectSettings* settings,
    const VxCustomAvatarFloatOperations& floatOperations, const VxCustomAvatarEnumOperations& enumOperations)
{
    CVxRefPtr<CVxStoryboard3DBoneOpInfo> info(new CVxStoryboard3DBoneOpInfo());
    CVxStoryboard3DBoneOpInfo::Operations* operations = &info->operations();
    for (std::int32_t index = 0; index < 3; ++index) {
        const float value = float(settings->GetFloatParam(3100 + 100 * index));
        const auto found = floatOperations.find(VxCustomAvatarFloatOperationName(index));
        // Written as a negated comparison, so a NaN value is skipped as well.
        if (!(std::fabs(value) > kNoValue) || found == floatOperations.end())
            continue;
        // The sign picks the list and the magnitude the weight: -0.5 applies minValue at half
        // strength, 1 applies maxValue in full.
        for (const SVxStoryboard3DBoneOp& operation : value > 0 ? found->second.maxValue : found->second.minValue)
            addOperation(operations, weighted(operation, std::fabs(value)));
    }
    for (std::int32_t index = 0; index < 3; ++index) {
        const std::int32_t type = settings->GetIntParam(3400 + 100 * index);
        const auto found = enumOperations.find(VxCustomAvatarEnumOperationName(index));
        // Zero is a real type here; only negative values, or an index the table lacks, change
        // nothing.
        if (type < 0 || found == enumOperations.end())
            continue;
        const auto chosen = found->second.types.find(type);
        if (chosen == found->second.types.end())
            continue;
        // Chosen types apply at full strength, after the weighted operations, so on a shared bone
        // their turn comes last.
        for (const SVxStoryboard3DBoneOp& operation : chosen->second.subOps)
            addOperation(operations, operation);
    }
    return info;
}

// Works on entries already in the map, so it must run after the shape operations are built; bones
// added later are not faded.
void VxApplyEyeClosing(CVxStoryboard3DBoneOpInfo* operations, const CVxStoryboard3DMorphingInfo* morphing)
{
    fadeEye(operations, weightOf(morphing, "avatar_eye_left_close"), "_L");
    fadeEye(operations, weightOf(morphing, "avatar_eye_right_close"), "_R");
}

void VxApplyHeadPose(CVxStoryboard3DBoneOpInfo* operations, std::int32_t orientation, const CVxMatrix4x4& facePose)
{
    CVxMatrix4x4 upright;
    // Orientation counts quarter turns: 1 gives 90 degrees about z. Multiplying by the inverse
    // takes that turn out of the face pose before the angles are read.
    upright.rotate(90.0f * float(orientation), 0, 0, 1);
    float angles[3];
    VxRotationMatrixToEulerDegrees(angles, upright.inverted() * facePose);
    SVxStoryboard3DBoneOp neck;
    neck.boneName = CVxString("neck");
    neck.rotation = { angles[0] * kNeckShare, angles[1] * kNeckShare, angles[2] * kNeckShare };
    // Assignment, not composition: it replaces whatever the shape operations put on the neck. A
    // face turned 20 degrees gives the neck 18.
    operations->operations()[neck.boneName] = neck;
}

CVxRefPtr<CVxStoryboard3DTextureInfo> VxBuildCustomAvatarTints(IVxEffectSettings* settings, float backgroundColor[4])
{
    CVxRefPtr<CVxStoryboard3DTextureInfo> info(new CVxStoryboard3DTextureInfo());
    info->setMode(CVxStoryboard3DTextureInfo::AddColourOffset);
    // Cleared up front because the loop skips a colour without alpha, and the caller's array would
    // otherwise keep old values.
    for (int i = 0; i < 4; ++i)
        backgroundColor[i] = 0;
    for (std::int32_t index = 0; index < 9; ++index) {
        float rgba[4];
        settings->GetColorParam(2200 + 100 * index, rgba);
        const CVxString& prefix = VxCustomAvatarColorTargetName(index);
        if (!(std::fabs(rgba[3]) > kNoValue) || prefix.isEmpty())
            continue;
        // Red 1, green 0.5, blue 0 at alpha 0.5 becomes 0.5, 0.25, 0 with alpha still 0.5.
        const SVxColor premultiplied { rgba[0] * rgba[3], rgba[1] * rgba[3], rgba[2] * rgba[3], rgba[3] };
        info->colours()[prefix] = premultiplied;
        // Index 8 is the background: it stays in the tint map and is also handed back as the fill
        // colour.
        if (index == 8) {
            backgroundColor[0] = premultiplied.red;
            backgroundColor[1] = premultiplied.green;
            backgroundColor[2] = premultiplied.blue;
            backgroundColor[3] = premultiplied.alpha;
        }
    }
    return info;
}
