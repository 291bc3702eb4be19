// The settings of the face-beautifying sub-effects: beauty, advanced beauty, skin colour, human
// mask and makeup, with the landmark sets they are handed.
#include "CVxARScene_p.h"

#include "CVxFaceLandmarks2D.h"
#include "CVxHumanMaskLandmarks.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "IVxEffectSettings.h"
#include "VxMatrixParam.h"

#include <algorithm>
#include <cmath>

namespace {

// The lengths count single values, not points: 212 landmark values are read as 106 x, y pairs and
// 318 mesh values as 106 x, y, z triples. BuildLandmarkSet, pointsOf and SetupSkinColorSettings
// compare against them exactly, so an array of any other length is left out rather than read in
// part.
constexpr std::size_t kLandmarkValues = 212;
constexpr std::size_t kMeshValues = 318;
constexpr std::size_t kExtraLandmarkValues = 268;
constexpr std::size_t kExtraVertexValues = 402;
constexpr std::size_t kCheekValues = 18;

// The matrix as four rows, as the human mask reads it.
std::array<CVxVector4D, 4> matrixRows(const CVxMatrix4x4& matrix)
{
    std::array<CVxVector4D, 4> rows;
    for (int r = 0; r < 4; ++r)
        rows[std::size_t(r)] = { matrix(r, 0), matrix(r, 1), matrix(r, 2), matrix(r, 3) };
    return rows;
}

// The two settings objects number their parameters differently, so each copy helper takes an id
// for both sides, with the target first.
void copyFloat(IVxEffectSettings* target, std::int32_t targetId, IVxEffectSettings* source, std::int32_t sourceId)
{
    target->SetFloatParam(targetId, source->GetFloatParam(sourceId));
}

void copyString(IVxEffectSettings* target, std::int32_t targetId, IVxEffectSettings* source, std::int32_t sourceId)
{
    target->SetStringParam(targetId, source->GetStringParam(sourceId));
}

void copyBool(IVxEffectSettings* target, std::int32_t targetId, IVxEffectSettings* source, std::int32_t sourceId)
{
    target->SetBooleanParam(targetId, source->GetBooleanParam(sourceId));
}

void copyInt(IVxEffectSettings* target, std::int32_t targetId, IVxEffectSettings* source, std::int32_t sourceId)
{
    target->SetIntParam(targetId, source->GetIntParam(sourceId));
}

void copyColor(IVxEffectSettings* target, std::int32_t targetId, IVxEffectSettings* source, std::int32_t sourceId)
{
    // Zeroed so that the target never receives indeterminate values if the getter leaves the array
    // untouched.
    float rgba[4] {};
    source->GetColorParam(sourceId, rgba);
    target->SetColorParam(targetId, rgba);
}

// Groups a flat x, y, z list into points, but only at exactly the expected length. With 18
// expected, 18 values give 6 points, while 17 values or an empty list give no points.
std::vector<CVxVector3D> pointsOf(const std::vector<float>& values, std::size_t expected)
{
    std::vector<CVxVector3D> points;
    if (values.size() != expected)
        return points;
    for (std::size_t i = 0; i + 2 < values.size(); i += 3)
        points.push_back({ values[i], values[i + 1], values[i + 2] });
    return points;
}

} // namespace

// Collects the faces of the frame into two groups: group 0 takes the regular landmarks and mesh,
// group 1 the extra ones. A face can land in both, in one or in neither, so a position within a
// group need not match the face's position in the detection result. The set can come back with
// empty groups; it is null only when stopAtUnposed is true and a face has no pose.
CVxRefPtr<CVxHumanMaskLandmarks> CVxARScene::BuildLandmarkSet(const SVxARSceneFrameState& state, bool stopAtUnposed)
{
    CVxRefPtr<CVxHumanMaskLandmarks> set(new CVxHumanMaskLandmarks);
    const SVxImagePosition& position = state.detectionImagePosition;
    set->detection()
        = { std::int32_t(position.width), std::int32_t(position.height), position.centerX, position.centerY };
    set->groups()[0].code = 0;
    set->groups()[1].code = 1;
    for (const SVxFaceDetection& face : state.detection.faces) {
        const auto pose = state.facePoses.find(face.id);
        if (pose == state.facePoses.end()) {
            // With three faces of which the second has no pose, true discards the whole set, while
            // false yields a set built from the first and third.
            if (stopAtUnposed)
                return {};
            continue;
        }
        const std::array<CVxVector4D, 4> rows = matrixRows(pose->second.poseMatrix);
        // Landmarks and mesh must both have their full length. A mismatch costs the face its entry
        // in this group only; the extra arrays are still tested on their own.
        if (face.landmarks.size() == kLandmarkValues && face.meshVertices.size() == kMeshValues)
            set->groups()[0].people.push_back({ face.landmarks, face.meshVertices, rows, 0 });
        if (face.extraLandmarks.size() == kExtraLandmarkValues && face.extraVertices.size() == kExtraVertexValues)
            set->groups()[1].people.push_back({ face.extraLandmarks, face.extraVertices, rows, 0 });
    }
    return set;
}

// Each point set is filled on its own, so an array of the wrong length leaves just that set empty.
// The third set is assigned only when the frame works with extra face vertices.
CVxRefPtr<CVxStoryboard3DFakeFaceLandmarks> CVxARScene::BuildFakeFaceLandmarks(
    const SVxARSceneFrameState& state, const SVxARSceneFacePose& pose)
{
    CVxRefPtr<CVxStoryboard3DFakeFaceLandmarks> landmarks(new CVxStoryboard3DFakeFaceLandmarks);
    landmarks->pointSets()[0] = pointsOf(pose.meshVertices, kMeshValues);
    landmarks->pointSets()[1] = pointsOf(pose.cheekShape, kCheekValues);
    if (state.extraFaceVertices)
        landmarks->pointSets()[2] = pointsOf(pose.extraVertices, kExtraVertexValues);
    return landmarks;
}

// The result is stored in out before it is tested, so a failed creation reaches the caller as a
// null pointer.
void CVxARScene::SetupBeautySettings(const SVxARSceneFrameState& state, CVxComPtr<IVxEffectSettings>* out)
{
    *out = CreateSubEffectSettings(Beauty);
    IVxEffectSettings* sub = out->get();
    if (!sub)
        return;
    IVxEffectSettings* ar = state.settings;
    copyBool(sub, 400, ar, 700);
    copyBool(sub, 600, ar, 900);
    // Advanced beauty smooths the skin itself when it is on.
    const bool advancedSmooths = state.advancedBeautyOn && std::fabs(ar->GetFloatParam(4910)) > 1e-12;
    // Keeps the skin from being smoothed twice. With parameter 400 at 0.6 and advanced beauty on,
    // a 4910 of 0.5 makes this 0, while a 4910 of 0 lets the 0.6 through. The absolute value makes
    // a negative 4910 count as on too.
    sub->SetFloatParam(100, advancedSmooths ? 0.0 : ar->GetFloatParam(400));
    copyFloat(sub, 200, ar, 500);
    copyFloat(sub, 300, ar, 600);
    copyFloat(sub, 500, ar, 800);
    copyString(sub, 700, ar, 1000);
    copyString(sub, 800, ar, 1100);
    copyString(sub, 900, ar, 1200);
    copyBool(sub, 1000, ar, 1300);
    copyBool(sub, 1100, ar, 1400);
}

void CVxARScene::SetupAdvancedBeautySettings(const SVxARSceneFrameState& state, CVxComPtr<IVxEffectSettings>* out)
{
    *out = CreateSubEffectSettings(AdvancedBeauty);
    IVxEffectSettings* sub = out->get();
    if (!sub)
        return;
    IVxEffectSettings* ar = state.settings;
    // The blur radius below follows the widest face in the frame; without faces the width stays 0
    // and so does the radius.
    float widest = 0;
    for (const SVxFaceDetection& face : state.detection.faces)
        widest = std::max(widest, face.rect[2] - face.rect[0]);
    // Two candidate radii that grow with the face width. A face 230 wide gives a = 1.64 and b = 5;
    // b stops growing at 20, which a width of 920 reaches.
    const float a = widest / 70 * 0.5f;
    const float b = std::min(20.0f, widest / 23 * 0.5f);

    struct SNeat {
        std::uint32_t blendingMode;
        double details, blurThreshold, radiusWeight;
        bool strong;
    };
    // These zeros remain for a mode the switch doesn't list, and a radiusWeight of 0 makes the
    // radius equal to a.
    SNeat neat { 0, 0, 0, 0, false };
    // Mode -1 takes the four values from the effect's own parameters, and modes 0 to 2 are fixed
    // presets. Modes 0 and 1 differ only in the strong flag.
    switch (ar->GetIntParam(4911)) {
    case -1:
        neat = { ar->GetMenuParam(4980), ar->GetFloatParam(4990), ar->GetFloatParam(5000), ar->GetFloatParam(5010),
            false };
        break;
    case 0:
        neat = { 2, 0.15, 0.1, 1.0, false };
        break;
    case 1:
        neat = { 2, 0.15, 0.1, 1.0, true };
        break;
    case 2:
        neat = { 1, 1.0, 0.1, 0.3, false };
        break;
    default:
        break;
    }
    // Linear blend from a at weight 0 to b at weight 1. For a face 230 wide, mode 2 with weight
    // 0.3 gives 0.7 * 1.64 + 0.3 * 5 = 2.65, and modes 0 and 1 give 5.
    const double radius = (1 - neat.radiusWeight) * double(a) + double(b) * neat.radiusWeight;

    sub->SetBooleanParam(210, neat.strong);
    for (const auto& [subId, arId] :
        { std::pair { 200, 4910 }, { 300, 4920 }, { 400, 4930 }, { 500, 4940 }, { 700, 4960 } })
        copyFloat(sub, subId, ar, arId);
    copyString(sub, 600, ar, 4950);
    copyString(sub, 800, ar, 4970);
    copyString(sub, 310, ar, 4921);
    sub->SetMenuParam(220, neat.blendingMode);
    sub->SetFloatParam(230, neat.details);
    sub->SetFloatParam(240, neat.blurThreshold);
    sub->SetFloatParam(250, radius);
    for (const auto& [subId, arId] : { std::pair { 900, 5020 }, { 1000, 5030 }, { 1100, 5040 }, { 1200, 5050 } })
        copyFloat(sub, subId, ar, arId);
    for (const auto& [subId, arId] : { std::pair { 1300, 5060 }, { 1400, 5070 }, { 1500, 5080 }, { 1600, 5090 } })
        copyInt(sub, subId, ar, arId);
    if (state.detection.faces.empty())
        return;
    // A single face without a pose makes the set null, and parameter 100 is then not set for any
    // face.
    if (const CVxRefPtr<CVxHumanMaskLandmarks> set = BuildLandmarkSet(state, true))
        sub->SetObjectParam(100, set.get());
}

// Works on the first detected face only. That face needs a pose record and full-length landmarks;
// otherwise the sub-effect settings are handed out with none of these parameters filled in.
void CVxARScene::SetupSkinColorSettings(
    const SVxARSceneFrameState& state, const std::function<bool()>& takeRefresh, CVxComPtr<IVxEffectSettings>* out)
{
    *out = CreateSubEffectSettings(SkinColor);
    IVxEffectSettings* sub = out->get();
    if (!sub || state.detection.faces.empty())
        return;
    const SVxFaceDetection& face = state.detection.faces.front();
    if (!state.facePoses.count(face.id) || face.landmarks.size() != kLandmarkValues)
        return;
    CVxRefPtr<CVxFaceLandmarks2D> points(new CVxFaceLandmarks2D);
    for (std::size_t i = 0; i < kLandmarkValues; i += 2)
        points->points().push_back({ face.landmarks[i], face.landmarks[i + 1] });
    IVxEffectSettings* ar = state.settings;
    sub->SetObjectParam(100, points.get());
    copyInt(sub, 200, ar, 4500);
    copyFloat(sub, 300, ar, 4400);
    // takeRefresh is reached only after the checks above, so a frame without a usable face doesn't
    // call it. The first operand guards against an empty std::function, whose call would throw.
    sub->SetBooleanParam(400, takeRefresh && takeRefresh());
    copyBool(sub, 600, ar, 4800);
    sub->SetMenuParam(500, ar->GetMenuParam(4700));
}

void CVxARScene::SetupHumanMaskSettings(const SVxARSceneFrameState& state, CVxComPtr<IVxEffectSettings>* out)
{
    *out = CreateSubEffectSettings(HumanMask);
    IVxEffectSettings* sub = out->get();
    if (!sub || state.detection.faces.empty())
        return;
    // Passing false means faces without a pose are skipped and the set is never null, though its
    // groups may be empty.
    sub->SetObjectParam(200, BuildLandmarkSet(state, false).get());
    sub->SetMenuParam(100, 11);
    sub->SetFloatParam(400, 1.0);
}

// Fills the settings for one face. What all faces share is copied first, so a faceId without a
// pose record still gets the styles, colours and strengths but none of the pose-dependent
// parameters.
void CVxARScene::SetupMakeupSettings(
    const SVxARSceneFrameState& state, std::int32_t faceId, CVxComPtr<IVxEffectSettings>* out)
{
    *out = CreateSubEffectSettings(Makeup);
    IVxEffectSettings* sub = out->get();
    if (!sub)
        return;
    IVxEffectSettings* ar = state.settings;
    copyFloat(sub, 300, ar, 11500);
    copyInt(sub, 200, ar, 11400);
    CVxRefCountedObjBase* custom = nullptr;
    ar->GetObjectParam(11300, &custom);
    const CVxRefPtr<CVxRefCountedObjBase> customInfo(custom);
    if (customInfo)
        sub->SetObjectParam(100, customInfo.get());
    copyString(sub, 800, ar, 11600);
    // The sub-effect's layer ids form adjoining blocks in steps of 100: strings at 900 to 1700,
    // colours at 1800 to 2600, floats at 2700 to 3500. A tenth layer would run each block into the
    // next, and the last into 3600, which holds the mouth openness.
    constexpr std::int32_t kLayers = 9;
    for (std::int32_t layer = 0; layer < kLayers; ++layer)
        copyString(sub, 900 + 100 * layer, ar, 11700 + 100 * layer);
    for (std::int32_t layer = 0; layer < kLayers; ++layer)
        copyColor(sub, 1800 + 100 * layer, ar, 13600 + 100 * layer);
    for (std::int32_t layer = 0; layer < kLayers; ++layer)
        copyFloat(sub, 2700 + 100 * layer, ar, 14500 + 100 * layer);
    sub->SetIntParam(400, faceId);
    sub->SetFloatParam(500, double(state.fieldOfView));
    const auto pose = state.facePoses.find(faceId);
    if (pose == state.facePoses.end())
        return;
    sub->SetFloatParam(3600, double(pose->second.mouthOpenness));
    sub->SetFloatParam(3700, double(pose->second.mouthOcclusion));
    VxSetMatrixParam(sub, -1000, pose->second.headMatrix);
    VxSetMatrixParam(sub, -1100, pose->second.poseMatrix);
    sub->SetObjectParam(600, BuildFakeFaceLandmarks(state, pose->second).get());
    // Has to agree with BuildFakeFaceLandmarks, which fills the third point set under the same
    // flag.
    sub->SetBooleanParam(700, state.extraFaceVertices);
    // This set covers all faces of the frame, not just faceId, so another face without a pose is
    // enough to leave parameter 3800 unset.
    if (const CVxRefPtr<CVxHumanMaskLandmarks> set = BuildLandmarkSet(state, true))
        sub->SetObjectParam(3800, set.get());
}

namespace {

// Compares magnitudes, so a negative strength counts as well; the tiny threshold treats rounding
// residue as zero.
bool anyFloatAbove(IVxEffectSettings* settings, std::initializer_list<std::int32_t> ids)
{
    return std::any_of(
        ids.begin(), ids.end(), [&](std::int32_t id) { return std::abs(settings->GetFloatParam(id)) > 1e-12; });
}

bool anyString(IVxEffectSettings* settings, std::initializer_list<std::int32_t> ids)
{
    return std::any_of(
        ids.begin(), ids.end(), [&](std::int32_t id) { return !settings->GetStringParam(id).isEmpty(); });
}

} // namespace

// Decides from a subset of the parameters SetupBeautySettings copies: 700, 800, 1000 and 1400 are
// passed on there but don't make the effect count as active by themselves.
bool CVxARScene::IsBeautyEffective(IVxEffectSettings* settings)
{
    return anyFloatAbove(settings, { 400, 500, 600 }) || anyString(settings, { 1100, 1200 })
        || settings->GetBooleanParam(1300) || settings->GetBooleanParam(900);
}

bool CVxARScene::IsAdvancedBeautyEffective(IVxEffectSettings* settings)
{
    return anyFloatAbove(settings, { 4910, 4920, 4930, 4940, 4960, 5020 }) || anyString(settings, { 4950, 4970, 4921 });
}

// An overall strength of practically zero rules makeup out whatever else is set. Above that, one
// non-empty style string, from 11600 or one of the nine layers at 11700 to 12500, or a custom
// object is enough; layer colours and layer strengths alone are not.
bool CVxARScene::IsMakeupEffective(IVxEffectSettings* settings)
{
    if (std::abs(settings->GetFloatParam(11500)) <= 1e-5)
        return false;
    CVxRefCountedObjBase* custom = nullptr;
    settings->GetObjectParam(11300, &custom);
    const CVxRefPtr<CVxRefCountedObjBase> customInfo(custom);
    return anyString(settings, { 11600, 11700, 11800, 11900, 12000, 12100, 12200, 12300, 12400, 12500 }) || customInfo;
}
