/*
 * Turns makeup layers and the frame state into parameter sets for the sub-effects that draw them.
 * Each builder makes a settings object from its effect, returns null if that fails, and then fills
 * it in. The 3D, 2D and distortion builders stop early when state is null; the highlight and
 * lookup-table ones need a state. Nothing is kept here between calls, but package 3D layers of one
 * type share the tint object held by the frame state.
 */
#include "VxMakeupLayerSettings.h"

#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"
#include "IVxVideoEffect.h"
#include "SVxMakeupFrameState.h"
#include "VxMakeupLayerTypes.h"
#include "VxMatrixParam.h"

#include <cmath>
#include <limits>

namespace {

// Alpha values up to this size, of either sign, count as no colour.
constexpr float kMakeupSettingsNoValue = 0.00001f;
// Above it the materials show their primary textures.
constexpr float kMakeupTextureSwitchOn = 0.05f;

CVxComPtr<IVxEffectSettings> freshMakeupSettings(IVxVideoEffect* effect)
{
    // Stays null for a null effect or when the effect makes nothing; the builders test for that
    // before setting anything.
    IVxEffectSettings* made = nullptr;
    if (effect)
        effect->CreateEffectSettings(&made);
    return CVxComPtr<IVxEffectSettings>(made);
}

// What both kinds of 3D layer take from a frame: the camera, the face and its landmarks.
void setMakeupFace(IVxEffectSettings* settings, const SVxMakeupFrameState& state)
{
    settings->SetFloatParam(1100, state.fieldOfView);
    VxSetMatrixParam(settings, -1000, state.secondFaceMatrix);
    VxSetMatrixParam(settings, -1100, state.facePoseMatrix);
    settings->SetObjectParam(1350, state.landmarks.get());
}

// 1 for a name that is no type.
float makeupTypeIntensity(const SVxMakeupFrameState& state, std::int32_t typeIndex)
{
    return typeIndex < 0 ? 1.0f : state.typeIntensities[std::size_t(typeIndex)];
}

CVxRefPtr<CVxStoryboard3DMaterialInfo> makeupMaterials(
    const SVxMakeupPackageLayer& layer, const SVxMakeupFrameState& state, float typeIntensity)
{
    CVxRefPtr<CVxStoryboard3DMaterialInfo> info(new CVxStoryboard3DMaterialInfo());
    for (const SVxMakeupLayerMaterial& material : layer.materials) {
        // With the switch at 0.05 or below the secondary texture is taken, unless it is empty;
        // exactly 0.05 counts as off.
        const bool primary = state.textureSwitch > kMakeupTextureSwitchOn || material.secondaryTexture.isEmpty();
        SVxStoryboard3DMaterial copy;
        copy.texts = { material.name, primary ? material.primaryTexture : material.secondaryTexture,
            material.furtherTextures[0], material.furtherTextures[1], material.furtherTextures[2] };
        copy.vectors = material.vectors;
        copy.shininess = material.shininess;
        copy.reflectivity = material.reflectivity;
        // A material intensity of 0.8 at type intensity 0.5 gives opacity 0.4.
        copy.opacity = material.intensity * typeIntensity;
        info->materials()[material.materialName].emplace(material.key, copy);
    }
    return info;
}

// The scene reads it as a whole number; one it cannot hold gives none.
std::int32_t makeupCodeOf(float value)
{
    // Rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3. The range is tested in double,
    // which holds both 32-bit limits exactly, and before the cast, since casting NaN or an
    // out-of-range value is undefined.
    const double rounded = std::round(double(value));
    if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<std::int32_t>::min())
        || rounded > double(std::numeric_limits<std::int32_t>::max()))
        return 0;
    return std::int32_t(rounded);
}

} // namespace

void VxSetMakeupTimes(IVxEffectSettings* settings, const SVxMakeupFrameState& state)
{
    settings->SetTimes(state.currentTime, 0, std::numeric_limits<std::int64_t>::min());
}

CVxComPtr<IVxEffectSettings> VxMakeupPackage3DSettings(IVxVideoEffect* scene, const CVxString& path,
    const SVxMakeupPackageLayerSet& set, const SVxMakeupPackageLayer& layer, const SVxMakeupFrameState* state,
    std::int32_t faceId)
{
    CVxComPtr<IVxEffectSettings> settings = freshMakeupSettings(scene);
    if (!settings)
        return settings;
    settings->SetStringParam(100, path);
    settings->SetBooleanParam(250, true);
    settings->SetBooleanParam(1000, true);
    settings->SetIntParam(1050, faceId);
    if (!state)
        return settings;
    setMakeupFace(settings.get(), *state);
    settings->SetBooleanParam(1200, true);
    // A colour given by parameter wins; the package's own is used premultiplied.
    const std::int32_t typeIndex = VxMakeupTypeIndexOf(set.typeName);
    if (typeIndex >= 0) {
        // Null when the type's intensity is near 0 or the face is not whole; parameter 1800 is
        // then left unset.
        if (CVxStoryboard3DTextureInfo* tint = state->tints[std::size_t(typeIndex)].get()) {
            const CVxString prefix = VxMakeupTintPrefix(typeIndex);
            const std::array<float, 4>& c = set.colour;
            // The tint is shared through the frame state, so a colour added here stays for later
            // layers of the type, and the first usable one wins. A package colour of (0.2, 0.4, 1)
            // at alpha 0.5 goes in as (0.1, 0.2, 0.5, 0.5).
            if (tint->colours().find(prefix) == tint->colours().end() && std::fabs(c[3]) > kMakeupSettingsNoValue)
                tint->colours()[prefix] = { c[0] * c[3], c[1] * c[3], c[2] * c[3], c[3] };
            settings->SetObjectParam(1800, tint);
        }
    }
    // An unknown type name has index -1: it gets no tint, but its materials are still set, at type
    // intensity 1.
    if (!layer.materials.empty())
        settings->SetObjectParam(1700, makeupMaterials(layer, *state, makeupTypeIntensity(*state, typeIndex)).get());
    VxSetMakeupTimes(settings.get(), *state);
    return settings;
}

CVxComPtr<IVxEffectSettings> VxMakeupCustom3DSettings(IVxVideoEffect* scene, const SVxCustomMakeupLayerSet& set,
    const SVxCustomMakeupLayer& layer, const SVxMakeupFrameState* state, std::int32_t faceId)
{
    CVxComPtr<IVxEffectSettings> settings = freshMakeupSettings(scene);
    if (!settings)
        return settings;
    // The scene comes from the type name; the layer's own source is the texture, passed below in
    // the control entry.
    settings->SetStringParam(100, VxMakeupTypeScene(set.typeName));
    settings->SetBooleanParam(250, true);
    settings->SetBooleanParam(1200, true);
    settings->SetBooleanParam(1000, true);
    settings->SetIntParam(1050, faceId);
    if (!state)
        return settings;
    setMakeupFace(settings.get(), *state);
    // The set's colour wins when its alpha is not near 0, otherwise the layer's is used. Unlike
    // the package tints, it is passed on without premultiplying.
    const std::array<float, 4>& colour = std::fabs(set.colour[3]) > kMakeupSettingsNoValue ? set.colour : layer.colour;
    CVxRefPtr<CVxStoryboard3DSceneTexControlInfo> control(new CVxStoryboard3DSceneTexControlInfo());
    SVxStoryboard3DTexControl& entry = control->controls()[set.typeName];
    entry.texts = { set.typeName, layer.source };
    entry.flag = true;
    entry.vector = { colour[0], colour[1], colour[2], colour[3] };
    // Set 0.8, layer 0.5 and global 0.5 give 0.2. The type intensities play no part in this
    // product.
    entry.value = set.intensity * layer.intensity * state->globalIntensity;
    entry.code = makeupCodeOf(layer.furtherValue);
    settings->SetObjectParam(1600, control.get());
    VxSetMakeupTimes(settings.get(), *state);
    return settings;
}

CVxComPtr<IVxEffectSettings> VxMakeupDistortionSettings(
    IVxVideoEffect* warp, const CVxString& path, const SVxMakeupPackageLayer& layer, const SVxMakeupFrameState* state)
{
    CVxComPtr<IVxEffectSettings> settings = freshMakeupSettings(warp);
    if (!settings)
        return settings;
    settings->SetStringParam(130, path);
    settings->SetFloatParam(120, layer.intensity);
    settings->SetIntParam(110, 4);
    if (!state)
        return settings;
    VxSetMatrixParam(settings.get(), -100, state->projection);
    // Flattens list 0 to x, y, z triples: 106 landmarks make 318 floats, and a face that is not
    // whole makes none. CVxBaseWarpEffect reads the same parameters, -100 for the matrix and -110
    // for the landmarks.
    std::vector<float> points;
    for (const CVxVector3D& point : state->rawPoints[0])
        points.insert(points.end(), { point.x, point.y, point.z });
    settings->SetFloatArrayParam(-110, points.data(), std::uint32_t(points.size()));
    return settings;
}

CVxComPtr<IVxEffectSettings> VxMakeup2DSettings(
    IVxVideoEffect* storyboard, const CVxString& path, const CVxString& typeName, const SVxMakeupFrameState* state)
{
    CVxComPtr<IVxEffectSettings> settings = freshMakeupSettings(storyboard);
    if (!settings)
        return settings;
    settings->SetStringParam(100, path);
    if (!state)
        return settings;
    settings->SetFloatParam(450, makeupTypeIntensity(*state, VxMakeupTypeIndexOf(typeName)));
    VxSetMakeupTimes(settings.get(), *state);
    return settings;
}

CVxComPtr<IVxEffectSettings> VxMakeupHighlightSettings(
    IVxVideoEffect* highlight, const SVxMakeupPackageLayer& layer, const SVxMakeupFrameState& state)
{
    CVxComPtr<IVxEffectSettings> settings = freshMakeupSettings(highlight);
    if (!settings)
        return settings;
    settings->SetFloatParam(100, layer.intensity);
    settings->SetFloatParam(200, state.fieldOfView);
    settings->SetBooleanParam(400, state.landmarks240);
    VxSetMatrixParam(settings.get(), -1000, state.facePoseMatrix);
    // Null unless the face was whole and parameter 3800 held an object of the expected type.
    settings->SetObjectParam(300, state.humanMaskLandmarks.get());
    VxSetMakeupTimes(settings.get(), state);
    return settings;
}

CVxComPtr<IVxEffectSettings> VxMakeupLutSettings(IVxVideoEffect* lut, const CVxString& path,
    const SVxCustomMakeupLayerSet& set, const SVxCustomMakeupLayer& layer, const SVxMakeupFrameState& state)
{
    CVxComPtr<IVxEffectSettings> settings = freshMakeupSettings(lut);
    if (!settings)
        return settings;
    // The factors multiply, so a 0 in any of them gives 0; 0.5, 0.5 and 1 give 0.25.
    settings->SetFloatParam(200, layer.intensity * set.intensity * state.globalIntensity);
    settings->SetStringParam(100, path);
    return settings;
}
