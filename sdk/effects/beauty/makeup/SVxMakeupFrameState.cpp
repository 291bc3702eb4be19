/*
 * Gathers what one frame of makeup needs into a single state object. VxReadMakeupFrameState first
 * reads the values that apply to any frame, then hands the half-filled state to readWholeFace, but
 * only when list 0 holds a whole face. That second step relies on the field of view, geometry,
 * pose and landmarks already being in the state, because it builds the projection from them and
 * maps the points with it.
 */
#include "SVxMakeupFrameState.h"

#include "IVxEffectSettings.h"
#include "VxIntermediateFrame_p.h"

#include <cmath>

namespace {

constexpr float kMakeupFrameNoValue = 0.00001f;

// 16 floats of the array as a matrix in row order; the identity when it has fewer.
CVxMatrix4x4 makeupMatrixParam(IVxEffectSettings* settings, std::int32_t id)
{
    float values[16];
    if (settings->GetFloatArrayCount(id) < 16 || !settings->GetFloatArrayRange(id, 0, 16, values))
        return CVxMatrix4x4();
    return CVxMatrix4x4(values);
}

template <typename Value> CVxRefPtr<Value> makeupObjectParam(IVxEffectSettings* settings, std::int32_t id)
{
    // held keeps the fetched object alive while VxShareRef makes the returned reference; an object
    // of another type casts to null.
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(id, &object);
    CVxRefPtr<CVxRefCountedObjBase> held(object);
    return VxShareRef(dynamic_cast<Value*>(object));
}

void readWholeFace(IVxEffectSettings* settings, SVxMakeupFrameState* state)
{
    for (const SVxMakeupType& type : VxMakeupTypes()) {
        const float intensity = float(settings->GetFloatParam(type.intensityParam));
        state->typeIntensities[std::size_t(type.index)] = intensity;
        // The negated comparison skips NaN as well as values near 0; such a type keeps a null
        // tint.
        if (!(std::fabs(intensity) > kMakeupFrameNoValue))
            continue;
        CVxRefPtr<CVxStoryboard3DTextureInfo> tint(new CVxStoryboard3DTextureInfo());
        float rgba[4] = {};
        settings->GetColorParam(type.colourParam, rgba);
        // Stored premultiplied: (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0, 0.5). At alpha 0
        // the map stays empty, which lets VxMakeupPackage3DSettings put the package's colour in.
        if (std::fabs(rgba[3]) > kMakeupFrameNoValue)
            tint->colours()[CVxString(type.tintPrefix)] = { rgba[0] * rgba[3], rgba[1] * rgba[3], rgba[2] * rgba[3], rgba[3] };
        state->tints[std::size_t(type.index)] = tint;
    }
    state->textureSwitch = float(settings->GetFloatParam(3600));
    state->lipHiding = float(settings->GetFloatParam(3700));
    state->projection = VxMakeupProjection(state->fieldOfView, state->geometry, state->facePoseMatrix);
    for (std::size_t list = 0; list < state->rawPoints.size(); ++list) {
        // Both arrays grow by one entry per landmark, so an index names the same landmark in
        // rawPoints and projectedPoints.
        for (const CVxVector3D& point : state->landmarks->pointSets()[list]) {
            state->rawPoints[list].push_back(point);
            const CVxVector3D mapped = state->projection.map(point);
            state->projectedPoints[list].push_back({ mapped.x, mapped.y });
        }
    }
    state->humanMaskLandmarks = makeupObjectParam<CVxFxArbitraryData>(settings, 3800);
}

} // namespace

CVxMatrix4x4 VxMakeupProjection(float fieldOfView, const SVxImagePosition& output, const CVxMatrix4x4& facePose)
{
    CVxMatrix4x4 projection;
    // A height of 0 gives aspect 1 instead of a division by zero; 1920 by 1080 gives about 1.78.
    projection.perspective(fieldOfView, output.height ? float(output.width) / float(output.height) : 1.0f, 0.1f,
        100000.0f);
    projection.lookAt({ 0, 0, 0 }, { 0, 0, -1 }, { 0, 1, 0 });
    return projection * facePose;
}

SVxMakeupFrameState VxReadMakeupFrameState(
    IVxEffectSettings* settings, IVxVideoFrame* input, IVxVideoFrame* output, IVxMakeupContext* context)
{
    SVxMakeupFrameState state;
    state.context = context;
    state.geometry = VxFramePosition(output);
    output->GetPixelAspectRatio(&state.pixelAspectRatio);
    output->GetProxyScale(&state.proxyScale);
    state.input = VxHeldFrame(input);
    state.output = output;
    // Stands when readWholeFace is not run: the types then count at full strength, but have no
    // tints and no points.
    state.typeIntensities.fill(1.0f);
    state.globalIntensity = float(settings->GetFloatParam(300));
    state.landmarks240 = settings->GetBooleanParam(700);
    state.customMask = settings->GetIntParam(200);
    std::int64_t start = 0;
    std::int64_t end = 0;
    settings->GetTimes(&state.currentTime, &start, &end);
    state.fieldOfView = float(settings->GetFloatParam(500));
    state.faceId = settings->GetIntParam(400);
    state.secondFaceMatrix = makeupMatrixParam(settings, -1000);
    state.facePoseMatrix = makeupMatrixParam(settings, -1100);
    state.landmarks = makeupObjectParam<CVxStoryboard3DFakeFaceLandmarks>(settings, 600);
    if (state.landmarks && state.landmarks->pointSets()[0].size() == 106)
        readWholeFace(settings, &state);
    return state;
}
