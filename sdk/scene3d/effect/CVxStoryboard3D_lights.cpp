/*
 * Turns the scene's light objects into the numbers that lit model drawing binds as a uniform
 * block. EvaluateLights samples light parameters at the scene time into a short list of point and
 * directional lights, and puts in one placeholder when none is accepted.
 * PrepareLightParamsUniformBuffer runs that evaluation, spreads the list over fixed arrays and
 * uploads them with the eye position. It returns null when the buffer is missing or the upload
 * fails.
 */
#include "CVxStoryboard3D.h"

#include "CQelStd140Writer.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DLight.h"
#include "CVxStoryboardParamSet.h"
#include "SVxStoryboard3DEvaluatedLight.h"
#include "SVxStoryboard3DRenderState.h"

#include <algorithm>

namespace {

// Follows from std140 alignment: the count sits at 0, the types at 16, the colours at 32, the eye
// at 80, then positions, directions and attenuations at 96, 144 and 192. Each array takes three
// 16-byte elements, so the block ends at 240. Any change to the writes below must change this too.
constexpr std::int32_t kStoryboard3DLightBlockSize = 240;

} // namespace

void CVxStoryboard3D::EvaluateLights(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
    std::vector<SVxStoryboard3DEvaluatedLight>* out)
{
    out->clear();
    CVxExpressionVarCtx* variables = context ? context->expressionVariables() : nullptr;
    for (CVxStoryboard3DLight* light : state.lights) {
        // Counts accepted lights, so one skipped for its type takes no place. The limit must not
        // exceed 3, the length of the arrays the list is later copied into.
        if (out->size() == kMaxLights)
            break;
        CVxStoryboardParamSet* parameters = light->paramSet();
        const auto read = [&](const char* name) {
            return parameters ? float(parameters->GetFloat(CVxString(name), state.sceneTime, variables)) : 0.0f;
        };
        SVxStoryboard3DEvaluatedLight evaluated;
        const float intensity = read("intensity");
        // Intensity is folded into the colour, as the block has no field for it: a channel of 0.5
        // at intensity 2 is stored as 1.
        evaluated.colour = { read("colorR") * intensity, read("colorG") * intensity, read("colorB") * intensity };
        const CVxMatrix4x4& world = light->worldMatrix();
        if (light->lightType() == CVxStoryboard3DLight::PointLight) {
            evaluated.type = SVxStoryboard3DEvaluatedLight::Point;
            CVxMatrix4x4 placed = world;
            if (state.faceMode) {
                CVxMatrix4x4 translation;
                // Takes only the translation column of the face view matrix; its rotation is left
                // out of the light's placement.
                translation.translate(state.faceViewMatrix(0, 3), state.faceViewMatrix(1, 3), state.faceViewMatrix(2, 3));
                placed = translation * state.faceModelMatrix * world;
            }
            evaluated.position = placed.map(CVxVector3D { 0, 0, 0 });
            const CVxString decay = parameters ? parameters->GetString(CVxString("decayMode"), state.sceneTime, variables)
                                               : CVxString();
            const float half = read("halfDecayDistance");
            // With a distance of 4, linear stores 0.5 and quadratic 0.125. Multiplied by 4 or by 4
            // squared, either gives 2, whose reciprocal is one half. Zero is excluded to avoid
            // dividing by it.
            if (decay == CVxString("linear") && half != 0)
                evaluated.attenuation = { 0, 1 / (0.5f * half), 0 };
            else if (decay == CVxString("quadratic") && half != 0)
                evaluated.attenuation = { 1 / (0.5f * half * half), 0, 0 };
        } else if (light->lightType() == CVxStoryboard3DLight::DirectionalLight) {
            evaluated.type = SVxStoryboard3DEvaluatedLight::Directional;
            evaluated.direction = LightDirection(*light);
        } else {
            CVxMessageLogger().error("Invalid light type!");
            continue;
        }
        out->push_back(evaluated);
    }
    if (out->empty()) {
        // Keeps the list from ever being empty, so the count written to the block is at least 1.
        SVxStoryboard3DEvaluatedLight dark;
        dark.direction = { 0, 0, -1 };
        out->push_back(dark);
    }
}

CVxVector3D CVxStoryboard3D::LightDirection(const CVxStoryboard3DLight& light)
{
    // Subtracting the mapped origin cancels the matrix's translation, and normalizing removes its
    // scale, so only the orientation of local -Z remains.
    const CVxMatrix4x4& world = light.worldMatrix();
    return (world.map(CVxVector3D { 0, 0, -1 }) - world.map(CVxVector3D { 0, 0, 0 })).normalized();
}

CQelBuffer* CVxStoryboard3D::PrepareLightParamsUniformBuffer(
    const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context)
{
    std::vector<SVxStoryboard3DEvaluatedLight> lights;
    EvaluateLights(state, context, &lights);
    std::int32_t types[3] = { 0, 0, 0 };
    float colours[9] = {};
    float positions[9] = {};
    float directions[9] = {};
    float attenuations[9] = {};
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const SVxStoryboard3DEvaluatedLight& light = lights[i];
        types[i] = light.type;
        const CVxVector3D* vectors[4] = { &light.colour, &light.position, &light.direction, &light.attenuation };
        float* targets[4] = { colours, positions, directions, attenuations };
        for (std::size_t k = 0; k < 4; ++k) {
            // The arrays are tightly packed, three floats per light: light 1 fills elements 3 to
            // 5. Padding to 16 bytes is left to the std140 writer.
            targets[k][3 * i] = vectors[k]->x;
            targets[k][3 * i + 1] = vectors[k]->y;
            targets[k][3 * i + 2] = vectors[k]->z;
        }
    }
    std::uint8_t bytes[kStoryboard3DLightBlockSize] = {};
    CQelStd140Writer writer(bytes);
    writer.WriteInt(std::int32_t(lights.size()));
    writer.WriteIVec3(types);
    writer.WriteVec3Array(colours, 3);
    // The fourth column of the inverse view matrix is the eye's position in world space.
    const float eye[3] = { state.inverseView(0, 3), state.inverseView(1, 3), state.inverseView(2, 3) };
    writer.WriteVec3(eye);
    writer.WriteVec3Array(positions, 3);
    writer.WriteVec3Array(directions, 3);
    writer.WriteVec3Array(attenuations, 3);
    CQelBuffer* buffer = GetUniformBufferOfSize(kStoryboard3DLightBlockSize);
    if (!buffer || !buffer->UploadData(0, bytes, sizeof(bytes))) {
        CVxMessageLogger().error("Map light params ubo buffer failed in storyboard3d.");
        return nullptr;
    }
    return buffer;
}
