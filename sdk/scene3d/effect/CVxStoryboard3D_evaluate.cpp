/*
 * Turns the effect's settings and scene description into the per-frame render state: scene time,
 * camera matrices, lights, a culled draw list, shadow needs and layer textures. EvaluateScene
 * drives the rest, and its order matters: the scene time is stored before SetupCamera reads it,
 * and the camera matrices exist before layers are culled or sorted with them. Layers enter the
 * draw list only if they show a side, are not skipped as transparent and yield something to draw.
 * In face mode the camera's view stays the identity, and a face matrix from the settings moves the
 * layers instead.
 */
#include "CVxStoryboard3D.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboard3DCamera.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"
#include "CVxStoryboard3DTextureInfo.h"
#include "CVxStoryboardParamSet.h"
#include "CVxVector4D.h"
#include "IVxEffectSettings.h"
#include "QelTextureFormat.h"
#include "SVxStoryboard3DRenderState.h"
#include "Vx3DBoundingBoxes.h"
#include "VxStoryboard3DObjectParam.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kStoryboard3DRadiansToDegrees = 180.0 / 3.14159265358979323846;
constexpr std::int32_t kStoryboard3DMinShadowMapSize = 64;
constexpr std::int32_t kStoryboard3DMultiplyBlending = 1;

// Width over height of the output rectangle, whose top is the larger value: 1920 by 1080 gives
// about 1.78. An empty height gives 1, so the projection never divides by zero.
double storyboard3DAspect(const SVxStoryboard3DRenderState& state)
{
    const SVxRectF& rect = state.imageRects[SVxStoryboard3DRenderState::kOutputEntry];
    const float height = rect.top - rect.bottom;
    return height == 0 ? 1.0 : double(rect.right - rect.left) / double(height);
}

// The 16 values of a float-array parameter as a matrix; false unless it holds exactly 16.
bool storyboard3DMatrixParam(IVxEffectSettings* settings, std::int32_t id, CVxMatrix4x4* out)
{
    float values[16];
    // The count is checked before the read because the local array has room for exactly 16 floats.
    // On failure the caller's matrix is left untouched.
    if (settings->GetFloatArrayCount(id) != 16 || !settings->GetFloatArrayRange(id, 0, 16, values))
        return false;
    *out = CVxMatrix4x4(values);
    return true;
}

// Blending modes whose invisible layers change nothing.
bool storyboard3DSkipsWhenTransparent(std::int32_t blendingMode)
{
    // True for 0, 2, 3, 4 and 5. Multiply and any mode outside the range keep their layer even at
    // zero opacity.
    return blendingMode >= 0 && blendingMode <= 5 && blendingMode != kStoryboard3DMultiplyBlending;
}

CVxVector3D storyboard3DMapPoint(const CVxMatrix4x4& matrix, float x, float y, float z)
{
    return matrix.map(CVxVector3D { x, y, z });
}

} // namespace

// When a time is invalid this returns early, with only the texture control and texture info set in
// the state; the camera, lights and draw list are not touched.
void CVxStoryboard3D::EvaluateScene(IVxEffectSettings* settings, CVxStoryboard3DEffectContext* context,
    CVxStoryboard3DSceneDescription* description, SVxStoryboard3DRenderState* state)
{
    state->textureControl = VxStoryboard3DObjectParam<CVxStoryboard3DSceneTexControlInfo>(settings, 1600);
    state->textureInfo = VxStoryboard3DObjectParam<CVxStoryboard3DTextureInfo>(settings, 1800);

    std::int64_t current = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    settings->GetTimes(&current, &start, &end);
    if (current == INT64_MIN || start == INT64_MIN) {
        CVxMessageLogger().error("Current time or start time is invalid!");
        return;
    }
    double time = double(current - start) * 0.001;
    const bool stretch = state->transition ? settings->GetBooleanParam(400) : description->stretch();
    // Stretching maps the effect's length onto the scene's: 2 s into a 4 s effect with a 10 s
    // scene becomes 5 s. A missing end, or one equal to the start, leaves the time as it is and
    // avoids a division by zero.
    if (stretch && end != INT64_MIN && end != start)
        time = time * description->sceneDuration() / (double(end - start) * 0.001);
    state->sceneTime = time;
    CVxExpressionVarCtx* variables = context->expressionVariables();
    description->Evaluate(time, storyboard3DAspect(*state), variables);
    SetupCamera(state, settings, description, variables);
    state->lights = description->lights();

    bool receivers = false;
    bool casters = false;
    for (CVxStoryboard3DLayer* layer : description->layers()) {
        if (!layer->drawFront() && !layer->drawBack())
            continue;
        // A layer without a parameter set counts as fully opaque.
        const double opacity = layer->paramSet() ? layer->paramSet()->GetFloat(CVxString("opacity"), time, variables) : 1;
        float factor = 1;
        if (state->textureControl) {
            const auto found = state->textureControl->controls().find(layer->id());
            if (found != state->textureControl->controls().end()) {
                // The override is stored before the transparency test below, which asks the state
                // for the layer's blending mode.
                state->blendingModes[layer] = found->second.code;
                factor = found->second.value;
            }
        }
        // Factor and opacity multiply, so 0.5 with a factor of 0.001 gives 0.0005 and the layer
        // can go. With depth testing on, no layer is dropped for its opacity.
        if (!state->depthTest && factor * opacity <= 0.001 && storyboard3DSkipsWhenTransparent(state->BlendingMode(*layer)))
            continue;
        if (layer->geometryType() == CVxStoryboard3DLayer::ModelScene) {
            // EvaluateModelLayer appends its own entries, so the change in size tells whether the
            // model gave anything to draw. If not, the layer must not count towards shadows below.
            const std::size_t before = state->drawList.size();
            EvaluateModelLayer(state, context, layer, settings);
            if (state->drawList.size() == before)
                continue;
        } else {
            std::unique_ptr<CVxStoryboard3DLayerInfo> info = CreateLayerInfo(*state, context, layer);
            if (!info || !CullLayer(*state, *info))
                continue;
            state->drawList.push_back(std::move(info));
        }
        receivers = receivers || layer->shadowReceiver();
        casters = casters || layer->shadowCaster();
    }
    // Shadows need at least one receiver and one caster among the layers that reached the draw
    // list; they may be the same layer.
    state->shadowsNeeded = receivers && casters;
    // The requested size is capped by the device limit when that is known, then raised to 64 if
    // smaller: 4096 with a limit of 2048 gives 2048, and 32 gives 64.
    state->shadowMapSize = std::max(kStoryboard3DMinShadowMapSize,
        m_caps.maxTextureSize > 0 ? std::min(description->shadowMapResolution(), m_caps.maxTextureSize)
                                  : description->shadowMapResolution());
    ResetShadowSlots(state);
    if (description->sortLayers())
        SortDrawList(state);
    // Runs last, over the surviving draw list, so sources used only by dropped layers are not
    // filtered here.
    PrepareLayerTextures(state, context);
}

void CVxStoryboard3D::SetupCamera(SVxStoryboard3DRenderState* state, IVxEffectSettings* settings,
    const CVxStoryboard3DSceneDescription* description, CVxExpressionVarCtx* variables)
{
    const float aspect = float(storyboard3DAspect(*state));
    state->faceMode = settings->GetBooleanParam(1000);
    state->projection.setToIdentity();
    state->view.setToIdentity();
    if (state->faceMode) {
        state->projection.perspective(float(settings->GetFloatParam(1100)), aspect, float(settings->GetFloatParam(1110)),
            float(settings->GetFloatParam(1120)));
        CVxMatrix4x4 model;
        CVxMatrix4x4 view;
        // Both matrices must be readable before either is stored, so the state never gets a new
        // model matrix paired with an old view matrix.
        if (storyboard3DMatrixParam(settings, -1000, &model) && storyboard3DMatrixParam(settings, -1100, &view)) {
            state->faceModelMatrix = model;
            state->faceViewMatrix = view;
            state->faceMatrix = settings->GetBooleanParam(1200) ? view : view * model;
        } else {
            CVxMessageLogger().warning("Wrong face matrices data!");
        }
    } else {
        CVxStoryboard3DCamera* camera = description->viewCamera();
        state->camera = camera;
        const float nearPlane = camera->nearPlane();
        const float farPlane = camera->farPlane();
        if (camera->projectionMode() == CVxStoryboard3DCamera::Orthographic) {
            const float h = state->sceneHeight;
            // The visible height equals the scene height and the width follows the aspect: height
            // 2 at aspect 1.5 spans -1.5 to 1.5 across and -1 to 1 up.
            state->projection.ortho(-h * aspect / 2, h * aspect / 2, -h / 2, h / 2, nearPlane, farPlane);
        } else {
            const float fovY = float(camera->paramSet()->GetFloat(CVxString("fovY"), state->sceneTime, variables));
            state->projection.perspective(fovY, aspect, nearPlane, farPlane);
        }
        float upValues[3] = { 0, 1, 0 };
        settings->GetPosition3DParam(600, upValues);
        const CVxVector3D up { upValues[0], upValues[1], upValues[2] };
        const CVxMatrix4x4 m = camera->paramSet()->GetBool(CVxString("combineTransform"))
            ? CombinedCameraTransform(*state, *camera, variables)
            : camera->worldMatrix();
        // The camera sits at its local origin and looks down its local -Z, so mapping these two
        // points gives the eye and a point straight ahead.
        const CVxVector3D eye = storyboard3DMapPoint(m, 0, 0, 0);
        const CVxVector3D centre = storyboard3DMapPoint(m, 0, 0, -1);
        // Subtracting the eye strips the translation from the mapped up vector. With a camera
        // moved to (0, 0, 5), up maps to (0, 1, 5) and becomes (0, 1, 0) again.
        state->view.lookAt(eye, centre, m.map(up) - eye);
    }
    state->inverseView = state->view.inverted();
    state->viewProjection = state->projection * state->view;
}

// Builds the camera's world matrix from its animated parameters. The rightmost factor acts first:
// p places and turns the camera, q turns it about its position, l aims it away from or towards the
// anchor's axis, and the parent's matrix comes last.
CVxMatrix4x4 CVxStoryboard3D::CombinedCameraTransform(
    const SVxStoryboard3DRenderState& state, const CVxStoryboard3DCamera& camera, CVxExpressionVarCtx* variables)
{
    CVxStoryboardParamSet* parameters = camera.paramSet();
    const auto read = [&](const char* name) {
        return float(parameters->GetFloat(CVxString(name), state.sceneTime, variables));
    };
    const CVxVector3D trans { read("transX"), read("transY"), read("transZ") };
    const CVxVector3D anchor { read("anchorX"), read("anchorY"), read("anchorZ") };
    const auto rotate = [](CVxMatrix4x4* matrix, float angle, float x, float y, float z) {
        // Angles under a hundredth of a degree are skipped as no rotation.
        if (std::fabs(angle) >= 0.01f)
            matrix->rotate(angle, x, y, z);
    };
    CVxMatrix4x4 p;
    p.translate(trans);
    rotate(&p, read("rotX"), 1, 0, 0);
    rotate(&p, read("rotY"), 0, 1, 0);
    rotate(&p, read("rotZ"), 0, 0, 1);
    CVxMatrix4x4 q;
    q.translate(trans);
    rotate(&q, read("dirX"), 1, 0, 0);
    rotate(&q, read("dirY"), 0, 1, 0);
    rotate(&q, read("dirZ"), 0, 0, 1);
    // Moving to the position, rotating and moving back makes this a turn about the camera's own
    // position, which therefore stays where p put it.
    q.translate(-trans);
    // Points from the anchor to the camera. The yaw and pitch below align local +Z with it, so -Z
    // faces the anchor: an offset of (5, 0, 0) gives yaw 90 and pitch 0.
    const CVxVector3D d = trans - anchor;
    const float yaw = float(std::atan2(d.x, d.z) * kStoryboard3DRadiansToDegrees);
    const float pitch = float(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kStoryboard3DRadiansToDegrees);
    CVxMatrix4x4 l;
    l.translate(trans);
    rotate(&l, yaw, 0, 1, 0);
    rotate(&l, -pitch, 1, 0, 0);
    l.translate(-trans);
    CVxMatrix4x4 result = l * q * p;
    if (camera.parent())
        result = camera.parent()->worldMatrix() * result;
    return result;
}

// Layer space to view space, shared by culling and sorting so both see a layer in the same place.
// In face mode the face matrix is applied on top of the layer's own, except for layers with a
// fixed position.
CVxMatrix4x4 CVxStoryboard3D::LayerViewMatrix(const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayer& layer)
{
    if (state.faceMode && !layer.fixedPositionInFaceCamera())
        return state.view * state.faceMatrix * layer.worldMatrix();
    return state.view * layer.worldMatrix();
}

// Returns true to keep the layer. The bounds are taken to view space, where visible depths are
// negative, and their projected extent is tested against the clip volume.
bool CVxStoryboard3D::CullLayer(const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayerInfo& info)
{
    if (info.GetType() == CVxStoryboard3DLayerInfo::ModelMeshKind)
        return true;
    SVx3DBoundingBox box = Vx3DTransformBox(info.bounds(), LayerViewMatrix(state, *info.layer()));
    const float nearZ = state.faceMode || !state.camera ? -1.0f : -state.camera->nearPlane();
    // Wholly between the eye and the near plane.
    if (nearZ <= box.minZ)
        return false;
    // Cutting the box at the near plane keeps corners behind the eye from being projected, where a
    // negative w would mirror them. Depths from -10 to 3 with a near plane of 1 become -10 to -1.
    box.maxZ = std::min(box.maxZ, nearZ);
    float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0;
    bool first = true;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the index choose the larger or smaller side on each axis: corner 5
        // takes maxX, minY and maxZ.
        const CVxVector4D point { corner & 1 ? box.maxX : box.minX, corner & 2 ? box.maxY : box.minY,
            corner & 4 ? box.maxZ : box.minZ, 1 };
        const CVxVector4D clip = state.projection * point;
        if (clip.w == 0)
            continue;
        const float x = clip.x / clip.w;
        const float y = clip.y / clip.w;
        const float z = clip.z / clip.w;
        if (first) {
            minX = maxX = x;
            minY = maxY = y;
            minZ = z;
            first = false;
            continue;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        minZ = std::min(minZ, z);
    }
    // Tests overlap of ranges, not single corners, so a layer spanning -3 to 3 is kept though no
    // corner is on screen. A range that merely touches an edge is dropped, as is a box with no
    // corner that could be projected.
    return !first && maxX > -1 && minX < 1 && maxY > -1 && minY < 1 && minZ < 1;
}

// Orders the list by ascending view depth, so a layer at -10 is drawn before one at -2. Each key
// is computed once, before its entry's pointer is moved out.
void CVxStoryboard3D::SortDrawList(SVxStoryboard3DRenderState* state)
{
    if (state->drawList.size() < 2)
        return;
    std::vector<std::pair<float, std::unique_ptr<CVxStoryboard3DLayerInfo>>> keyed;
    keyed.reserve(state->drawList.size());
    for (std::unique_ptr<CVxStoryboard3DLayerInfo>& info : state->drawList) {
        const float key = LayerDepthKey(*state, info.get());
        keyed.emplace_back(key, std::move(info));
    }
    // Stability keeps layers of equal depth in scene order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    state->drawList.clear();
    for (auto& entry : keyed)
        state->drawList.push_back(std::move(entry.second));
}

float CVxStoryboard3D::LayerDepthKey(const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayerInfo* info)
{
    // Entries without a depth of their own, such as model meshes, take the far plane's depth and
    // so sort ahead of layers in front of it.
    const float fallback = state.faceMode || !state.camera ? -10000.0f : -state.camera->farPlane();
    if (!info || info->GetType() == CVxStoryboard3DLayerInfo::ModelMeshKind)
        return fallback;
    const float middle = (info->bounds().minZ + info->bounds().maxZ) * 0.5f;
    return LayerViewMatrix(state, *info->layer()).map(CVxVector3D { middle, 0, 0 }).z;
}
