/*
 * Draws one mesh of a model layer with physically based shading, with or without material maps and
 * bone animation. Those two choices select the program variant, the uniform block sizes and the
 * vertex stream mask. The blocks are then filled by hand in std140 order, so the sequence of
 * writes is itself the layout and must match the shaders. Lights, shadows and bones have to be
 * ready first, and a failure there drops the mesh. The lookup texture for specular image based
 * lighting is held in a member and shared by later draws.
 */
#include "CVxStoryboard3D.h"

#include "CQelStd140Writer.h"
#include "CVxImageTextureCache.h"
#include "CVxMatrix3x3.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DSceneLayerInfo.h"
#include "CVxStoryboardParamSet.h"
#include "SQelResourceBinding.h"
#include "SVxStoryboard3DRenderState.h"

#include <cmath>

namespace {

constexpr char kStoryboard3DBrdfLut[] = ":/videoeffect/assets/ibl-brdf-lut.png";

// passKind selects the row of uniform block sizes and streams is the vertex stream mask handed to
// DrawMeshPart. Both belong to the variant, so a change to one of the three must be checked
// against the others.
struct SStoryboard3DPbrProgram {
    EVxStoryboard3DProgramVariant variant;
    std::int32_t passKind;
    std::uint32_t streams;
};

SStoryboard3DPbrProgram storyboard3DPbrProgram(bool maps, bool skinned)
{
    // The mask starts from 7; skinning adds 8 and maps add 16, so a skinned mesh with maps gets 7
    // + 8 + 16 = 31.
    if (maps)
        return skinned ? SStoryboard3DPbrProgram { VxStoryboard3DBoneAnimationPBRAdvanced, 12, 31 }
                       : SStoryboard3DPbrProgram { VxStoryboard3DPBRAdvanced, 9, 23 };
    return skinned ? SStoryboard3DPbrProgram { VxStoryboard3DBoneAnimationPBRBasic, 11, 15 }
                   : SStoryboard3DPbrProgram { VxStoryboard3DPBRBasic, 8, 7 };
}

// 1 when the map's rows run the other way from the diffuse texture's.
float storyboard3DFlipV(const CQelTexture* map, const CQelTexture* diffuse)
{
    // The texture coordinate matrix is made from the diffuse texture alone, so this carries how a
    // map differs from it. If either texture is absent the result is 0.
    return map && diffuse && map->IsFlipped() != diffuse->IsFlipped() ? 1.0f : 0.0f;
}

} // namespace

CQelTexture* CVxStoryboard3D::BrdfLookupTexture()
{
    // The flag is set before the load, so a failure is logged once and not repeated on each draw.
    // Without an image texture cache the flag stays clear and a later call can still load.
    if (!m_brdfLutTried && m_imageTextures) {
        m_brdfLutTried = true;
        int orientation = 0;
        if (!m_imageTextures->GetTexture(CVxString(kStoryboard3DBrdfLut), &m_brdfLut, &orientation) || !m_brdfLut) {
            m_brdfLut.reset();
            CVxMessageLogger().error("Failed to load image file %s", kStoryboard3DBrdfLut);
        }
    }
    return m_brdfLut.get();
}

void CVxStoryboard3D::DrawPbrModelMesh(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
    const CVxStoryboard3DSceneLayerInfo& item, CQelCommandBuffer* commands)
{
    const CVxStoryboard3DLayer& layer = *item.layer();
    const CVxStoryboard3DSceneLayerInfo::SMaterial& material = item.material;
    CQelBuffer* lights = nullptr;
    CQelBuffer* shadows = nullptr;
    // Both buffers are bound for each variant, so the mesh is skipped when they cannot be
    // prepared.
    if (!PrepareLitBlocks(state, context, item.IsShadowReceiver(), "Prepare light params uniform buffer.", &lights,
            &shadows))
        return;
    const bool skinned = item.record.gpuSkinning;
    // The skinned variants bind boneWindow at the item's offset, so without that buffer there is
    // nothing to pose the mesh with.
    if (skinned && !item.boneWindow) {
        CVxMessageLogger().error("Prepare bone animation ubo failed.");
        return;
    }
    const bool maps = item.HasMaps();
    const SStoryboard3DPbrProgram program = storyboard3DPbrProgram(maps, skinned);
    SVxStoryboard3DProgramKey key;
    FillProgramKey(state, item, &key);
    const SVxStoryboard3DProgramPair& pair = GetProgram(program.variant, key);

    const CVxMatrix4x4 model = ModelMatrix(state, layer, item.meshMatrix);
    // A mirroring transform reverses the winding of the triangles, so DrawMeshPart has to know of
    // it to tell front from back.
    const bool mirrored = IsMirroringTransform(model);
    CVxExpressionVarCtx* variables = context ? context->expressionVariables() : nullptr;
    // The factors multiply: a layer parameter of 0.5, a material opacity of 0.8 and a state factor
    // of 1 give 0.4. A layer without a parameter set counts as 1.
    const float layerOpacity = float(layer.paramSet() ? layer.paramSet()->GetFloat(CVxString("opacity"), state.sceneTime, variables) : 1)
        * material.opacity * state.OpacityFactor(layer);
    const auto& textures = material.textures;
    CQelTexture* diffuse = textures[CVxStoryboard3DSceneLayerInfo::DiffuseSlot].get();
    float texCoordMatrix[9];
    TexCoordMatrix(diffuse, {}, texCoordMatrix);
    const CVxMatrix4x4 viewProjection = ClipCorrection(state) * state.viewProjection;

    // Sized for the larger layout: 64 for a mat4, 48 for a mat3 whose columns std140 pads to 16
    // bytes, 64 and again 48 make 224. With maps one int follows the first 176 bytes, which ends
    // the block at 180.
    std::uint8_t vertexBytes[224] = {};
    CQelStd140Writer vertex(vertexBytes);
    vertex.WriteMat4(model.constData());
    vertex.WriteMat3(model.normalMatrix().values);
    vertex.WriteMat4(viewProjection.constData());
    const bool normalMap = bool(textures[CVxStoryboard3DSceneLayerInfo::NormalSlot]);
    // With maps the texture coordinate matrix moves to the fragment block, and the vertex stage
    // gets the normal map flag in its place.
    if (maps)
        vertex.WriteInt(normalMap ? 1 : 0);
    else
        vertex.WriteMat3(texCoordMatrix);

    CQelTexture* prefiltered = textures[CVxStoryboard3DSceneLayerInfo::PrefilteredSlot].get();
    // The lookup texture is loaded only once a prefiltered map asks for it. Specular lighting from
    // the environment needs both, so a failed lookup switches it off below.
    CQelTexture* lookup = prefiltered ? BrdfLookupTexture() : nullptr;
    const bool specularIbl = prefiltered && lookup;
    std::uint8_t fragmentBytes[232] = {};
    CQelStd140Writer fragment(fragmentBytes);
    fragment.WriteVec3(material.diffuse);
    fragment.WriteVec3(material.ambient);
    fragment.WriteVec3(material.emissive);
    // A vec3 is aligned to 16 bytes but fills only 12. Emissive starts at 32, roughness therefore
    // lands at 44, and the five floats end at 64.
    if (!maps) {
        fragment.WriteFloat(material.roughness);
        fragment.WriteFloat(material.metalness);
        fragment.WriteFloat(material.ambientOcclusion);
        fragment.WriteFloat(layerOpacity);
        fragment.WriteFloat(item.rgbGain());
    } else {
        fragment.WriteMat3(texCoordMatrix);
        // A slot takes 12 bytes with an intensity and 8 without. An absent map still writes its
        // fields, because leaving them out would shift everything behind them.
        const auto writeMap = [&](std::size_t slot, bool withIntensity, float intensity) {
            CQelTexture* map = textures[slot].get();
            fragment.WriteInt(map ? 1 : 0);
            fragment.WriteFloat(storyboard3DFlipV(map, diffuse));
            if (withIntensity)
                fragment.WriteFloat(map ? intensity : 1.0f);
        };
        writeMap(CVxStoryboard3DSceneLayerInfo::NormalSlot, true, material.normalMapIntensity);
        writeMap(CVxStoryboard3DSceneLayerInfo::EmissiveSlot, true, material.emissiveMapIntensity);
        fragment.WriteFloat(material.roughness);
        writeMap(CVxStoryboard3DSceneLayerInfo::RoughnessSlot, false, 0);
        fragment.WriteFloat(material.metalness);
        writeMap(CVxStoryboard3DSceneLayerInfo::MetalnessSlot, false, 0);
        fragment.WriteFloat(material.ambientOcclusion);
        writeMap(CVxStoryboard3DSceneLayerInfo::AmbientOcclusionSlot, false, 0);
        fragment.WriteInt(textures[CVxStoryboard3DSceneLayerInfo::IrradianceSlot] ? 1 : 0);
        fragment.WriteInt(specularIbl ? 1 : 0);
        fragment.WriteFloat(material.iblIntensity);
        // Rotation about y by minus the material's angle.
        const float radians = -material.iblRotationAngleY * 3.14159265f / 180.0f;
        // An angle of 0 bypasses the trigonometry and yields an exact identity matrix.
        const float c = material.iblRotationAngleY == 0 ? 1.0f : std::cos(radians);
        const float s = material.iblRotationAngleY == 0 ? 0.0f : std::sin(radians);
        const float rows[9] = { c, 0, -s, 0, 1, 0, s, 0, c };
        // The block takes the matrix column after column, so the values are transposed: -s at
        // index 2 of rows moves to index 6.
        const float columns[9] = { rows[0], rows[3], rows[6], rows[1], rows[4], rows[7], rows[2], rows[5], rows[8] };
        fragment.WriteMat3(columns);
        // The matrix before this starts at 176, the next multiple of 16 after iblIntensity ends at
        // 168. It fills 48 bytes, so these two floats sit at 224 and 228 and close the block at
        // 232.
        fragment.WriteFloat(layerOpacity);
        fragment.WriteFloat(item.rgbGain());
    }
    CQelBuffer* vertexBlock = GetUniformBuffer(program.passKind, QelStageMaskVertex);
    CQelBuffer* fragmentBlock = GetUniformBuffer(program.passKind, QelStageMaskFragment);
    // The counts equal the bytes written above, so a field added to either block changes them, the
    // local arrays and the size table together.
    if (!vertexBlock || !fragmentBlock || !vertexBlock->UploadData(0, vertexBytes, maps ? 180 : 224)
        || !fragmentBlock->UploadData(0, fragmentBytes, maps ? 232 : 64)) {
        CVxMessageLogger().error("Map ubo buffer failed when draw pbr model mesh in storyboard3d.");
        return;
    }
    const auto sampled = [](std::int32_t binding, CQelTexture* texture, CQelSampler* sampler) {
        return SQelResourceBinding::SampledTexture(binding, QelStageMaskFragment, texture, sampler);
    };
    CQelTexture* white = m_defaults.white.get();
    CQelTexture* cube = m_defaults.cube.get();
    // The callback captures locals by reference, so it must run before this method returns.
    // Between front and back only the normal sign buffer at binding 1 differs.
    DrawMeshPart(state, commands, pair, item, item.record, program.streams, mirrored, [&](bool front) {
        std::vector<SQelResourceBinding> bindings {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, vertexBlock),
            SQelResourceBinding::UniformBuffer(
                1, QelStageMaskVertex, front ? m_defaults.frontNormalSign.get() : m_defaults.backNormalSign.get()),
            SQelResourceBinding::UniformBuffer(maps ? 4 : 3, QelStageMaskFragment, fragmentBlock),
            SQelResourceBinding::UniformBuffer(6, QelStageMaskFragment, shadows),
            SQelResourceBinding::UniformBuffer(7, QelStageMaskFragment, lights),
            sampled(8, diffuse ? diffuse : white, m_defaults.linear.get()),
        };
        // Maps move the bone block from binding 2 to 3 and the fragment block from 3 to 4, so the
        // two never collide.
        if (skinned)
            bindings.push_back(SQelResourceBinding::UniformBuffer(
                maps ? 3 : 2, QelStageMaskVertex, item.boneWindow, item.boneWindowOffset));
        if (maps) {
            // The five maps take bindings 9 to 13 in the order of this list. An absent one gets
            // the white texture, and its flag in the fragment block is 0.
            std::int32_t binding = 9;
            for (const std::size_t slot : { CVxStoryboard3DSceneLayerInfo::NormalSlot,
                     CVxStoryboard3DSceneLayerInfo::EmissiveSlot, CVxStoryboard3DSceneLayerInfo::RoughnessSlot,
                     CVxStoryboard3DSceneLayerInfo::MetalnessSlot, CVxStoryboard3DSceneLayerInfo::AmbientOcclusionSlot }) {
                CQelTexture* map = textures[slot].get();
                bindings.push_back(sampled(binding++, map ? map : white, m_defaults.linear.get()));
            }
            CQelTexture* irradiance = textures[CVxStoryboard3DSceneLayerInfo::IrradianceSlot].get();
            bindings.push_back(sampled(14, irradiance ? irradiance : cube, m_defaults.further[0].get()));
            // The condition is the one written to the block as a flag. A prefiltered map without
            // its lookup texture is replaced by the default cube as well.
            bindings.push_back(sampled(15, specularIbl ? prefiltered : cube, m_defaults.further[1].get()));
            bindings.push_back(sampled(16, specularIbl ? lookup : white, m_defaults.further[2].get()));
        }
        AppendShadowTextureBindings(state, &bindings);
        return bindings;
    });
}
