/*
 * Evaluates a layer's 3D model for the current scene time and turns its mesh instances into draw
 * items. EvaluateModelLayer gathers the optional inputs from the settings, then runs the scene's
 * update, which is handed two callbacks: one appends draw items to the state's draw list, the
 * other looks up face landmarks. Once the update returns, a diffuse override may be written into
 * the items just added. RequestModelPrograms loads the same scene ahead of drawing and asks for
 * the shader program its layer is expected to need. Both must hand the face model slots to the
 * context before they ask it for the scene.
 */
#include "CVxStoryboard3D.h"

#include "CVx3DModelScene.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DBoneOpInfo.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "CVxStoryboard3DSceneAnimInfo.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "CVxStoryboard3DSceneLayerInfo.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"
#include "IVxEffectSettings.h"
#include "SQelGraphicsPipelineDesc.h"
#include "SVx3DModelRecords.h"
#include "SVxStoryboard3DRenderState.h"
#include "VxResolveStoryboardResource.h"
#include "VxStoryboard3DObjectParam.h"

#include <algorithm>

namespace {

constexpr std::int32_t kModelTangentFormat = 0x10;

// What the scene's update hands back to the draw-item and landmark callbacks.
struct SStoryboard3DModelEvaluation {
    // The pointers are borrowed from EvaluateModelLayer's locals and arguments, so the structure
    // must not be kept after the update returns. The landmarks pointer may be null.
    const SVxStoryboard3DRenderState* state;
    CVxStoryboard3DEffectContext* context;
    CVxStoryboard3DLayer* layer;
    bool gpuSkinning;
    std::deque<std::unique_ptr<CVxStoryboard3DLayerInfo>>* drawList;
    const CVxStoryboard3DFakeFaceLandmarks* landmarks;
};

void storyboard3DCopyColour(const CVxVector4D& from, float to[3])
{
    to[0] = from.x;
    to[1] = from.y;
    to[2] = from.z;
}

void storyboard3DModelDrawItem(void* context, const SVx3DModelMeshInstance& instance)
{
    auto* evaluation = static_cast<SStoryboard3DModelEvaluation*>(context);
    if (!instance.material)
        return;
    const SVx3DModelMaterial& material = *instance.material;
    // Tangents are requested only for a material that names a normal map, so other meshes use the
    // plain vertex format.
    const bool tangents = !material.textureSlots[SVx3DModelMaterial::NormalSlot].path.isEmpty();
    bool created = false;
    SVx3DVertexBufferDesc* record = evaluation->context->meshBuffers(
        *instance.scene, *instance.mesh, evaluation->gpuSkinning, tangents ? kModelTangentFormat : 0, &created);
    if (!record)
        return;
    // Vertices change on the CPU for skinning the GPU does not do, for blend shapes and for
    // deformers. A skinned record that uses the GPU and has neither of the others keeps its
    // vertices, as only its bone matrices move. A record created by this very call is not updated
    // again.
    const bool deforms = (record->skinned && !record->gpuSkinning) || record->blendShapes || record->deformers;
    if (!created && deforms)
        CVxStoryboard3DEffectContext::updateMeshBuffers(*instance.scene, record, *instance.mesh);

    auto item = std::make_unique<CVxStoryboard3DSceneLayerInfo>(evaluation->layer, evaluation->state->sceneTime);
    item->record = *record;
    // The draw item keeps references, not the CPU copy, which stays the context's.
    item->record.cpuCopy = nullptr;
    item->meshMatrix = instance.worldMatrix;
    // Held as a plain pointer and read again at draw time for the bones' skinning matrices, so the
    // mesh has to outlive the draw item.
    item->mesh = instance.mesh;
    if (instance.mesh->hasBoundingBox) {
        const float* box = instance.mesh->boundingBox;
        item->setMeshBounds({ box[0], box[1], box[2], box[3], box[4], box[5] });
    }
    CVxStoryboard3DSceneLayerInfo::SMaterial& out = item->material;
    // The slots go over by position, so the slot numbering of the model material and of the draw
    // item must agree.
    out.textureSlots = material.textureSlots;
    out.normalMapIntensity = material.textureSlots[SVx3DModelMaterial::NormalSlot].normalIntensity;
    out.emissiveMapIntensity = material.textureSlots[SVx3DModelMaterial::EmissiveSlot].emissiveIntensity;
    // The fourth component of each colour is dropped; transparency travels in the separate opacity
    // value.
    storyboard3DCopyColour(material.diffuseColor, out.diffuse);
    storyboard3DCopyColour(material.specularColor, out.specular);
    storyboard3DCopyColour(material.ambientColor, out.ambient);
    storyboard3DCopyColour(material.emissiveColor, out.emissive);
    out.shininess = material.shininess;
    out.roughness = material.roughness;
    out.metalness = material.metalness;
    out.ambientOcclusion = material.ambientOcclusion;
    out.iblIntensity = material.iblIntensity;
    out.iblRotationAngleY = material.iblRotationAngleY;
    out.opacity = material.opacity;
    out.shadowReceiver = material.shadowReceiver;
    out.shadowCaster = material.shadowCaster;
    evaluation->drawList->push_back(std::move(item));
}

const CVxVector3D* storyboard3DFakeFaceLandmark(void* context, int kind, int index)
{
    const auto* evaluation = static_cast<const SStoryboard3DModelEvaluation*>(context);
    // Landmarks are optional, and only kinds 0 to 2 exist. A null result tells the caller there is
    // no such point; otherwise the pointer leads into the landmark object, which
    // EvaluateModelLayer keeps referenced during the update.
    if (!evaluation->landmarks || kind < 0 || kind >= 3 || index < 0)
        return nullptr;
    const std::vector<CVxVector3D>& points = evaluation->landmarks->pointSets()[std::size_t(kind)];
    return std::size_t(index) < points.size() ? &points[std::size_t(index)] : nullptr;
}

// The scene animation entry's fields: names the object id and the animation, code the start,
// text the previous animation, values its last start and stop, all in milliseconds.
SVx3DModelAnimationSelection storyboard3DAnimationSelection(
    const CVxStoryboard3DSceneAnimInfo* animations, const CVxString& layerId, double time)
{
    SVx3DModelAnimationSelection selection;
    // Without animations, or without an entry for this layer, the selection keeps the plain scene
    // time and its default name.
    selection.time = time;
    if (!animations)
        return selection;
    const auto& entries = animations->animations();
    // Takes the first entry whose object id matches, so later duplicates have no effect.
    const auto entry = std::find_if(
        entries.begin(), entries.end(), [&](const SVxStoryboard3DSceneAnim& e) { return e.names[0] == layerId; });
    if (entry == entries.end())
        return selection;
    selection.name = entry->names[1];
    // Makes the time relative to the animation's start: scene time 5000 with a start of 3500 gives
    // 1500, while the transition start stays at 3500 on the scene's clock.
    selection.time -= double(entry->code);
    selection.transitionStart = double(entry->code);
    if (!entry->text.isEmpty()) {
        selection.previousName = entry->text;
        selection.lastStart = double(std::int32_t(entry->values[0]));
        selection.lastStop = double(std::int32_t(entry->values[1]));
        if (selection.lastStop < selection.lastStart) {
            CVxMessageLogger().warning(
                "lastAnimStopTime < lastAnimStartTime when perform storyboard3d animation transition!");
            // A reversed range collapses to zero length: start 800 and stop 600 become 800 and
            // 800.
            selection.lastStop = selection.lastStart;
        }
    } else if (selection.time < 0) {
        CVxMessageLogger().warning("Animation time go backward!");
        // Only an entry without a previous animation is held at zero. Scene time 1000 with a start
        // of 1500 gives -500, which becomes 0 here but stays negative when a transition is
        // described.
        selection.time = 0;
    }
    return selection;
}

void storyboard3DSetDiffusePath(
    std::deque<std::unique_ptr<CVxStoryboard3DLayerInfo>>* drawList, std::size_t first, const CVxString& path)
{
    for (std::size_t i = first; i < drawList->size(); ++i) {
        // The cast is unchecked, so everything from the given index on must be a model draw item.
        // That holds for what the draw-item callback appended.
        auto& slot = static_cast<CVxStoryboard3DSceneLayerInfo&>(*(*drawList)[i])
                         .material.textureSlots[CVxStoryboard3DSceneLayerInfo::DiffuseSlot];
        slot.path = path;
        // Kept in step with the new path, whatever the case of the suffix, because the flag later
        // picks the placeholder for a texture that cannot be found.
        slot.animated = path.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase);
    }
}

} // namespace

void CVxStoryboard3D::EvaluateModelLayer(SVxStoryboard3DRenderState* state, CVxStoryboard3DEffectContext* context,
    CVxStoryboard3DLayer* layer, IVxEffectSettings* settings)
{
    context->setFaceModelSlots(&m_faceModels);
    CVx3DModelScene* scene = context->modelScene(
        m_sceneLoaderPool.get(), layer, state->resourceFolder, m_caps.largeIndices, creationFlag() != 0);
    if (!scene)
        return;
    // Declared outside the condition so that the reference lives until the update is over; the
    // evaluation structure holds only the raw pointer.
    CVxRefPtr<CVxStoryboard3DFakeFaceLandmarks> landmarks;
    if (scene->importFlags() & CVx3DModelScene::LandmarkBones)
        landmarks = VxStoryboard3DObjectParam<CVxStoryboard3DFakeFaceLandmarks>(settings, 1350);
    SStoryboard3DModelEvaluation evaluation { state, context, layer, m_caps.uniformBuffers, &state->drawList,
        landmarks.get() };

    const CVxRefPtr<CVxStoryboard3DSceneAnimInfo> animations
        = VxStoryboard3DObjectParam<CVxStoryboard3DSceneAnimInfo>(settings, 500);
    const SVx3DModelAnimationSelection selection
        = storyboard3DAnimationSelection(animations.get(), layer->id(), state->sceneTime);
    // Stays null, and the update runs without physics state, when the scene has no bone physics or
    // the boolean setting is on.
    SVx3DModelPhysicsState* physics = nullptr;
    if (!scene->bonePhysics().empty() && !settings->GetBooleanParam(1400))
        physics = context->physicsState(scene, settings->GetIntParam(1050));
    CVxRefPtr<CVxStoryboard3DMorphingInfo> morphing;
    if (scene->hasMorphTargets())
        morphing = VxStoryboard3DObjectParam<CVxStoryboard3DMorphingInfo>(settings, 1500);
    const CVxRefPtr<CVxStoryboard3DMaterialInfo> materials
        = VxStoryboard3DObjectParam<CVxStoryboard3DMaterialInfo>(settings, 1700);
    const CVxRefPtr<CVxStoryboard3DBoneOpInfo> boneOperations
        = VxStoryboard3DObjectParam<CVxStoryboard3DBoneOpInfo>(settings, 1900);

    // Must be read before the update: it marks where this layer's items begin, so the overrides
    // below leave those of earlier layers alone.
    const std::size_t first = state->drawList.size();
    scene->update(&evaluation, layer->worldMatrix(), selection, state->sceneTime, physics, morphing.get(),
        materials.get(), boneOperations.get(), storyboard3DFakeFaceLandmark, storyboard3DModelDrawItem);

    // A diffuse path in the settings takes precedence over texture control, even for a scene that
    // is no built-in face model: the method then returns without changing anything.
    const CVxString diffuse = settings->GetStringParam(1300);
    if (!diffuse.isEmpty()) {
        // Only the built-in face models take the override.
        if (scene->importFlags() & CVx3DModelScene::BuiltInFaceModel)
            storyboard3DSetDiffusePath(
                &state->drawList, first, VxResolveStoryboardResource(state->resourceFolder, diffuse));
        return;
    }
    if (!state->textureControl)
        return;
    const auto found = state->textureControl->controls().find(layer->id());
    if (found == state->textureControl->controls().end())
        return;
    const SVxStoryboard3DTexControl& control = found->second;
    // The flag decides whether the path is used as it stands or resolved against the resource
    // folder first.
    storyboard3DSetDiffusePath(&state->drawList, first,
        control.flag ? control.texts[1] : VxResolveStoryboardResource(state->resourceFolder, control.texts[1]));
}

void CVxStoryboard3D::RequestModelPrograms(
    CVxStoryboard3DEffectContext* context, const SVxStoryboardResourceFolder& folder, CVxStoryboard3DLayer* layer)
{
    context->setFaceModelSlots(&m_faceModels);
    CVx3DModelScene* scene
        = context->modelScene(m_sceneLoaderPool.get(), layer, folder, m_caps.largeIndices, creationFlag() != 0);
    if (!scene)
        return;
    bool bones = false;
    // One mesh with both bones and skin data is enough to make the whole layer count as skinned.
    // Without uniform buffers the bone variants are ruled out, matching the GPU skinning flag used
    // in evaluation.
    for (const auto& mesh : scene->meshes())
        bones = bones || (!mesh.second->bones.empty() && !mesh.second->skinData.empty());
    bones = bones && m_caps.uniformBuffers;
    bool detailMaps = false;
    bool pbrMaps = false;
    for (const SVx3DModelMaterial& material : scene->materials()) {
        const auto named = [&](std::size_t slot) { return !material.textureSlots[slot].path.isEmpty(); };
        // Standard shading looks only at normal and specular maps. The physically based variant
        // looks at every slot from the normal map on except the specular one, so a normal map
        // counts for both.
        detailMaps = detailMaps || named(SVx3DModelMaterial::NormalSlot) || named(SVx3DModelMaterial::SpecularSlot);
        for (std::size_t slot = SVx3DModelMaterial::NormalSlot; slot < SVx3DModelMaterial::SlotCount; ++slot)
            pbrMaps = pbrMaps || (slot != SVx3DModelMaterial::SpecularSlot && named(slot));
    }
    EVxStoryboard3DProgramVariant variant = VxStoryboard3DNoShading;
    std::uint32_t streams = 3;
    // The stream masks have to match those used when drawing. A standard layer with a normal map
    // and bones gets 23 | 8 = 31, the value modelShadedProgram lists for that case; without either
    // it gets 7.
    switch (layer->shadingMode()) {
    case CVxStoryboard3DLayer::NoShading:
        variant = bones ? VxStoryboard3DBoneAnimationNoShading : VxStoryboard3DNoShading;
        streams = bones ? 11 : 3;
        break;
    case CVxStoryboard3DLayer::StandardShading:
        variant = detailMaps ? (bones ? VxStoryboard3DBoneAnimationAdvancedShading : VxStoryboard3DAdvancedShading)
                             : (bones ? VxStoryboard3DBoneAnimationStandardShading : VxStoryboard3DStandardShading);
        streams = (detailMaps ? 23 : 7) | (bones ? 8 : 0);
        break;
    case CVxStoryboard3DLayer::PhysicallyBasedShading:
        variant = pbrMaps ? (bones ? VxStoryboard3DBoneAnimationPBRAdvanced : VxStoryboard3DPBRAdvanced)
                          : (bones ? VxStoryboard3DBoneAnimationPBRBasic : VxStoryboard3DPBRBasic);
        streams = (pbrMaps ? 23 : 7) | (bones ? 8 : 0);
        break;
    default:
        return;
    }
    // The result is dropped, as the call serves only to request the program. One variant is
    // requested per layer.
    GetProgram(variant, PreparedProgramKey(*context->description(), *layer, QelTriangleList, streams));
}
