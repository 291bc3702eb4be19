// The settings of the face-reshaping sub-effects: the named warps, a described warp, and the
// internal and external face meshes. Each builder destroys its copy of the face when it returns.
#include "CVxARScene_p.h"

#include "IVxEffectSettings.h"
#include "VxMatrixParam.h"

#include <algorithm>
#include <cmath>

namespace {

// Length of both id tables and of every slot loop below; the same slot number must mean the same
// member in each of them.
constexpr int kMembers = 22;
// The first slots have room for ten ids each; the last five were added after them.
constexpr int kFirstLateSlot = 17;

// The AR scene's ids of the warps and of the face meshes, in slot order.
constexpr std::array<std::int32_t, kMembers> kWarpIds = { 1600, 1700, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 2600,
    2700, 2800, 2900, 3000, 3100, 3200, 1800, 3230, 3240, 3250, 3260, 3270 };
// The order is by slot and not by number: 16200 sits in slot 16, just as 1800 does among the
// warps. Sorting either table would send values to the wrong parameters.
constexpr std::array<std::int32_t, kMembers> kFaceMeshIds = { 16000, 16100, 16300, 16400, 16500, 16600, 16700, 16800,
    16900, 17000, 17100, 17200, 17300, 17400, 17500, 17600, 16200, 17700, 17800, 17900, 18000, 18100 };

// Maps a slot to a sub-effect parameter id, ten apart for early slots and one apart for late ones.
// With early 140 and late 301, slot 0 gives 140, slot 16 gives 300, slot 17 gives 301 and slot 21
// gives 305.
std::int32_t slotId(int slot, std::int32_t early, std::int32_t late)
{
    return slot < kFirstLateSlot ? early + 10 * slot : late + (slot - kFirstLateSlot);
}

// Gives the id of a warp's string parameter. Ids on a full hundred have it ten further on, so 1600
// gives 1610. The late ids are only ten apart, so 3230 gives 3232; adding ten would hit 3240, the
// next warp.
std::int32_t warpFileId(std::int32_t base)
{
    return base % 100 == 0 ? base + 10 : base + 2;
}

// perspective · lookAt · pose.
CVxMatrix4x4 faceProjection(const SVxARSceneFrameState& state, const SVxARSceneFacePose& pose)
{
    // The cast comes before the division to keep the fraction, and a height of zero falls back to
    // a square aspect.
    const float aspect
        = state.imagePosition.height ? float(state.imagePosition.width) / float(state.imagePosition.height) : 1.0f;
    CVxMatrix4x4 projection;
    projection.perspective(state.fieldOfView, aspect, 0.1f, 100000.0f);
    CVxMatrix4x4 view;
    view.lookAt({ 0, 0, 0 }, { 0, 0, -1 }, { 0, 1, 0 });
    return projection * view * pose.poseMatrix;
}

// Needs the pose record of this face id. Without one neither the matrix nor the vertices are set,
// and the rest of the settings stay as the caller filled them.
void setFaceArrays(IVxEffectSettings* sub, const SVxARSceneFrameState& state, const SVxFaceDetection& face)
{
    const auto pose = state.facePoses.find(face.id);
    if (pose == state.facePoses.end())
        return;
    VxSetMatrixParam(sub, -100, faceProjection(state, pose->second));
    sub->SetFloatArrayParam(-110, face.meshVertices.data(), std::uint32_t(face.meshVertices.size()));
}

void setFaceMeshPlacement(IVxEffectSettings* sub, const SVxARSceneFrameState& state, const SVxFaceDetection& face)
{
    sub->SetFloatParam(500, double(face.yaw));
    sub->SetFloatParam(400, double(face.pitch));
    sub->SetFloatParam(600, double(face.roll));
    sub->SetFloatArrayParam(-1000, face.landmarks.data(), std::uint32_t(face.landmarks.size()));
    // The size is that of the detection image, not of the working image that faceProjection uses
    // for its aspect.
    sub->SetIntParam(900, std::int32_t(state.detectionImagePosition.width));
    sub->SetIntParam(1000, std::int32_t(state.detectionImagePosition.height));
}

} // namespace

// Copies the scene's warp parameters, slot by slot, to the numbering of the sub-effect. If the
// settings cannot be created, out is null and RenderChain skips the face.
void CVxARScene::SetupSpecificWarpSettings(
    const SVxARSceneFrameState& state, SVxFaceDetection face, CVxComPtr<IVxEffectSettings>* out)
{
    *out = CreateSubEffectSettings(SpecificWarp);
    IVxEffectSettings* sub = out->get();
    if (!sub)
        return;
    IVxEffectSettings* ar = state.settings;
    for (int slot = 0; slot < kMembers; ++slot)
        sub->SetFloatParam(slotId(slot, 140, 301), ar->GetFloatParam(kWarpIds[std::size_t(slot)]));
    // Each warp's integer sits one above its float, so 1600 is paired with 1601, which goes to
    // 310.
    for (int slot = 0; slot < kMembers; ++slot)
        sub->SetIntParam(slotId(slot, 310, 471), ar->GetIntParam(kWarpIds[std::size_t(slot)] + 1));
    // The strings are ten apart for all slots, from 480 to 690, so slotId is not used here.
    for (int slot = 0; slot < kMembers; ++slot)
        sub->SetStringParam(480 + 10 * slot, ar->GetStringParam(warpFileId(kWarpIds[std::size_t(slot)])));
    sub->SetIntParam(110, 4);
    sub->SetIntParam(120, 4);
    sub->SetBooleanParam(130, state.shapeBeautificationOn);
    setFaceArrays(sub, state, face);
}

void CVxARScene::SetupGeneralWarpSettings(const CVxString& descriptionFile, const SVxARSceneFrameState* state,
    SVxFaceDetection face, bool noCache, CVxComPtr<IVxEffectSettings>* out)
{
    *out = CreateSubEffectSettings(GeneralWarp);
    IVxEffectSettings* sub = out->get();
    if (!sub || !state)
        return;
    sub->SetFloatParam(120, state->settings->GetFloatParam(3300));
    sub->SetStringParam(130, state->scenePath + descriptionFile);
    sub->SetIntParam(110, 4);
    sub->SetBooleanParam(160, noCache);
    setFaceArrays(sub, *state, face);
}

void CVxARScene::SetupFaceMeshInternalSettings(
    const SVxARSceneFrameState& state, SVxFaceDetection face, CVxComPtr<IVxEffectSettings>* out)
{
    *out = CreateSubEffectSettings(FaceMeshInternal);
    IVxEffectSettings* sub = out->get();
    if (!sub)
        return;
    IVxEffectSettings* ar = state.settings;
    sub->SetStringParam(800, CVxString::fromLatin1("Internal"));
    for (int slot = 0; slot < kMembers; ++slot)
        sub->SetFloatParam(slotId(slot, 1140, 1301), ar->GetFloatParam(kFaceMeshIds[std::size_t(slot)]));
    // Mesh ids are at least a hundred apart, so the string is always ten above the float, as in
    // 17700 and 17710, without the special case of the warps.
    for (int slot = 0; slot < kMembers; ++slot)
        sub->SetStringParam(1480 + 10 * slot, ar->GetStringParam(kFaceMeshIds[std::size_t(slot)] + 10));
    setFaceMeshPlacement(sub, state, face);
}

void CVxARScene::SetupFaceMeshExternalSettings(const CVxString& descriptionFile, const SVxARSceneFrameState* state,
    SVxFaceDetection face, bool noCache, CVxComPtr<IVxEffectSettings>* out)
{
    // Clears what the caller held before, so a null state gives null settings and not old ones.
    out->reset();
    if (!state)
        return;
    *out = CreateSubEffectSettings(FaceMeshExternal);
    IVxEffectSettings* sub = out->get();
    if (!sub)
        return;
    sub->SetStringParam(800, CVxString::fromLatin1("External"));
    sub->SetStringParam(100, state->scenePath + descriptionFile);
    sub->SetBooleanParam(300, noCache);
    setFaceMeshPlacement(sub, *state, face);
}

namespace {

// Strengths may be negative, so the magnitude counts: -0.3 is an effect, while 0 or a rounding
// rest below 1e-12 is not.
bool anyAbove(IVxEffectSettings* settings, const std::array<std::int32_t, kMembers>& ids)
{
    return std::any_of(
        ids.begin(), ids.end(), [&](std::int32_t id) { return std::abs(settings->GetFloatParam(id)) > 1e-12; });
}

} // namespace

// Looks at the float values alone; a warp with a string or integer set but a zero float does not
// count.
bool CVxARScene::IsShapeWarpEffective(IVxEffectSettings* settings)
{
    return anyAbove(settings, kWarpIds);
}

bool CVxARScene::IsFaceMeshEffective(IVxEffectSettings* settings)
{
    return anyAbove(settings, kFaceMeshIds);
}
