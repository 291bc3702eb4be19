/*
 * Draws one layer of a frame. DrawLayer picks the texture and hands the layer to the pass of its
 * shading mode, or a model mesh to DrawSceneLayer. The two lit passes pack their own fragment
 * block and then share DrawLitLayer. For each mesh part a pass looks up a pipeline pair by key,
 * uploads the uniform blocks piece by piece and calls DrawMeshPart, which chooses vertex buffers
 * and records the visible sides through DrawRecord. A failed upload is logged and its draw is not
 * recorded.
 */
#include "CVxStoryboard3D.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxMatrix3x3.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DImageSource.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DSceneLayerInfo.h"
#include "CVxStoryboard3DSurfaceLayerInfos.h"
#include "CVxStoryboardParamSet.h"
#include "QelTextureFormat.h"
#include "SQelResourceBinding.h"
#include "SVxStoryboard3DRenderState.h"

#include <vector>

namespace {

// Selects a pass's uniform blocks in GetUniformBuffer. The patch passes have kinds of their own,
// and their vertex blocks run on past the matrices with the control points: to 300 bytes instead
// of 112 unshaded, and to 412 instead of 224 lit.
enum EStoryboard3DPassKind : std::int32_t {
    Storyboard3DNoShadingPass = 0,
    Storyboard3DBicubicNoShadingPass = 1,
    Storyboard3DStandardShadingPass = 3,
    Storyboard3DBicubicStandardShadingPass = 5,
    Storyboard3DPbrBasicPass = 8,
    Storyboard3DBicubicPbrPass = 10,
};

// Stream bits as DrawMeshPart tests them. Positions and normals share one buffer, so either bit 1
// or bit 4 asks for it.
constexpr std::uint32_t kStoryboard3DPositionNormalStreams = 1 | 4;
constexpr std::uint32_t kStoryboard3DTexCoordStreams = 2;
constexpr std::uint32_t kStoryboard3DTangentStreams = 0x10;
constexpr std::uint32_t kStoryboard3DBoneStreams = 8;
// What the passes ask for: 3 is positions with texture coordinates, 7 adds normals, and 2 is
// texture coordinates alone, because a patch gets its points from the uniform block.
constexpr std::uint32_t kStoryboard3DUnshadedStreams = 3;
constexpr std::uint32_t kStoryboard3DPatchStreams = 2;
constexpr std::uint32_t kStoryboard3DStandardStreams = 7;

float storyboard3DLayerFloat(const CVxStoryboard3DLayer& layer, const char* name, double time, CVxExpressionVarCtx* vars)
{
    // Without a parameter set every value reads as 0, the opacity included.
    CVxStoryboardParamSet* parameters = layer.paramSet();
    return parameters ? float(parameters->GetFloat(CVxString(name), time, vars)) : 0.0f;
}

bool storyboard3DUpload(CQelBuffer* buffer, const std::uint8_t* bytes, std::uint32_t offset, std::uint32_t size)
{
    // The offset applies to source and target alike: bytes is the start of the whole block's copy,
    // so offset 64 with size 48 sends bytes 64 to 111 to the same place in the buffer. A null
    // buffer counts as a failed upload.
    return buffer && buffer->UploadData(offset, bytes + offset, size);
}

} // namespace

CVxMatrix4x4 CVxStoryboard3D::ClipCorrection(const SVxStoryboard3DRenderState& state)
{
    // Callers put this matrix leftmost, so it acts last, on clip coordinates. Without a context or
    // a correction a default matrix takes its place.
    const CVxMatrix4x4* correction = state.gpuContext ? state.gpuContext->GetCorrectionMatrix() : nullptr;
    return correction ? *correction : CVxMatrix4x4();
}

void CVxStoryboard3D::TexCoordMatrix(const CQelTexture* texture, const SVxStoryboard3DTexWindow& window, float out[9])
{
    float crop[9];
    window.WriteMatrix(crop);
    // The shapes' v runs up the picture: textures whose rows run top-down are read with v turned
    // over, v -> 1 - v after the window.
    const bool turn = !texture || !texture->IsFlipped();
    // The matrix is stored by columns, so entry 1 of each column makes v and entry 2 makes the
    // constant 1. Subtracting one row from the other gives 1 - v: a window that maps v to 0.5v +
    // 0.25 becomes 0.75 - 0.5v. A null texture is turned as well.
    for (int column = 0; column < 3; ++column) {
        out[3 * column] = crop[3 * column];
        out[3 * column + 1] = turn ? crop[3 * column + 2] - crop[3 * column + 1] : crop[3 * column + 1];
        out[3 * column + 2] = crop[3 * column + 2];
    }
}

void CVxStoryboard3D::FillProgramKey(
    const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayerInfo& info, SVxStoryboard3DProgramKey* key)
{
    const CVxStoryboard3DLayer& layer = *info.layer();
    // Gathers the state that selects a pipeline pair in GetProgram. Colours, opacity and matrices
    // stay out of the key, as they travel in uniform blocks and can change without another
    // pipeline.
    key->multisample = state.multisample;
    key->depthTest = state.depthTest;
    key->polygonOffsetFactor = layer.polygonOffset()[0];
    key->polygonOffsetUnits = layer.polygonOffset()[1];
    key->blendMode = VxStoryboard3DBlendMode(state.BlendingMode(layer));
    key->topology = info.hasGeometry() ? info.GetTopology() : 0;
    key->colorFormat = state.hdrOutput ? QelFormatRGBA16F : QelFormatRGBA8;
    // These are the streams the geometry has, not those the pass asks for; DrawMeshPart fills the
    // difference with fallback buffers.
    key->vertexStreams = info.hasGeometry() ? std::uint32_t(info.GetAttributeFlags()) : 0u;
}

bool CVxStoryboard3D::IsMirroringTransform(const CVxMatrix4x4& matrix)
{
    // Compares the normal of a transformed triangle with the transformed normal. Unchanged, the
    // corners give n = (0, 0, 1) and m = (0, 0, 1), a product of 1. Scaling x by -1 turns n to (0,
    // 0, -1) while m stays, so the product is -1 and the transform mirrors.
    const CVxVector3D a = matrix.map(CVxVector3D { 0, 0, 0 });
    const CVxVector3D b = matrix.map(CVxVector3D { 0, -1, 0 });
    const CVxVector3D c = matrix.map(CVxVector3D { 1, 0, 0 });
    const CVxVector3D n = CVxVector3D::crossProduct(b - a, c - b);
    const CVxMatrix3x3 normal = matrix.normalMatrix();
    const CVxVector3D m { normal.values[6], normal.values[7], normal.values[8] };
    return CVxVector3D::dotProduct(n, m) < 0;
}

CVxMatrix4x4 CVxStoryboard3D::ModelMatrix(
    const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayer& layer, const CVxMatrix4x4& partMatrix)
{
    // The part's own matrix acts first, then the layer's, and the face's last, so in face mode the
    // whole placed layer follows the face unless it is fixed to the camera.
    CVxMatrix4x4 model = layer.worldMatrix() * partMatrix;
    if (state.faceMode && !layer.fixedPositionInFaceCamera())
        model = state.faceMatrix * model;
    return model;
}

bool CVxStoryboard3D::WriteSurfacePatch(const CVxStoryboard3DLayerInfo& info, CQelStd140Writer* writer)
{
    // Just the two surface types can supply control points. For another type the false result
    // passes through StagePatch and ends the drawing of the layer.
    if (const auto* bicubic = dynamic_cast<const CVxStoryboard3DBicubicSurfaceLayerInfo*>(&info)) {
        bicubic->WritePatch(writer);
        return true;
    }
    if (const auto* bilinear = dynamic_cast<const CVxStoryboard3DBilinearSurfaceLayerInfo*>(&info)) {
        bilinear->WritePatch(writer);
        return true;
    }
    CVxMessageLogger().error("Unsupported geometry type!");
    return false;
}

SVxStoryboard3DTexWindow CVxStoryboard3D::LayerTexWindow(
    const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayerInfo& info)
{
    if (!info.hasGeometry())
        return {};
    const CVxStoryboard3DImageSource* source = info.layer()->imageSource();
    // Entry 0 serves every source that is not an effect input, and also an input index outside the
    // entries before kOutputEntry.
    std::size_t index = 0;
    if (source && source->type() == CVxStoryboard3DImageSource::EffectInput && source->inputIndex() >= 0
        && std::size_t(source->inputIndex()) < SVxStoryboard3DRenderState::kOutputEntry)
        index = std::size_t(source->inputIndex());
    // The height is top minus bottom, so these rectangles have y running up: top 1080 and bottom 0
    // give 1080. Swapped edges would give a negative height, for which the shown shapes return
    // their default window.
    const SVxRectF& rect = state.imageRects[index];
    return info.FitTexCoords(rect.right - rect.left, rect.top - rect.bottom);
}

void CVxStoryboard3D::DrawLayer(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
    CVxStoryboard3DLayerInfo* info, CQelCommandBuffer* commands)
{
    // The cast rests on the type value alone, so no other class may report ModelMeshKind.
    if (info->GetType() == CVxStoryboard3DLayerInfo::ModelMeshKind) {
        DrawSceneLayer(state, context, static_cast<CVxStoryboard3DSceneLayerInfo*>(info), commands);
        return;
    }
    const CVxStoryboard3DImageSource* source = info->layer()->imageSource();
    // A layer without a source counts as not found and keeps the white texture set below.
    const auto found = source ? state.sourceTextures.find(source) : state.sourceTextures.end();
    SVxStoryboard3DTexturePair texture { m_defaults.white.get(), m_defaults.nearest.get() };
    if (found != state.sourceTextures.end()) {
        texture = { found->second.texture.get(), m_defaults.linear.get() };
    } else {
        // An input that has no texture this frame leaves the layer undrawn; any other source
        // without one falls back to white.
        if (source && source->type() == CVxStoryboard3DImageSource::EffectInput)
            return;
        // Must come before the pass is called, since the pass copies the gain into its fragment
        // block. Layers with a texture of their own keep the gain they came with.
        if (state.hdrOutput)
            info->setRgbGain(state.sdrGain);
    }
    switch (info->layer()->shadingMode()) {
    case CVxStoryboard3DLayer::NoShading:
        DrawNoShadingLayer(state, context, *info, commands, texture);
        break;
    case CVxStoryboard3DLayer::StandardShading:
        DrawStandardShadingLayer(state, context, *info, commands, texture);
        break;
    case CVxStoryboard3DLayer::PhysicallyBasedShading:
        DrawPbrLayer(state, context, *info, commands, texture);
        break;
    // A layer with any other shading mode draws nothing.
    default:
        break;
    }
}

void CVxStoryboard3D::DrawNoShadingLayer(const SVxStoryboard3DRenderState& state,
    CVxStoryboard3DEffectContext* context, const CVxStoryboard3DLayerInfo& info, CQelCommandBuffer* commands,
    const SVxStoryboard3DTexturePair& texture)
{
    const CVxStoryboard3DLayer& layer = *info.layer();
    // True for a bent bilinear surface as well as a bicubic one, since both are written as the
    // same patch.
    const bool bicubic = info.isPatch();
    std::vector<SVx3DMeshPart> parts;
    if (info.hasGeometry())
        info.AppendMeshParts(&parts);
    CVxExpressionVarCtx* variables = context->expressionVariables();
    for (const SVx3DMeshPart& part : parts) {
        SVxStoryboard3DProgramKey key;
        FillProgramKey(state, info, &key);
        const SVxStoryboard3DProgramPair& pair
            = GetProgram(bicubic ? VxStoryboard3DBicubicNoShading : VxStoryboard3DNoShading, key);
        const std::int32_t pass = bicubic ? Storyboard3DBicubicNoShadingPass : Storyboard3DNoShadingPass;
        CQelBuffer* vertexBlock = GetUniformBuffer(pass, QelStageMaskVertex);
        CQelBuffer* fragmentBlock = GetUniformBuffer(pass, QelStageMaskFragment);
        // Local copy of the vertex block: the combined matrix at 0, the texture coordinate matrix
        // at 64 and, for a patch, the control points from 112 to 299. Each piece is uploaded
        // separately from its own offset.
        std::uint8_t vertexBytes[300] = {};
        if (!StagePatch(info, vertexBlock, vertexBytes, 112)) {
            CVxMessageLogger().error("Map vertex stage ubo buffer failed when draw no shading layer in storyboard3d.");
            return;
        }
        const float r = storyboard3DLayerFloat(layer, "diffuseR", state.sceneTime, variables);
        const float g = storyboard3DLayerFloat(layer, "diffuseG", state.sceneTime, variables);
        const float b = storyboard3DLayerFloat(layer, "diffuseB", state.sceneTime, variables);
        const float o = storyboard3DLayerFloat(layer, "opacity", state.sceneTime, variables) * state.OpacityFactor(layer);
        float texCoordMatrix[9];
        TexCoordMatrix(texture.texture, LayerTexWindow(state, info), texCoordMatrix);
        CQelStd140Writer texCoords(vertexBytes + 64, 64);
        texCoords.WriteMat3(texCoordMatrix);
        if (!storyboard3DUpload(vertexBlock, vertexBytes, 64, 48)) {
            CVxMessageLogger().error("Map vertex stage ubo buffer failed when draw no shading layer in storyboard3d.");
            return;
        }
        std::uint8_t fragmentBytes[20] = {};
        CQelStd140Writer fragment(fragmentBytes);
        // The colour is multiplied by the opacity before upload: diffuse (1, 0.5, 0) at opacity
        // 0.5 becomes (0.5, 0.25, 0, 0.5). The gain follows at byte 16, which makes the block 20
        // bytes.
        const float colour[4] = { r * o, g * o, b * o, o };
        fragment.WriteVec4(colour);
        fragment.WriteFloat(info.rgbGain());
        if (!storyboard3DUpload(fragmentBlock, fragmentBytes, 0, sizeof(fragmentBytes))) {
            CVxMessageLogger().error("Map fragment stage ubo buffer failed when draw no shading layer in storyboard3d.");
            return;
        }
        const CVxMatrix4x4 model = ModelMatrix(state, layer, part.localMatrix);
        // A mirroring transform reverses the winding of the triangles, so DrawMeshPart needs this
        // to keep front and back apart.
        const bool mirrored = IsMirroringTransform(state.view * model);
        const CVxMatrix4x4 mvp = ClipCorrection(state) * state.viewProjection * model;
        CQelStd140Writer matrix(vertexBytes);
        matrix.WriteMat4(mvp.constData());
        if (!storyboard3DUpload(vertexBlock, vertexBytes, 0, 64)) {
            CVxMessageLogger().error("Map ubo buffer failed when draw no shading layer in storyboard3d.");
            // Skips just this part and goes on with the next, whereas the failures above end the
            // whole layer.
            continue;
        }
        DrawMeshPart(state, commands, pair, info, part.buffers, bicubic ? kStoryboard3DPatchStreams : kStoryboard3DUnshadedStreams,
            mirrored, [&](bool) {
                // Both sides bind the same resources, as no normal is read here whose sign would
                // depend on the side.
                return std::vector<SQelResourceBinding> {
                    SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, vertexBlock),
                    SQelResourceBinding::UniformBuffer(1, QelStageMaskFragment, fragmentBlock),
                    SQelResourceBinding::SampledTexture(8, QelStageMaskFragment, texture.texture, texture.sampler),
                };
            });
    }
}

void CVxStoryboard3D::DrawStandardShadingLayer(const SVxStoryboard3DRenderState& state,
    CVxStoryboard3DEffectContext* context, const CVxStoryboard3DLayerInfo& info, CQelCommandBuffer* commands,
    const SVxStoryboard3DTexturePair& texture)
{
    const CVxStoryboard3DLayer& layer = *info.layer();
    CVxExpressionVarCtx* variables = context->expressionVariables();
    const auto read = [&](const char* name) { return storyboard3DLayerFloat(layer, name, state.sceneTime, variables); };
    // By std140 rules a float fills the last 4 bytes behind a vec3. The vectors start at 0, 16, 32
    // and 48, so glossiness lands at 60, opacity at 64, the gain at 68 and the integer at 72. The
    // remaining bytes stay zero. Reordering the writes moves these places.
    std::uint8_t fragmentBytes[136] = {};
    CQelStd140Writer fragment(fragmentBytes);
    const float emitted[3] = { 0, 0, 0 };
    const float diffuse[3] = { read("diffuseR"), read("diffuseG"), read("diffuseB") };
    const float specular[3] = { read("specularR"), read("specularG"), read("specularB") };
    const float ambient[3] = { read("ambientR"), read("ambientG"), read("ambientB") };
    fragment.WriteVec3(emitted);
    fragment.WriteVec3(diffuse);
    fragment.WriteVec3(specular);
    fragment.WriteVec3(ambient);
    fragment.WriteFloat(read("glossiness"));
    fragment.WriteFloat(read("opacity") * state.OpacityFactor(layer));
    fragment.WriteFloat(info.rgbGain());
    fragment.WriteInt(0);
    // Holds a pointer to the local bytes above, which is enough because DrawLitLayer uploads them
    // before it returns.
    const SLitPass pass { VxStoryboard3DStandardShading, VxStoryboard3DBicubicStandardShading,
        Storyboard3DStandardShadingPass, Storyboard3DBicubicStandardShadingPass, fragmentBytes, sizeof(fragmentBytes),
        "standard shading layer" };
    DrawLitLayer(state, context, info, commands, texture, pass);
}

void CVxStoryboard3D::DrawLitLayer(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
    const CVxStoryboard3DLayerInfo& info, CQelCommandBuffer* commands, const SVxStoryboard3DTexturePair& texture,
    const SLitPass& lit)
{
    const CVxStoryboard3DLayer& layer = *info.layer();
    const bool bicubic = info.isPatch();
    std::vector<SVx3DMeshPart> parts;
    if (info.hasGeometry())
        info.AppendMeshParts(&parts);
    const auto failed = [&lit](const char* what) {
        CVxMessageLogger().error("%s failed when draw %s in storyboard3d.", what, lit.name);
    };
    for (const SVx3DMeshPart& part : parts) {
        SVxStoryboard3DProgramKey key;
        FillProgramKey(state, info, &key);
        const SVxStoryboard3DProgramPair& pair = GetProgram(bicubic ? lit.bicubicVariant : lit.variant, key);
        const std::int32_t pass = bicubic ? lit.bicubicPassKind : lit.passKind;
        CQelBuffer* vertexBlock = GetUniformBuffer(pass, QelStageMaskVertex);
        CQelBuffer* fragmentBlock = GetUniformBuffer(pass, QelStageMaskFragment);
        // Local copy of the lit vertex block: model matrix at 0, normal matrix at 64,
        // view-projection at 112, texture coordinate matrix at 176 and a patch's control points
        // from 224 to 411. A std140 mat3 takes three columns of 16 bytes, so 48.
        std::uint8_t vertexBytes[412] = {};
        if (!StagePatch(info, vertexBlock, vertexBytes, 224)) {
            failed("Map vertex stage ubo buffer");
            return;
        }
        CQelBuffer* lights = nullptr;
        CQelBuffer* shadows = nullptr;
        // Both blocks must exist before the bindings below name them. The failure has been logged
        // by then, so the layer just ends.
        if (!PrepareLitBlocks(state, context, info.IsShadowReceiver(), "Prepare light params uniform buffer Failed.",
                &lights, &shadows))
            return;
        float texCoordMatrix[9];
        TexCoordMatrix(texture.texture, LayerTexWindow(state, info), texCoordMatrix);
        // Sent apart from the model matrix, unlike in the unshaded pass, which uploads a single
        // product.
        const CVxMatrix4x4 viewProjection = ClipCorrection(state) * state.projection * state.view;
        CQelStd140Writer camera(vertexBytes + 112, 112);
        camera.WriteMat4(viewProjection.constData());
        camera.WriteMat3(texCoordMatrix);
        if (!storyboard3DUpload(vertexBlock, vertexBytes, 112, 112)) {
            failed("Map vertex stage ubo buffer");
            return;
        }
        if (!storyboard3DUpload(fragmentBlock, lit.fragmentBytes, 0, lit.fragmentSize)) {
            failed("Map fragment stage ubo buffer");
            return;
        }
        const CVxMatrix4x4 model = ModelMatrix(state, layer, part.localMatrix);
        const bool mirrored = IsMirroringTransform(model);
        CQelStd140Writer matrices(vertexBytes);
        matrices.WriteMat4(model.constData());
        // Normals need a matrix of their own: under a scale of 2 along x the model matrix would
        // tilt them, while the normal matrix scales their x by 0.5 and keeps them perpendicular to
        // the surface.
        matrices.WriteMat3(model.normalMatrix().values);
        if (!storyboard3DUpload(vertexBlock, vertexBytes, 0, 112)) {
            failed("Map ubo buffer");
            continue;
        }
        DrawMeshPart(state, commands, pair, info, part.buffers,
            bicubic ? kStoryboard3DPatchStreams : kStoryboard3DStandardStreams, mirrored, [&](bool front) {
                // Called once for each side drawn. The two sides differ in slot 1 alone, which
                // holds the sign of the normal; the slot numbers have to match the shaders.
                std::vector<SQelResourceBinding> bindings {
                    SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, vertexBlock),
                    SQelResourceBinding::UniformBuffer(1, QelStageMaskVertex,
                        front ? m_defaults.frontNormalSign.get() : m_defaults.backNormalSign.get()),
                    SQelResourceBinding::UniformBuffer(3, QelStageMaskFragment, fragmentBlock),
                    SQelResourceBinding::UniformBuffer(6, QelStageMaskFragment, shadows),
                    SQelResourceBinding::UniformBuffer(7, QelStageMaskFragment, lights),
                    SQelResourceBinding::SampledTexture(8, QelStageMaskFragment, texture.texture, texture.sampler),
                };
                AppendShadowTextureBindings(state, &bindings);
                return bindings;
            });
    }
}

void CVxStoryboard3D::DrawPbrLayer(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
    const CVxStoryboard3DLayerInfo& info, CQelCommandBuffer* commands, const SVxStoryboard3DTexturePair& texture)
{
    const CVxStoryboard3DLayer& layer = *info.layer();
    CVxExpressionVarCtx* variables = context->expressionVariables();
    const auto read = [&](const char* name) { return storyboard3DLayerFloat(layer, name, state.sceneTime, variables); };
    // Three vec3 start at 0, 16 and 32, and the five floats follow from 44 to 63, with roughness
    // in the gap behind the last vector. That fills the 64 bytes exactly, so another value needs a
    // larger array.
    std::uint8_t fragmentBytes[64] = {};
    CQelStd140Writer fragment(fragmentBytes);
    const float albedo[3] = { read("diffuseR"), read("diffuseG"), read("diffuseB") };
    const float ambient[3] = { read("ambientR"), read("ambientG"), read("ambientB") };
    const float emitted[3] = { read("emittedR"), read("emittedG"), read("emittedB") };
    fragment.WriteVec3(albedo);
    fragment.WriteVec3(ambient);
    fragment.WriteVec3(emitted);
    fragment.WriteFloat(read("roughness"));
    fragment.WriteFloat(read("metalness"));
    fragment.WriteFloat(read("ambientOcclusion"));
    fragment.WriteFloat(read("opacity") * state.OpacityFactor(layer));
    fragment.WriteFloat(info.rgbGain());
    const SLitPass pass { VxStoryboard3DPBRBasic, VxStoryboard3DBicubicPBRBasic, Storyboard3DPbrBasicPass,
        Storyboard3DBicubicPbrPass, fragmentBytes, sizeof(fragmentBytes), "pbr layer" };
    DrawLitLayer(state, context, info, commands, texture, pass);
}

void CVxStoryboard3D::AppendShadowTextureBindings(
    const SVxStoryboard3DRenderState& state, std::vector<SQelResourceBinding>* bindings)
{
    // Every slot is bound, also for a layer that receives no shadow: slot 0 at binding 21, slot 1
    // at 22 and so on.
    for (std::size_t slot = 0; slot < state.shadowTextures.size(); ++slot) {
        bindings->push_back(SQelResourceBinding::SampledTexture(std::int32_t(21 + slot), QelStageMaskFragment,
            state.shadowTextures[slot].texture.get(), state.shadowTextures[slot].sampler.get()));
    }
}

void CVxStoryboard3D::DrawMeshPart(const SVxStoryboard3DRenderState& state, CQelCommandBuffer* commands,
    const SVxStoryboard3DProgramPair& pair, const CVxStoryboard3DLayerInfo& info, const SVx3DVertexBufferDesc& part,
    std::uint32_t streams, bool mirrored, const std::function<std::vector<SQelResourceBinding>(bool)>& bind)
{
    const std::uint32_t flags = std::uint32_t(part.attributeFlags);
    SQelVertexBufferEntry entries[4];
    // Entries are packed without gaps, so a buffer's position depends on which streams were asked
    // for. With texture coordinates alone they are entry 0; with positions before them they are
    // entry 1.
    std::uint32_t count = 0;
    if (streams & kStoryboard3DPositionNormalStreams) {
        // The part's own buffer is used when its flags claim the stream and the buffer exists;
        // otherwise the shared fallback keeps the entry filled. One of the two bits is enough, so
        // a part with positions but no normals still uses its own buffer.
        const bool own = (flags & kStoryboard3DPositionNormalStreams) && part.positionNormalBuffer;
        entries[count++] = { own ? part.positionNormalBuffer.get() : m_defaults.positionNormalFallback.get(), 0 };
    }
    if (streams & kStoryboard3DTexCoordStreams) {
        const bool own = (flags & kStoryboard3DTexCoordStreams) && part.textureCoordinateBuffer;
        entries[count++] = { own ? part.textureCoordinateBuffer.get() : m_defaults.texCoordFallback.get(), 0 };
    }
    if (streams & kStoryboard3DTangentStreams) {
        const bool own = (flags & kStoryboard3DTangentStreams) && part.stream16Buffer;
        entries[count++] = { own ? part.stream16Buffer.get() : m_defaults.tangentFallback.get(), 0 };
    }
    // No fallback stands in for this stream, so a pass should ask for it only with parts that
    // carry the buffer.
    if (streams & kStoryboard3DBoneStreams)
        entries[count++] = { part.stream8Buffer.get(), 0 };
    if (!DrawsIndicesOf(part))
        return;
    // Calls bind anew for each side, which is how a lit pass gets the right normal sign.
    // Unmirrored, entry 0 draws the front and entry 1 the back; mirrored, they change places.
    const auto drawSide = [&](std::size_t entry, bool front) {
        DrawRecord(state, commands, pair.pipelines[entry].get(), entries, count, part, bind(front));
    };
    // Back faces first, through the pipeline that culls the front ones (the other way round under
    // a mirroring transform).
    if (info.layer()->drawBack())
        drawSide(mirrored ? 0 : 1, false);
    if (info.layer()->drawFront())
        drawSide(mirrored ? 1 : 0, true);
}

bool CVxStoryboard3D::DrawsIndicesOf(const SVx3DVertexBufferDesc& part) const
{
    // Index type 1 means 32-bit indices, which some devices cannot draw. A part without indices,
    // or with the other index type, passes on every device.
    if (part.indexed && part.indexType == 1 && !m_caps.largeIndices) {
        CVxMessageLogger().error(
            "We can't draw this layer's sub-object since uint element index is not supported in this device!");
        return false;
    }
    return true;
}

void CVxStoryboard3D::DrawRecord(const SVxStoryboard3DRenderState& state, CQelCommandBuffer* commands,
    CQelGraphicsPipelineState* pipeline, const SQelVertexBufferEntry* entries, std::uint32_t count,
    const SVx3DVertexBufferDesc& part, const std::vector<SQelResourceBinding>& resources)
{
    commands->SetGraphicsPipelineState(pipeline);
    commands->SetVertexBuffers(
        entries, count, part.indexed ? part.indexBuffer.get() : nullptr, 0, part.indexed && part.indexType == 1);
    // Takes the resources as a range from first to one past the last. The context is used without
    // a test here, so state.gpuContext must be set before anything is drawn, although
    // ClipCorrection does without it.
    const CVxRefPtr<CQelShaderResourceBindings> bindings(
        state.gpuContext->CreateShaderResourceBindings(resources.data(), resources.data() + resources.size()));
    // Without bindings the draw call is left out; the pipeline and vertex buffers already set are
    // replaced by the next record.
    if (!bindings)
        return;
    commands->SetShaderResourceBindings(bindings.get());
    if (part.indexed)
        commands->DrawIndexed(part.indexCount, 0, 0, 1, 0);
    else
        commands->Draw(part.vertexCount, 0, 1, 0);
}

bool CVxStoryboard3D::PrepareLitBlocks(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
    bool receives, const char* lightFailure, CQelBuffer** lights, CQelBuffer** shadows)
{
    *lights = PrepareLightParamsUniformBuffer(state, context);
    // The light block comes first, and the shadow block is not tried if it fails. The caller
    // supplies the message for this failure.
    if (!*lights) {
        CVxMessageLogger().error("%s", lightFailure);
        return false;
    }
    *shadows = PrepareShadowParams(state, receives);
    // Required even when the layer receives no shadow, because the lit passes bind the block in
    // every case. On this failure *lights is already set.
    if (!*shadows) {
        CVxMessageLogger().error("Prepare shadow params uniform buffer Failed.");
        return false;
    }
    return true;
}

bool CVxStoryboard3D::StagePatch(
    const CVxStoryboard3DLayerInfo& info, CQelBuffer* vertexBlock, std::uint8_t* vertexBytes, std::uint32_t offset)
{
    // A shape that is no patch has nothing to stage and counts as success, so callers need not
    // test for it.
    if (!info.isPatch())
        return true;
    // Twelve vec3, three for each of the four corners, take 16 bytes apiece except the last, which
    // needs 12: 11 * 16 + 12 = 188. The callers' arrays are sized for this, as 112 + 188 = 300 and
    // 224 + 188 = 412.
    constexpr std::uint32_t kPatchBytes = 188;
    CQelStd140Writer patch(vertexBytes + offset, offset);
    return WriteSurfacePatch(info, &patch) && storyboard3DUpload(vertexBlock, vertexBytes, offset, kPatchBytes);
}
