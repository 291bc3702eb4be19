/*
 * Draws the model items that layer evaluation put in the draw list. PrepareDrawItemTextures must
 * run first, as it fills the state's texture map, in which DrawSceneLayer then looks up textures
 * by path. DrawSceneLayer attaches a texture to each material slot, makes sure a GPU-skinned item
 * has its bone matrices uploaded, and chooses the pass by the layer's shading mode. The unlit and
 * lit passes work alike: they compute the matrices, fill one std140 block for each shader stage,
 * and hand DrawMeshPart a function that lists the resource bindings. A failed upload is logged and
 * the item is skipped for that pass.
 */
#include "CVxStoryboard3D.h"

#include "CQelContext.h"
#include "CQelStd140Writer.h"
#include "CVxMatrix3x3.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DModelTextures.h"
#include "CVxStoryboard3DSceneLayerInfo.h"
#include "CVxStoryboardParamSet.h"
#include "SQelResourceBinding.h"
#include "SVx3DModelRecords.h"
#include "SVxStoryboard3DRenderState.h"
#include "VxCubeTextures.h"
#include "VxParseInputReference.h"

#include <array>

namespace {

using Slot = CVxStoryboard3DSceneLayerInfo;

// Sixteen 4-byte floats, one full 4x4 matrix per bone.
constexpr std::int32_t kModelBoneMatrixBytes = 64;
// Physically based shading wants the feature and more than ten fragment texture units.
constexpr std::int32_t kModelPbrFeature = 30;
constexpr std::int32_t kModelPbrTextureUnits = 10;

struct SModelShadedProgram {
    EVxStoryboard3DProgramVariant variant;
    // Selects the uniform buffers and, through UniformBlockSize, how many bytes of each block are
    // uploaded.
    std::int32_t passKind;
    std::uint32_t streams;
    // The binding numbers depend on the program family: the advanced programs take their fragment
    // block at 4 and bones at 3, the standard ones at 3 and 2. The bone binding is used only for
    // skinned items.
    std::int32_t fragmentBinding;
    std::int32_t boneBinding;
    const char* name; // in the messages
};

SModelShadedProgram modelShadedProgram(bool advanced, bool skinned)
{
    // Skinning adds 8 to the stream mask, 23 to 31 and 7 to 15. The masks must stay equal to those
    // RequestModelPrograms computes, or the program requested early is not the one drawn with.
    if (advanced)
        return skinned ? SModelShadedProgram { VxStoryboard3DBoneAnimationAdvancedShading, 7, 31, 4, 3, "advanced" }
                       : SModelShadedProgram { VxStoryboard3DAdvancedShading, 4, 23, 4, 3, "advanced" };
    return skinned ? SModelShadedProgram { VxStoryboard3DBoneAnimationStandardShading, 6, 15, 3, 2, "standard" }
                   : SModelShadedProgram { VxStoryboard3DStandardShading, 3, 7, 3, 2, "standard" };
}

float modelLayerOpacity(
    const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context, const CVxStoryboard3DLayer& layer)
{
    CVxStoryboardParamSet* parameters = layer.paramSet();
    CVxExpressionVarCtx* variables = context ? context->expressionVariables() : nullptr;
    // A layer without parameters counts as fully opaque, whereas a light without them evaluates to
    // zero.
    return parameters ? float(parameters->GetFloat(CVxString("opacity"), state.sceneTime, variables)) : 1.0f;
}

bool modelSlotNamed(const CVxStoryboard3DSceneLayerInfo& item, std::size_t slot)
{
    // Tests the path and not the loaded texture. A named map that could not be found still selects
    // the mapped variant, which then samples a placeholder.
    return !item.material.textureSlots[slot].path.isEmpty();
}

bool modelUpload(CQelBuffer* buffer, const std::uint8_t* bytes, std::uint32_t size)
{
    // A missing buffer is treated like a failed upload, so callers have a single error path.
    return buffer && buffer->UploadData(0, bytes, size);
}

} // namespace

void CVxStoryboard3D::PrepareDrawItemTextures(
    SVxStoryboard3DRenderState* state, CVxStoryboard3DEffectContext* context, const CVxStoryboard3DSceneLayerInfo& item)
{
    CVxStoryboard3DModelTextures(m_imageTextures.get(), m_cafTextures.get(), m_cubeTextures.get())
        .prepare(item.material.textureSlots, *context, state->sceneTime, &state->modelTextures);
    PrepareTextureControl(state, context, item);
}

void CVxStoryboard3D::DrawSceneLayer(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
    CVxStoryboard3DSceneLayerInfo* item, CQelCommandBuffer* commands)
{
    for (std::size_t s = 0; s < Slot::SlotCount; ++s) {
        const SVx3DModelTextureSlot& slot = item->material.textureSlots[s];
        // Starts out null and stays so for an empty path, an empty cube face list or a failed
        // lookup; GetSlotTexture later puts a placeholder there.
        CVxRefPtr<CQelTexture> texture;
        int input = 0;
        if (s == Slot::IrradianceSlot || s == Slot::PrefilteredSlot) {
            // Assembled by the preparation; found in the cube cache here.
            if (!slot.cubeFaces.empty() && m_cubeTextures)
                GetCubeTextureFromFiles(m_cubeTextures.get(), slot.cubeFaces, &texture);
        } else if (slot.path.isEmpty()) {
        } else if (VxParseInputReference(slot.path.toUtf8().constData(), &input)) {
            // A path that parses as an input reference names one of the effect's inputs, so it is
            // taken from the state and not from the prepared map.
            texture = VxShareRef(CVxStoryboard3DModelTextures::inputTexture(slot.path, state.inputs, state.inputCount));
        } else {
            const auto found = state.modelTextures.find(slot.path);
            if (found != state.modelTextures.end())
                texture = found->second;
        }
        // Stored even when null, so nothing is left over from an earlier call. The item's
        // reference keeps the texture alive while the passes use it.
        item->material.textures[s] = texture;
    }
    // Every pass of a GPU-skinned item reads the same window of its bone matrices, written by the
    // shadow pass when the item casts one.
    if (item->record.gpuSkinning && !item->boneWindow && !PrepareBoneAnimationUniformBuffer(item)) {
        CVxMessageLogger().error("Prepare bone animation ubo failed.");
        return;
    }
    switch (item->layer()->shadingMode()) {
    case CVxStoryboard3DLayer::NoShading:
        DrawSceneNoShading(state, context, *item, commands);
        break;
    case CVxStoryboard3DLayer::StandardShading:
        DrawSceneShaded(state, context, *item, commands);
        break;
    case CVxStoryboard3DLayer::PhysicallyBasedShading:
        // Needs a context, the feature and at least 11 fragment texture units: 11 passes, 10 does
        // not. Otherwise the item is drawn with the lit pass used for standard shading.
        if (state.gpuContext && state.gpuContext->IsFeatureSupported(kModelPbrFeature)
            && state.gpuContext->GetLimit(QelLimitMaxFragmentTextureUnits) > kModelPbrTextureUnits) {
            DrawPbrModelMesh(state, context, *item, commands);
        } else {
            DrawSceneShaded(state, context, *item, commands);
        }
        break;
    default:
        break;
    }
}

SVxStoryboard3DTexturePair CVxStoryboard3D::GetSlotTexture(const CVxStoryboard3DSceneLayerInfo& item, std::size_t slot)
{
    const SVx3DModelTextureSlot& info = item.material.textureSlots[slot];
    if (CQelTexture* texture = item.material.textures[slot].get()) {
        CQelSampler* sampler = GetSceneTextureSampler(std::int32_t(slot), info.wrapU, info.wrapV);
        // A texture without a sampler of its own still gets linear filtering, so the pair can be
        // bound without further checks.
        return { texture, sampler ? sampler : m_defaults.linear.get() };
    }
    // The placeholder is white for a still image, which leaves a colour multiplied by it
    // unchanged, and transparent for an animated one.
    return { info.animated ? m_defaults.transparent.get() : m_defaults.white.get(), m_defaults.nearest.get() };
}

bool CVxStoryboard3D::PrepareBoneAnimationUniformBuffer(CVxStoryboard3DSceneLayerInfo* item)
{
    // Cleared first and set again only after a successful upload, so a non-null window means the
    // matrices are in place. DrawSceneLayer relies on this to skip a second upload.
    item->boneWindow = nullptr;
    const std::size_t count = item->mesh ? item->mesh->bones.size() : 0;
    const std::size_t bytes = count * std::size_t(kModelBoneMatrixBytes);
    // Checked before anything is copied, because the same limit sizes the stack array below. For
    // example, 60 bones need 60 * 64 = 3840 bytes.
    if (bytes > std::size_t(CVxStoryboard3DUniformBuffers::kBoneBlockSize)) {
        CVxMessageLogger().error("Too many bones to fit in ubo!");
        return false;
    }
    std::int32_t offset = 0;
    // With no mesh or no bones nothing is allocated, and the null buffer leads to the failure
    // return below.
    CQelBuffer* buffer = count ? AllocateBoneWindow(std::int32_t(bytes), &offset) : nullptr;
    // One upload of the whole window, gathered on the stack.
    std::array<float, CVxStoryboard3DUniformBuffers::kBoneBlockSize / sizeof(float)> matrices;
    for (std::size_t i = 0; i < count; ++i) {
        const float* values = item->mesh->bones[i]->skinningMatrix.constData();
        // Bone i starts at float 16 * i, so bone 2 fills floats 32 to 47. The rest of the array
        // stays uninitialized, which does no harm as only the bytes counted above are uploaded.
        std::copy(values, values + 16, matrices.begin() + std::ptrdiff_t(16 * i));
    }
    if (!buffer || !buffer->UploadData(std::uint32_t(offset), matrices.data(), std::uint32_t(bytes))) {
        CVxMessageLogger().error(
            "Map bone animation ubo buffer failed when draw 3d scene no shading layer in storyboard3d.");
        return false;
    }
    item->boneWindow = buffer;
    item->boneWindowOffset = offset;
    return true;
}

void CVxStoryboard3D::DrawSceneNoShading(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
    const CVxStoryboard3DSceneLayerInfo& item, CQelCommandBuffer* commands)
{
    const CVxStoryboard3DLayer& layer = *item.layer();
    const SVxStoryboard3DTexturePair texture = GetSlotTexture(item, Slot::DiffuseSlot);
    const bool skinned = item.record.gpuSkinning;
    SVxStoryboard3DProgramKey key;
    FillProgramKey(state, item, &key);
    const SVxStoryboard3DProgramPair& pair
        = GetProgram(skinned ? VxStoryboard3DBoneAnimationNoShading : VxStoryboard3DNoShading, key);
    const std::int32_t passKind = skinned ? 2 : 0;
    const CVxStoryboard3DSceneLayerInfo::SMaterial& material = item.material;
    const bool named = modelSlotNamed(item, Slot::DiffuseSlot);
    // Three opacities multiply into one alpha, and the colour is premultiplied by it. Opacities of
    // 0.5, 0.8 and 1 give 0.4; a diffuse channel of 0.5 is then written as 0.2, or as 0.4 when a
    // diffuse map is named, since the map replaces the colour.
    const float a = material.opacity * modelLayerOpacity(state, context, layer) * state.OpacityFactor(layer);
    const float colour[4] = { a * (named ? 1 : material.diffuse[0]), a * (named ? 1 : material.diffuse[1]),
        a * (named ? 1 : material.diffuse[2]), a };

    const CVxMatrix4x4 model = ModelMatrix(state, layer, item.meshMatrix);
    // A mirroring transform reverses the winding of the triangles, so DrawMeshPart has to be told
    // or front and back faces would change places.
    const bool mirrored = IsMirroringTransform(state.view * model);
    // Applied from right to left: model, view and projection, and the clip space correction last.
    const CVxMatrix4x4 mvp = ClipCorrection(state) * state.viewProjection * model;
    float texCoordMatrix[9];
    TexCoordMatrix(texture.texture, {}, texCoordMatrix);
    // A mat4 takes 64 bytes, and a std140 mat3 takes 48 because each of its columns is padded to
    // 16, which makes 112.
    std::uint8_t vertexBytes[112] = {};
    CQelStd140Writer vertex(vertexBytes);
    vertex.WriteMat4(mvp.constData());
    vertex.WriteMat3(texCoordMatrix);
    CQelBuffer* vertexBlock = GetUniformBuffer(passKind, QelStageMaskVertex);
    if (!modelUpload(vertexBlock, vertexBytes, sizeof(vertexBytes))) {
        CVxMessageLogger().error(
            "Map vertex stage ubo buffer failed when draw 3d scene no shading layer in storyboard3d.");
        return;
    }
    // A vec4 of 16 bytes followed by one float.
    std::uint8_t fragmentBytes[20] = {};
    CQelStd140Writer fragment(fragmentBytes);
    fragment.WriteVec4(colour);
    fragment.WriteFloat(item.rgbGain());
    CQelBuffer* fragmentBlock = GetUniformBuffer(passKind, QelStageMaskFragment);
    if (!modelUpload(fragmentBlock, fragmentBytes, sizeof(fragmentBytes))) {
        CVxMessageLogger().error(
            "Map fragment stage ubo buffer failed when draw no shading 3d scene layer in storyboard3d.");
        return;
    }
    // The face side is ignored because no normals are used here. The stream masks are the ones
    // RequestModelPrograms asks for in this mode.
    DrawMeshPart(state, commands, pair, item, item.record, skinned ? 11 : 3, mirrored, [&](bool) {
        std::vector<SQelResourceBinding> bindings {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, vertexBlock),
            SQelResourceBinding::UniformBuffer(1, QelStageMaskFragment, fragmentBlock),
            SQelResourceBinding::SampledTexture(8, QelStageMaskFragment, texture.texture, texture.sampler),
        };
        // The window is set at this point, since DrawSceneLayer gives up on a skinned item whose
        // matrices could not be uploaded.
        if (skinned)
            bindings.push_back(SQelResourceBinding::UniformBuffer(3, QelStageMaskVertex, item.boneWindow,
                item.boneWindowOffset, CVxStoryboard3DUniformBuffers::kBoneBlockSize));
        return bindings;
    });
}

void CVxStoryboard3D::DrawSceneShaded(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
    const CVxStoryboard3DSceneLayerInfo& item, CQelCommandBuffer* commands)
{
    const CVxStoryboard3DLayer& layer = *item.layer();
    const CVxStoryboard3DSceneLayerInfo::SMaterial& material = item.material;
    const bool reflection = modelSlotNamed(item, Slot::ReflectionSlot);
    const bool normalMap = modelSlotNamed(item, Slot::NormalSlot);
    const bool specularMap = modelSlotNamed(item, Slot::SpecularSlot);
    // Either map switches to the advanced program; flags in its blocks then tell the shader which
    // of the two is there.
    const bool advanced = normalMap || specularMap;
    const SVx3DModelTextureSlot& reflectionSlot = material.textureSlots[Slot::ReflectionSlot];
    // Without a reflection map these are neutral fill-in values, written next to a reflection flag
    // of 0.
    const float reflectivity = reflection ? reflectionSlot.reflectivity : 1.0f;
    const bool panoramic = reflection ? reflectionSlot.panoramic : true;
    const float normalIntensity = normalMap ? material.normalMapIntensity : 1.0f;

    const CVxMatrix4x4 model = ModelMatrix(state, layer, item.meshMatrix);
    const bool mirrored = IsMirroringTransform(model);
    const float opacity = modelLayerOpacity(state, context, layer) * material.opacity * state.OpacityFactor(layer);
    CQelBuffer* lights = nullptr;
    CQelBuffer* shadows = nullptr;
    // Fetches the light and shadow blocks shared by the lit programs. Without them the item is not
    // drawn.
    if (!PrepareLitBlocks(
            state, context, item.IsShadowReceiver(), "Prepare light params uniform buffer.", &lights, &shadows))
        return;
    std::array<SVxStoryboard3DTexturePair, 4> textures;
    // The standard program uses slots 0 and 1, the advanced one 0 to 3. Diffuse and reflection
    // must therefore be the first two slots, with normal and specular after them, because the
    // matrices below and the texture bindings use the same index.
    for (std::size_t s = 0; s < (advanced ? 4u : 2u); ++s)
        textures[s] = GetSlotTexture(item, s);
    const bool skinned = item.record.gpuSkinning;
    const SModelShadedProgram program = modelShadedProgram(advanced, skinned);
    SVxStoryboard3DProgramKey key;
    FillProgramKey(state, item, &key);
    const SVxStoryboard3DProgramPair& pair = GetProgram(program.variant, key);
    // Identity for a map whose rows run as the shapes' v does, else turned over.
    const auto mapMatrix = [&](std::size_t slot, float out[9]) {
        // The diffuse slot gets its matrix even when unnamed, computed from the placeholder
        // texture. Other unnamed slots keep the identity.
        if (modelSlotNamed(item, slot) || slot == Slot::DiffuseSlot) {
            TexCoordMatrix(textures[slot].texture, {}, out);
            return;
        }
        const float identity[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
        std::copy(identity, identity + 9, out);
    };
    float diffuseMatrix[9];
    float reflectionMatrix[9];
    mapMatrix(Slot::DiffuseSlot, diffuseMatrix);
    mapMatrix(Slot::ReflectionSlot, reflectionMatrix);
    const CVxMatrix4x4 viewProjection = ClipCorrection(state) * state.projection * state.view;

    // Sized for the larger, standard layout: 64 + 48 + 64 + 48 = 224 bytes. The advanced one ends
    // at 180, as it has an integer in place of the last matrix.
    std::uint8_t vertexBytes[224] = {};
    CQelStd140Writer vertex(vertexBytes);
    vertex.WriteMat4(model.constData());
    vertex.WriteMat3(model.normalMatrix().values);
    vertex.WriteMat4(viewProjection.constData());
    // The diffuse matrix goes to the vertex stage in the standard program, but to the fragment
    // stage in the advanced one.
    if (advanced)
        vertex.WriteInt(normalMap ? 1 : 0);
    else
        vertex.WriteMat3(diffuseMatrix);
    CQelBuffer* vertexBlock = GetUniformBuffer(program.passKind, QelStageMaskVertex);
    // The upload size comes from UniformBlockSize and not from the array, so it must not exceed
    // the 224 bytes held here. The fragment block has the same rule with 324.
    if (!modelUpload(vertexBlock, vertexBytes, std::uint32_t(UniformBlockSize(program.passKind, QelStageMaskVertex)))) {
        CVxMessageLogger().error(
            "Map vertex stage ubo buffer failed when draw %s shading 3d scene layer in storyboard3d.", program.name);
        return;
    }

    // The advanced layout ends at exactly 324 bytes: its last matrix covers 272 to 320 and the
    // normal intensity follows. The standard layout ends at 136.
    std::uint8_t fragmentBytes[324] = {};
    CQelStd140Writer fragment(fragmentBytes);
    // Both layouts contain this run of fields, but at different places. The shininess fills the 4
    // bytes of padding after the ambient colour, so it has to come directly after it.
    const auto writeColours = [&]() {
        fragment.WriteVec3(material.emissive);
        fragment.WriteVec3(material.diffuse);
        fragment.WriteVec3(material.specular);
        fragment.WriteVec3(material.ambient);
        fragment.WriteFloat(material.shininess);
    };
    if (advanced) {
        float specularMatrix[9];
        float normalMatrix[9];
        mapMatrix(Slot::SpecularSlot, specularMatrix);
        mapMatrix(Slot::NormalSlot, normalMatrix);
        fragment.WriteMat3(diffuseMatrix);
        // Opacity is passed on its own here and is not multiplied into the colours, unlike in the
        // unlit pass. The order of these writes is the block's layout, so it must match the
        // shader's declaration.
        fragment.WriteFloat(opacity);
        fragment.WriteFloat(item.rgbGain());
        writeColours();
        fragment.WriteInt(reflection ? 1 : 0);
        fragment.WriteMat3(reflectionMatrix);
        fragment.WriteFloat(reflectivity);
        fragment.WriteInt(panoramic ? 1 : 0);
        fragment.WriteInt(specularMap ? 1 : 0);
        fragment.WriteMat3(specularMatrix);
        fragment.WriteInt(normalMap ? 1 : 0);
        fragment.WriteMat3(normalMatrix);
        fragment.WriteFloat(normalIntensity);
    } else {
        writeColours();
        fragment.WriteFloat(opacity);
        fragment.WriteFloat(item.rgbGain());
        fragment.WriteInt(reflection ? 1 : 0);
        fragment.WriteMat3(reflectionMatrix);
        fragment.WriteFloat(reflectivity);
        fragment.WriteInt(panoramic ? 1 : 0);
    }
    CQelBuffer* fragmentBlock = GetUniformBuffer(program.passKind, QelStageMaskFragment);
    if (!modelUpload(
            fragmentBlock, fragmentBytes, std::uint32_t(UniformBlockSize(program.passKind, QelStageMaskFragment)))) {
        CVxMessageLogger().error(
            "Map fragment stage ubo buffer failed when draw %s shading 3d scene layer in storyboard3d.", program.name);
        return;
    }
    // The bindings are built per face side, because binding 1 carries a different normal sign for
    // front and back faces.
    DrawMeshPart(state, commands, pair, item, item.record, program.streams, mirrored, [&](bool front) {
        std::vector<SQelResourceBinding> bindings {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, vertexBlock),
            SQelResourceBinding::UniformBuffer(
                1, QelStageMaskVertex, front ? m_defaults.frontNormalSign.get() : m_defaults.backNormalSign.get()),
            SQelResourceBinding::UniformBuffer(program.fragmentBinding, QelStageMaskFragment, fragmentBlock),
            SQelResourceBinding::UniformBuffer(6, QelStageMaskFragment, shadows),
            SQelResourceBinding::UniformBuffer(7, QelStageMaskFragment, lights),
        };
        // The window is shared by the item's passes, so its offset has to be bound along with the
        // buffer.
        if (skinned)
            bindings.push_back(SQelResourceBinding::UniformBuffer(
                program.boneBinding, QelStageMaskVertex, item.boneWindow, item.boneWindowOffset));
        // Slot s is bound at 8 + s, which gives 8 and 9 for the standard program and 8 to 11 for
        // the advanced one.
        for (std::size_t s = 0; s < (advanced ? 4u : 2u); ++s)
            bindings.push_back(SQelResourceBinding::SampledTexture(
                std::int32_t(8 + s), QelStageMaskFragment, textures[s].texture, textures[s].sampler));
        AppendShadowTextureBindings(state, &bindings);
        return bindings;
    });
}
