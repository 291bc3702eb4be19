// The settings of the 3D sub-effects: a "storyboard3d" scene placed on a face or a hand, and the
// custom avatar driven by a face; and the morph weights both take from a face's expression.
#include "CVxARScene_p.h"

#include "CVxARSceneDescription.h"
#include "CVxARSceneEffect3D.h"
#include "CVxExpressionVarCtx.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "IVxEffectSettings.h"
#include "VxAvatarBlendShapeNames.h"
#include "VxFaceGeometry.h"
#include "VxFaceTemplate.h"
#include "VxMatrixParam.h"

#include <cmath>

namespace {

// Below this mouth openness a fake face shows its closed-mouth texture.
constexpr float kMouthClosed = 0.05f;
// Weights under this are left out of the morph info; 0.01 itself is kept.
constexpr float kSmallestMorphWeight = 0.01f;

// Vertex n of a triple list, or false when the list is too short for it: a face without its fitted
// mesh gets no placement rather than values read past its end.
bool vertexOf(const std::vector<float>& values, std::int32_t n, CVxVector3D* out)
{
    // Vertex 10 takes the values 30 to 32, so the list must hold at least 33. A negative n, the
    // mark of an unset id, is refused before it is cast to an unsigned index.
    if (n < 0 || std::size_t(3 * n + 2) >= values.size())
        return false;
    *out = { values[std::size_t(3 * n)], values[std::size_t(3 * n + 1)], values[std::size_t(3 * n + 2)] };
    return true;
}

CVxVector3D templateVertex(std::int32_t n)
{
    const std::array<float, 3> vertex = VxFaceTemplateVertex(n);
    return { vertex[0], vertex[1], vertex[2] };
}

// A 9:16 backdrop at 95% of the far plane that covers the whole view.
CVxRefPtr<CVxExpressionVarCtx> backgroundVariables(const SVxARSceneFrameState& state, float farPlane)
{
    // The view looks down the negative z axis, hence the sign: a far plane of 1000 puts the
    // backdrop at -950, just inside the clipping range.
    const float z = -0.95f * farPlane;
    // Half the view's height at distance 1; the field of view is the vertical angle in degrees.
    const float t = std::tan(state.fieldOfView * 0.5f * 3.1415927f / 180.0f);
    const float aspect
        = state.imagePosition.height ? float(state.imagePosition.width) / float(state.imagePosition.height) : 1.0f;
    constexpr float kPortrait = 0.5625f;
    float halfWidth = 0;
    float halfHeight = 0;
    // The side that would fall short is fitted and the other follows from 9:16. At 90 degrees and
    // z -950, an aspect of 0.5 gives half sizes of about 534 by 950, where the view needs 475 by
    // 950; an aspect of 1 gives 950 by about 1689.
    if (aspect < kPortrait) {
        halfHeight = std::fabs(z) * t;
        halfWidth = halfHeight * kPortrait;
    } else {
        halfWidth = std::fabs(z) * t * aspect;
        halfHeight = halfWidth / kPortrait;
    }
    CVxRefPtr<CVxExpressionVarCtx> variables(new CVxExpressionVarCtx);
    variables->variables()["bgTransZ"] = CVxVariant(z);
    // The scales are full sizes, so the halves are doubled.
    variables->variables()["bgScaleX"] = CVxVariant(2 * halfWidth);
    variables->variables()["bgScaleY"] = CVxVariant(2 * halfHeight);
    return variables;
}

// Falls back to the open texture when there is none for the closed mouth. The result refers to one
// of the arguments and lives no longer than it does.
const CVxString& byMouth(bool closed, const CVxString& open, const CVxString& shut)
{
    return closed && !shut.isEmpty() ? shut : open;
}

// Copies the entry's material files into a new info object, by file name and material index, and
// picks each diffuse texture by the state of the mouth. The entry itself is only read, so it can
// serve several faces with different mouths.
CVxRefPtr<CVxStoryboard3DMaterialInfo> fakeFaceMaterials(const CVxARSceneEffect3D& entry, bool mouthClosed)
{
    CVxRefPtr<CVxStoryboard3DMaterialInfo> info(new CVxStoryboard3DMaterialInfo);
    for (const auto& [name, file] : entry.materials) {
        auto& byIndex = info->materials()[name];
        for (const auto& [index, material] : file->materials()) {
            SVxStoryboard3DMaterial& copy = byIndex[index];
            // The slots are told apart by position alone: name, diffuse, reflection, normal,
            // specular. The vectors below likewise go diffuse, specular, ambient, emissive.
            copy.texts
                = { material.name, byMouth(mouthClosed, material.diffuseTexture, material.mouthClosedDiffuseTexture),
                      material.reflectionTexture, material.normalTexture, material.specularTexture };
            const float* colours[]
                = { material.diffuseColor, material.specularColor, material.ambientColor, material.emissiveColor };
            for (std::size_t k = 0; k < 4; ++k)
                copy.vectors[k] = { colours[k][0], colours[k][1], colours[k][2], colours[k][3] };
            copy.shininess = material.shininess;
            copy.reflectivity = material.reflectivity;
            copy.opacity = material.opacity;
        }
    }
    return info;
}

// The model matrix of a face target: the head matrix, or the template triangle laid on the face's,
// then moved so that the bound vertex meets the face's. False when the face lacks those vertices.
bool faceModelMatrix(const CVxARSceneEffect3D& entry, const SVxARSceneFacePose& pose, CVxMatrix4x4* model)
{
    *model = pose.headMatrix;
    // The source corners come from the template and the target corners from the same vertex
    // numbers of the fitted mesh, so both triangles describe the same spots of the face.
    if (entry.hasAlignmentTriangle) {
        SVxTriangle3D source { templateVertex(entry.alignmentTriangle[0]), templateVertex(entry.alignmentTriangle[1]),
            templateVertex(entry.alignmentTriangle[2]) };
        SVxTriangle3D target;
        if (!vertexOf(pose.meshVertices, entry.alignmentTriangle[0], &target.p0)
            || !vertexOf(pose.meshVertices, entry.alignmentTriangle[1], &target.p1)
            || !vertexOf(pose.meshVertices, entry.alignmentTriangle[2], &target.p2))
            return false;
        VxAlignTriangleTransform(source, target, model);
    }
    if (entry.bindLandmarkId >= 0) {
        CVxVector3D bound;
        if (!vertexOf(pose.meshVertices, entry.bindLandmarkId, &bound))
            return false;
        // The model so far shows where the template's vertex would land, and the difference to the
        // real one is the shift: landing at x 10 with the face's vertex at 12 moves everything by
        // 2. The shift is multiplied from the left so that it applies after the model's own
        // rotation and scale.
        const CVxVector3D placed = model->map(templateVertex(entry.bindLandmarkId));
        CVxMatrix4x4 moved;
        moved.translate(bound.x - placed.x, bound.y - placed.y, bound.z - placed.z);
        *model = moved * *model;
    }
    return true;
}

// Starts from the pose's translation and adds the head's rotation unless the entry turns it off.
// Each axis has its own factor: 0 holds it still, and 0.5 turns a rotation of 1 radian into about
// 28.6 degrees. The x, y, z order of the calls matters, as rotations about different axes do not
// commute.
CVxMatrix4x4 faceViewMatrix(const CVxARSceneEffect3D& entry, const SVxARSceneFacePose& pose)
{
    CVxMatrix4x4 view = pose.translationMatrix;
    if (entry.noPoseRot)
        return view;
    constexpr float kDegrees = 57.29578f;
    view.rotate(pose.rotation[0] * kDegrees * entry.poseRotFactor.x, 1, 0, 0);
    view.rotate(pose.rotation[1] * kDegrees * entry.poseRotFactor.y, 0, 1, 0);
    view.rotate(pose.rotation[2] * kDegrees * entry.poseRotFactor.z, 0, 0, 1);
    return view;
}

} // namespace

// Collects the expression weights of one face by blend shape name. An id that is not among the
// detected faces gives an empty info, not null, so callers can pass the result on without a test.
CVxRefPtr<CVxStoryboard3DMorphingInfo> CVxARScene::BuildMorphWeights(
    const SVxARSceneFrameState& state, std::int32_t faceId)
{
    CVxRefPtr<CVxStoryboard3DMorphingInfo> info(new CVxStoryboard3DMorphingInfo);
    for (const SVxFaceDetection& face : state.detection.faces) {
        if (face.id != faceId)
            continue;
        for (std::size_t k = 0; k < face.expression.size(); ++k) {
            // Names and expression values are matched by index alone, so the two lists must keep
            // the same order; a value whose name is empty is skipped.
            const CVxByteArray& name = avatarBlendShapeNames()[k];
            if (face.expression[k] >= kSmallestMorphWeight && !name.isEmpty())
                info->weights().emplace(name, face.expression[k]);
        }
        break;
    }
    return info;
}

// Raises the frame's flags for the face and hand data that the description's 3D sub-effects will
// read. Flags are only set here, never cleared, so the needs of several descriptions can be
// gathered in one state.
void CVxARScene::NoteThreeDNeeds(const CVxARSceneDescription* description, SVxARSceneFrameState* state)
{
    if (!description)
        return;
    for (const std::unique_ptr<CVxARSceneEffect>& effect : description->effects()) {
        const auto* entry = dynamic_cast<const CVxARSceneEffect3D*>(effect.get());
        if (!entry)
            continue;
        const bool bound = entry->meshIndex() != -1;
        // Counted whatever the target type is, before the cases for faces and hands below.
        state->faceVerticesNeeded = state->faceVerticesNeeded || entry->usesFaceMesh();
        if (entry->targetObjectType() == 0) {
            state->faceMeshNeeded = state->faceMeshNeeded || bound;
            // The alignment triangle reads the face's vertices whether or not a vertex is bound.
            state->faceVerticesNeeded = state->faceVerticesNeeded || bound || entry->usesVertices();
        } else if (entry->targetObjectType() == 1) {
            state->handPoseNeeded = state->handPoseNeeded || bound;
            state->handVerticesNeeded = state->handVerticesNeeded || bound;
        }
    }
}

// Fills the settings in stages, and each early return leaves those made so far in out. Without a
// state only the scene path and one switch are set; a target without a usable pose gets the camera
// and backdrop but no matrices.
void CVxARScene::SetupStoryboard3DSettings(const CVxARSceneDescription* description, const CVxARSceneEffect3D& entry,
    const SVxARSceneFrameState* state, std::int32_t targetId, const CVxString& scenePath,
    CVxComPtr<IVxEffectSettings>* out)
{
    *out = CreateSubEffectSettings(Storyboard3D);
    IVxEffectSettings* sub = out->get();
    if (!sub)
        return;
    sub->SetStringParam(100, scenePath + entry.source);
    sub->SetBooleanParam(250, true);
    if (!state)
        return;
    // Set before the pose is looked up, so a detected face without a pose still passes on its
    // expression.
    if (description && description->avatar())
        sub->SetObjectParam(1500, BuildMorphWeights(*state, targetId).get());
    sub->SetBooleanParam(1000, true);
    sub->SetIntParam(1050, targetId);
    sub->SetFloatParam(1100, double(state->fieldOfView));
    sub->SetFloatParam(1110, double(entry.targetCameraNearPlane));
    sub->SetFloatParam(1120, double(entry.targetCameraFarPlane));
    sub->SetExpressionVarContext(backgroundVariables(*state, entry.targetCameraFarPlane).get());

    if (entry.targetObjectType() == 0) {
        const auto pose = state->facePoses.find(targetId);
        CVxMatrix4x4 model;
        // When the placement fails, the model may be half built, so it is dropped before either
        // matrix is set.
        if (pose == state->facePoses.end() || !faceModelMatrix(entry, pose->second, &model))
            return;
        VxSetMatrixParam(sub, -1000, model);
        VxSetMatrixParam(sub, -1100, faceViewMatrix(entry, pose->second));
        // The flag belongs to the whole frame: once one sub-effect needs vertices, the other face
        // targets get the landmarks as well.
        if (state->faceVerticesNeeded)
            sub->SetObjectParam(1350, BuildFakeFaceLandmarks(*state, pose->second).get());
        if (!entry.fakeFace)
            return;
        // An openness equal to the threshold counts as closed.
        const bool mouthClosed = pose->second.mouthOpenness <= kMouthClosed;
        // Material files take precedence; the single texture is used only when the entry has none.
        if (!entry.materials.empty()) {
            sub->SetObjectParam(1700, fakeFaceMaterials(entry, mouthClosed).get());
        } else {
            const CVxString& texture = byMouth(mouthClosed, entry.fakeFaceTexture, entry.mouthClosedFakeFaceTexture);
            if (!texture.isEmpty())
                sub->SetStringParam(1300, texture);
        }
        sub->SetBooleanParam(1200, true);
        return;
    }
    if (entry.targetObjectType() == 1) {
        const auto pose = state->handPoses.find(targetId);
        if (pose == state->handPoses.end())
            return;
        CVxMatrix4x4 model = pose->second.baseMatrix;
        // A hand has no template vertex to compare with, so the shift runs from the hand's
        // centroid to the bound keypoint: 3 against 1 in x moves the model by 2. Without a bound
        // id the base matrix is used as it is.
        if (entry.bindLandmarkId >= 0) {
            CVxVector3D keypoint;
            if (!vertexOf(pose->second.keypoints3D, entry.bindLandmarkId, &keypoint))
                return;
            CVxMatrix4x4 moved;
            moved.translate(
                keypoint.x - m_handCentroid[0], keypoint.y - m_handCentroid[1], keypoint.z - m_handCentroid[2]);
            model = moved * model;
        }
        VxSetMatrixParam(sub, -1000, model);
        VxSetMatrixParam(sub, -1100, pose->second.poseMatrix);
    }
}

// Copies the avatar's parameters from the effect's own settings to new sub-effect settings, then
// adds the face's pose and expression. Without a state the new settings stay as created; without a
// pose they still get everything up to the field of view.
void CVxARScene::SetupCustomAvatarSettings(
    const SVxARSceneFrameState* state, std::int32_t faceId, CVxComPtr<IVxEffectSettings>* out)
{
    *out = CreateSubEffectSettings(CustomAvatar);
    IVxEffectSettings* sub = out->get();
    if (!sub || !state)
        return;
    IVxEffectSettings* ar = state->settings;
    sub->SetBooleanParam(4100, ar->GetBooleanParam(5200));
    sub->SetBooleanParam(4200, ar->GetBooleanParam(5300));
    sub->SetBooleanParam(4300, ar->GetBooleanParam(5400));
    sub->SetIntParam(4400, state->orientation);
    // Pairs of sub-effect id and the effect's id. They are listed in full because the spacing is
    // uneven, as 1110 from 7702 shows.
    static const std::pair<std::int32_t, std::int32_t> kStrings[] = { { 100, 5600 }, { 150, 5750 }, { 200, 5900 },
        { 300, 6100 }, { 400, 6300 }, { 500, 6500 }, { 600, 6700 }, { 700, 6900 }, { 800, 7100 }, { 900, 7300 },
        { 1000, 7500 }, { 1100, 7700 }, { 1110, 7702 }, { 1200, 7900 }, { 1300, 8100 }, { 1400, 8300 }, { 1500, 8500 },
        { 1600, 8700 }, { 1700, 8900 }, { 1800, 9100 }, { 1900, 9300 }, { 2000, 9500 }, { 2100, 9700 } };
    for (const auto& [subId, arId] : kStrings)
        sub->SetStringParam(subId, ar->GetStringParam(arId));
    static const std::int32_t kColours[] = { 9800, 9900, 10000, 10100, 10200, 10300, 10400, 10500, 10600 };
    // The target ids follow from the position: 9800 goes to 2200 and 10600, the ninth, to 3000. A
    // tenth colour would reach 3100, where the floats below begin.
    for (std::size_t k = 0; k < std::size(kColours); ++k) {
        float rgba[4] {};
        ar->GetColorParam(kColours[k], rgba);
        sub->SetColorParam(2200 + 100 * std::int32_t(k), rgba);
    }
    // 10700 to 10900 go to 3100 to 3300, and the integers that follow, 11000 to 11200, to 3400 to
    // 3600. A further element in either loop would write to an id used by the next step.
    for (std::int32_t k = 0; k < 3; ++k)
        sub->SetFloatParam(3100 + 100 * k, ar->GetFloatParam(10700 + 100 * k));
    for (std::int32_t k = 0; k < 3; ++k)
        sub->SetIntParam(3400 + 100 * k, ar->GetIntParam(11000 + 100 * k));
    sub->SetIntParam(3700, faceId);
    sub->SetFloatParam(3800, double(state->fieldOfView));
    // A negative id means no face and skips the search, though it has already been passed on as
    // parameter 3700.
    const auto pose = faceId >= 0 ? state->facePoses.find(faceId) : state->facePoses.end();
    if (pose == state->facePoses.end())
        return;
    // The custom avatar takes its pose in the matrix's own column order, unlike "storyboard3d".
    sub->SetFloatArrayParam(-1000, pose->second.poseMatrix.constData(), 16);
    // Reached only with a pose, so here, unlike in the storyboard settings, a face without one
    // passes on no expression.
    sub->SetObjectParam(3900, BuildMorphWeights(*state, faceId).get());
}
