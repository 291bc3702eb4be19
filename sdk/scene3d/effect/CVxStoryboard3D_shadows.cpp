/*
 * Renders a depth map for each directional light that casts shadows and packs the results for the
 * shaders that receive them. RenderShadowMaps fits an orthographic light matrix around the scene
 * or the camera's view, prepares a texture and sampler for the light's slot, and draws the casting
 * layers into it. A slot of the render state is switched on only after its map was recorded. Slot
 * numbers equal light indices throughout, so flags, matrices and textures line up.
 */
#include "CVxStoryboard3D.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DCamera.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DLight.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "CVxStoryboard3DSceneLayerInfo.h"
#include "CVxStoryboardParamSet.h"
#include "IVxEffectSettings.h"
#include "QelRetain.h"
#include "SQelResourceBinding.h"
#include "SVxStoryboard3DRenderState.h"
#include "Vx3DBoundingBoxes.h"

#include <algorithm>
#include <cmath>

namespace {

// The std140 layout written by PrepareShadowParams, with three matrices: 16 for the padded vec2,
// 48 for three ints, 192 for the matrices, 144 for nine vec2s and 48 for three ints, 448 in all. A
// change to any member must change this number too.
constexpr std::int32_t kStoryboard3DShadowBlockSize = 448;
constexpr std::int32_t kStoryboard3DShadowPass = 15;
constexpr std::int32_t kStoryboard3DBicubicShadowPass = 16;
constexpr std::int32_t kStoryboard3DBoneShadowPass = 17;
// The base for the per-light sampler slots: light 0 uses 10, light 1 uses 11.
constexpr std::uint32_t kStoryboard3DShadowSamplerSlot = 10;
// Nine x, y pairs; the count of 9 passed to WriteVec2Array has to match.
constexpr float kStoryboard3DPoissonDisk[18] = { 0.64409399f, 0.022554001f, -0.319498f, 0.477828f, -0.49430799f,
    -0.97869802f, 0.87878001f, -0.97900319f, 0.96728402f, 0.72338003f, -0.99456769f, 0.045258f, -0.98480177f,
    0.89873999f, 0.16135199f, -0.58678001f, 0.233436f, 0.98992801f };

// The light looks along its own -z at the centre, from one unit before it.
CVxMatrix4x4 storyboard3DLightView(const CVxVector3D& direction, const CVxVector3D& centre)
{
    CVxMatrix4x4 view;
    view.lookAt(centre - direction, centre, CVxVector3D { 0, 1, 0 });
    return view;
}

// A square orthographic box around the light-space box, deep enough for all of it.
CVxMatrix4x4 storyboard3DShadowProjection(const SVx3DBoundingBox& box)
{
    // The longer side is used for both axes: a box 4 wide and 10 high gives -5 to 5 each way.
    // Centring on zero works because the light view looks straight at the centre of the box.
    const float size = std::max(box.maxX - box.minX, box.maxY - box.minY);
    CVxMatrix4x4 projection;
    // The view looks along -z, so near and far are the negated z limits. For a box 10 deep whose
    // centre lies at z = -1, z runs from -6 to 4, giving near -4 and far 6; an orthographic
    // projection accepts a negative near.
    projection.ortho(-size / 2, size / 2, -size / 2, size / 2, -box.maxZ, -box.minZ);
    return projection;
}

CVxVector3D storyboard3DBoxCentre(const SVx3DBoundingBox& box)
{
    return { (box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2 };
}

} // namespace

// Takes the union of the world boxes of everything in drawList, casters or not, so that receivers
// lie inside the map as well. The result maps world space to the light's clip space.
CVxMatrix4x4 CVxStoryboard3D::ComputeShadowMatrixFromScene(
    const CVxStoryboard3DLight& light, const SVxStoryboard3DRenderState& state)
{
    SVx3DBoundingBox scene;
    for (const std::unique_ptr<CVxStoryboard3DLayerInfo>& info : state.drawList) {
        const auto* item = dynamic_cast<const CVxStoryboard3DSceneLayerInfo*>(info.get());
        // Entries other than scene layer infos have no mesh matrix, so identity stands in.
        const CVxMatrix4x4 world = ModelMatrix(state, *info->layer(), item ? item->meshMatrix : CVxMatrix4x4());
        scene = Vx3DUnionBox(scene, Vx3DTransformBox(info->bounds(), world));
    }
    const CVxMatrix4x4 view = storyboard3DLightView(LightDirection(light), storyboard3DBoxCentre(scene));
    return storyboard3DShadowProjection(Vx3DTransformBox(scene, view)) * view;
}

// Fits the map to what the camera can see instead of the whole scene. The viewed volume is boxed
// in camera space and then boxed again in light space. The defaults for near, far and angle hold
// when there is no camera.
CVxMatrix4x4 CVxStoryboard3D::ComputeShadowMatrixFromCamera(const CVxStoryboard3DLight& light,
    const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context, IVxEffectSettings* settings)
{
    float nearPlane = 1;
    float farPlane = 10000;
    float fovY = 45;
    if (state.faceMode) {
        nearPlane = float(settings->GetFloatParam(1110));
        farPlane = float(settings->GetFloatParam(1120));
        fovY = float(settings->GetFloatParam(1100));
    } else if (state.camera) {
        nearPlane = state.camera->nearPlane();
        farPlane = state.camera->farPlane();
        fovY = float(state.camera->paramSet()->GetFloat(
            CVxString("fovY"), state.sceneTime, context ? context->expressionVariables() : nullptr));
    }
    // The midpoint between near and far on the camera's -z axis, taken to world space: near 1 and
    // far 99 give z = -50.
    const CVxVector3D centre = state.inverseView.map(CVxVector3D { 0, 0, -(nearPlane + farPlane) / 2 });
    const bool orthographic
        = !state.faceMode && state.camera && state.camera->projectionMode() == CVxStoryboard3DCamera::Orthographic;
    // The factor of pi / 360 halves the angle and turns it into radians. In perspective this is
    // the height at the far plane, the widest part: far 100 and 90 degrees give 200.
    const float height = orthographic ? state.sceneHeight : 2 * farPlane * std::tan(fovY * 3.14159265f / 360.0f);
    const SVxRectF& rect = state.imageRects[SVxStoryboard3DRenderState::kOutputEntry];
    // The rectangle's top is the larger y. A rectangle of no height falls back to a square aspect
    // instead of dividing by zero.
    const float aspect = rect.top != rect.bottom ? (rect.right - rect.left) / (rect.top - rect.bottom) : 1.0f;
    const float halfWidth = height / 2 * aspect;
    // The far plane's extent is used along the whole depth, so the box encloses the narrower near
    // part too.
    const SVx3DBoundingBox frustum { -halfWidth, halfWidth, -height / 2, height / 2, -farPlane, -nearPlane };
    const CVxMatrix4x4 view = storyboard3DLightView(LightDirection(light), centre);
    // Reading from the right, inverseView takes the box from camera to world space and view takes
    // it on to light space. The final factor of view makes the returned matrix start from world
    // space.
    return storyboard3DShadowProjection(Vx3DTransformBox(frustum, view * state.inverseView)) * view;
}

// Keeps one square depth texture per light slot and recreates it only when the size changes. On
// success m_shadowTextures[slot] is ready to be drawn into.
bool CVxStoryboard3D::PrepareShadowTexture(std::int32_t size, std::size_t slot)
{
    if (slot >= m_shadowTextures.size())
        return false;
    CVxRefPtr<CQelTexture>& texture = m_shadowTextures[slot];
    if (texture && texture->GetSize().width == size && texture->GetSize().height == size)
        return true;
    CQelContext* context = CQelContext::GetCurrent();
    if (!context) {
        CVxMessageLogger().error("Current qel context is nullptr, when alloc texture for shadow mapping.");
        return false;
    }
    texture.reset(context->CreateTexture(m_caps.depthFormat(false), { size, size }, 1, QelTextureRenderTarget));
    if (!texture || !texture->IsValid()) {
        // Dropping an invalid texture makes the next call try again instead of reusing it on its
        // size.
        texture.reset();
        return false;
    }
    return true;
}

// Creates the slot's sampler once and returns a borrowed pointer; m_shadowSamplers keeps the
// reference.
CQelSampler* CVxStoryboard3D::PrepareShadowSampler(std::size_t slot)
{
    if (slot >= m_shadowSamplers.size())
        return nullptr;
    CVxRefPtr<CQelSampler>& sampler = m_shadowSamplers[slot];
    if (sampler)
        return sampler.get();
    CQelContext* context = CQelContext::GetCurrent();
    if (!context) {
        CVxMessageLogger().error("Current qel context is nullptr, when alloc texture for shadow mapping.");
        return nullptr;
    }
    sampler.reset(context->GetSampler(kStoryboard3DShadowSamplerSlot + std::uint32_t(slot), QelFilterNearest,
        QelFilterNearest, QelMipNone, QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0));
    return sampler.get();
}

void CVxStoryboard3D::RenderShadowMaps(SVxStoryboard3DRenderState* state, CVxStoryboard3DEffectContext* context,
    IVxEffectSettings* settings, CQelCommandBuffer* commands)
{
    if (!state->shadowsNeeded)
        return;
    const CVxStoryboard3DSceneDescription* description = context ? context->description() : nullptr;
    // Lights that are skipped still use up their index, so a slot always belongs to the light of
    // the same number. With lights 0 and 2 casting, slot 1 is left as it was.
    for (std::size_t slot = 0; slot < state->lights.size() && slot < kMaxLights; ++slot) {
        const CVxStoryboard3DLight& light = *state->lights[slot];
        if (light.lightType() != CVxStoryboard3DLight::DirectionalLight || !light.shadowEnabled())
            continue;
        // In face mode and in the viewer's view the map covers the whole scene rather than the
        // render camera's volume.
        const bool wholeScene = state->faceMode
            || (description && description->viewFrom() == CVxStoryboard3DSceneDescription::ViewerCamera);
        const CVxMatrix4x4 matrix = wholeScene ? ComputeShadowMatrixFromScene(light, *state)
                                               : ComputeShadowMatrixFromCamera(light, *state, context, settings);
        float bias = 0;
        float slopeScaledBias = 0;
        light.GetShadowBias(&bias, &slopeScaledBias);
        CQelSampler* sampler = PrepareShadowSampler(slot);
        // The order of the tests matters: PrepareShadowTexture may replace the texture, and its
        // pointer is read only after that. Any failure leaves the slot untouched and goes on to
        // the next light.
        if (!PrepareShadowTexture(state->shadowMapSize, slot) || !sampler
            || !RenderShadowMap(*state, matrix, bias, slopeScaledBias, commands, m_shadowTextures[slot].get()))
            continue;
        state->shadowEnabled[slot] = 1;
        state->shadowMatrices[slot] = matrix;
        // The state takes its own references, so the pair outlives a later replacement in the
        // member arrays. The sampler is a borrowed raw pointer and therefore has to be retained.
        state->shadowTextures[slot] = { m_shadowTextures[slot], QelRetain(sampler) };
    }
}

// Records one pass with depth and no colour. Depth must be stored, because it is the pass's whole
// result. With no casters the map stays at 1.0 everywhere and the call still succeeds.
bool CVxStoryboard3D::RenderShadowMap(const SVxStoryboard3DRenderState& state, const CVxMatrix4x4& matrix, float bias,
    float slopeScaledBias, CQelCommandBuffer* commands, CQelTexture* texture)
{
    if (!commands || !texture)
        return false;
    const CVxRefPtr<CQelGraphicsRenderTarget> target(CQelGraphicsRenderTarget::CreateWithDepthTexture({}, texture, 0));
    if (!target)
        return false;
    target->depthLoadAction = QelLoadClear;
    target->clearDepth = 1.0f;
    target->depthStoreAction = QelStoreStore;
    commands->BeginGraphicsPass(target.get(), 0);
    const float viewport[6] = { 0, 0, float(texture->GetSize().width), float(texture->GetSize().height), 0, 1 };
    commands->SetViewport(viewport);
    for (const std::unique_ptr<CVxStoryboard3DLayerInfo>& info : state.drawList) {
        if (info->IsShadowCaster())
            DrawLayerShadow(state, matrix, *info, bias, slopeScaledBias, commands);
    }
    commands->EndGraphicsPass();
    return true;
}

// FillProgramKey runs first and the shadow pass's needs then override it: one sample, depth
// testing, and -1 as the colour format because the target has no colour. The bias is part of the
// key, so lights with different biases ask for different pipelines.
SVxStoryboard3DProgramKey CVxStoryboard3D::ShadowProgramKey(
    const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayerInfo& info, float bias, float slopeScaledBias)
{
    SVxStoryboard3DProgramKey key;
    FillProgramKey(state, info, &key);
    key.multisample = false;
    key.depthTest = true;
    key.polygonOffsetFactor = slopeScaledBias;
    key.polygonOffsetUnits = bias;
    key.colorFormat = -1;
    return key;
}

// Scene layers take their own route; other layers are drawn part by part. A failed patch upload
// gives up the whole layer, while a failed matrix upload skips just that part.
void CVxStoryboard3D::DrawLayerShadow(const SVxStoryboard3DRenderState& state, const CVxMatrix4x4& matrix,
    CVxStoryboard3DLayerInfo& info, float bias, float slopeScaledBias, CQelCommandBuffer* commands)
{
    if (auto* item = dynamic_cast<CVxStoryboard3DSceneLayerInfo*>(&info)) {
        DrawModelLayerShadow(state, matrix, *item, bias, slopeScaledBias, commands);
        return;
    }
    if (!info.hasGeometry())
        return;
    const bool bicubic = info.isPatch();
    const SVxStoryboard3DProgramPair& pair
        = GetProgram(bicubic ? VxStoryboard3DBicubicShadowMapping : VxStoryboard3DShadowMapping,
            ShadowProgramKey(state, info, bias, slopeScaledBias));
    std::vector<SVx3DMeshPart> parts;
    info.AppendMeshParts(&parts);
    for (const SVx3DMeshPart& part : parts) {
        CQelBuffer* vertexBlock
            = GetUniformBuffer(bicubic ? kStoryboard3DBicubicShadowPass : kStoryboard3DShadowPass, QelStageMaskVertex);
        std::uint8_t bytes[300] = {};
        // 112 is the size of the two matrices at the front of the block, which
        // UploadShadowVertexBlock writes afterwards.
        if (!StagePatch(info, vertexBlock, bytes, 112)) {
            CVxMessageLogger().error(
                "Map vertex stage ubo buffer failed when draw layer shadow mapping in storyboard3d.");
            return;
        }
        const CVxMatrix4x4 model = ModelMatrix(state, *info.layer(), part.localMatrix);
        if (!UploadShadowVertexBlock(state, matrix * model, vertexBlock, bytes)) {
            CVxMessageLogger().error("Map ubo buffer failed when draw no shading layer in storyboard3d.");
            continue;
        }
        // Both sides cast: the depth map is seen from the light.
        DrawShadowPart(state, commands, pair, part.buffers, bicubic ? 2u : 3u, IsMirroringTransform(model),
            { SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, vertexBlock) });
    }
}

// Draws a model's mesh with one extra case: a skinned mesh also needs its bone matrices, bound at
// slot 3 as a window of kBoneBlockSize bytes into a larger buffer.
void CVxStoryboard3D::DrawModelLayerShadow(const SVxStoryboard3DRenderState& state, const CVxMatrix4x4& matrix,
    CVxStoryboard3DSceneLayerInfo& item, float bias, float slopeScaledBias, CQelCommandBuffer* commands)
{
    const bool skinned = item.record.gpuSkinning;
    // The main pass reads the same window of bone matrices later in the frame.
    if (skinned && !item.boneWindow && !PrepareBoneAnimationUniformBuffer(&item)) {
        CVxMessageLogger().error("Prepare bone animation ubo failed.");
        return;
    }
    const SVxStoryboard3DProgramPair& pair
        = GetProgram(skinned ? VxStoryboard3DBoneAnimationShadowMapping : VxStoryboard3DShadowMapping,
            ShadowProgramKey(state, item, bias, slopeScaledBias));
    const CVxMatrix4x4 model = ModelMatrix(state, *item.layer(), item.meshMatrix);
    CQelBuffer* vertexBlock
        = GetUniformBuffer(skinned ? kStoryboard3DBoneShadowPass : kStoryboard3DShadowPass, QelStageMaskVertex);
    std::uint8_t bytes[112] = {};
    if (!UploadShadowVertexBlock(state, matrix * model, vertexBlock, bytes)) {
        CVxMessageLogger().error(
            "Map vertex stage ubo buffer failed when draw 3d scene no shading layer in storyboard3d.");
        return;
    }
    std::vector<SQelResourceBinding> bindings { SQelResourceBinding::UniformBuffer(
        0, QelStageMaskVertex, vertexBlock) };
    if (skinned)
        bindings.push_back(SQelResourceBinding::UniformBuffer(3, QelStageMaskVertex, item.boneWindow,
            item.boneWindowOffset, CVxStoryboard3DUniformBuffers::kBoneBlockSize));
    // The stream mask 11 is 1 + 2 + 8, so skinned meshes add the stream8 buffer to the usual two.
    DrawShadowPart(state, commands, pair, item.record, skinned ? 11u : 3u, IsMirroringTransform(model), bindings);
}

// The bytes array must hold at least 112 bytes: a mat4 of 64 and an identity mat3 of 48. A null
// vertexBlock returns false, so the caller can report both failures alike.
bool CVxStoryboard3D::UploadShadowVertexBlock(const SVxStoryboard3DRenderState& state, const CVxMatrix4x4& lightModel,
    CQelBuffer* vertexBlock, std::uint8_t* bytes)
{
    static const float kIdentity3x3[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    // The clip correction goes into the drawing matrix alone; the matrix kept in shadowMatrices
    // for receivers is without it.
    const CVxMatrix4x4 mvp = ClipCorrection(state) * lightModel;
    CQelStd140Writer writer(bytes);
    writer.WriteMat4(mvp.constData());
    writer.WriteMat3(kIdentity3x3);
    return vertexBlock && vertexBlock->UploadData(0, bytes, 112);
}

// Each bit of streams adds one vertex buffer, and the entries are packed without gaps: a mask of 2
// puts texture coordinates at entry 0. Bits 1 and 2 have fallback buffers for parts lacking that
// data; bit 8 has none. Mirrored models use the second pipeline of the pair, since mirroring
// reverses the winding of their triangles.
void CVxStoryboard3D::DrawShadowPart(const SVxStoryboard3DRenderState& state, CQelCommandBuffer* commands,
    const SVxStoryboard3DProgramPair& pair, const SVx3DVertexBufferDesc& part, std::uint32_t streams, bool mirrored,
    const std::vector<SQelResourceBinding>& bindings)
{
    SQelVertexBufferEntry entries[3];
    std::uint32_t count = 0;
    const std::uint32_t flags = std::uint32_t(part.attributeFlags);
    if (streams & 1)
        entries[count++]
            = { part.positionNormalBuffer ? part.positionNormalBuffer.get() : m_defaults.positionNormalFallback.get(),
                  0 };
    if (streams & 2)
        entries[count++] = { (flags & 2) && part.textureCoordinateBuffer ? part.textureCoordinateBuffer.get()
                                                                         : m_defaults.texCoordFallback.get(),
            0 };
    if (streams & 8)
        entries[count++] = { part.stream8Buffer.get(), 0 };
    if (!DrawsIndicesOf(part))
        return;
    DrawRecord(state, commands, pair.pipelines[mirrored ? 1 : 0].get(), entries, count, part, bindings);
}

// The writes must follow the shader's block member by member, in this order. A layer that receives
// no shadows gets zeros for its flags, while the rest of the block is filled as usual. Returns
// null when there is no buffer or the upload fails.
CQelBuffer* CVxStoryboard3D::PrepareShadowParams(const SVxStoryboard3DRenderState& state, bool receives)
{
    std::uint8_t bytes[kStoryboard3DShadowBlockSize] = {};
    CQelStd140Writer writer(bytes);
    // A size of 0 is raised to 1 to avoid dividing by zero; a map of 1024 gives a texel of about
    // 0.00098.
    const float texel = 1.0f / float(std::max(state.shadowMapSize, 1));
    const float texelSize[2] = { texel, texel };
    writer.WriteVec2(texelSize);
    const std::int32_t none[3] = { 0, 0, 0 };
    writer.WriteIntArray(receives ? state.shadowEnabled.data() : none, 3);
    for (const CVxMatrix4x4& matrix : state.shadowMatrices)
        writer.WriteMat4(matrix.constData());
    writer.WriteVec2Array(kStoryboard3DPoissonDisk, 9);
    std::int32_t topLeft[3];
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const CQelTexture* texture = state.shadowTextures[slot].texture.get();
        // The flag is 1 when a texture is present and not flipped, and 0 for a flipped or absent
        // one.
        topLeft[slot] = texture && !texture->IsFlipped() ? 1 : 0;
    }
    writer.WriteIntArray(topLeft, 3);
    CQelBuffer* buffer = GetUniformBufferOfSize(kStoryboard3DShadowBlockSize);
    if (!buffer || !buffer->UploadData(0, bytes, sizeof(bytes))) {
        CVxMessageLogger().error("Map shadow params ubo buffer failed in storyboard3d.");
        return nullptr;
    }
    return buffer;
}

// Gives all slots a default texture and sampler, so there is something to bind for lights without
// a map. Calling it after RenderShadowMaps would discard that frame's maps from the state.
void CVxStoryboard3D::ResetShadowSlots(SVxStoryboard3DRenderState* state) const
{
    for (std::size_t slot = 0; slot < state->shadowTextures.size(); ++slot) {
        state->shadowEnabled[slot] = 0;
        state->shadowMatrices[slot].setToIdentity();
        state->shadowTextures[slot] = { m_defaults.shadow, m_defaults.shadowSampler };
    }
}
