#pragma once

#include "CQelBuffer.h"
#include "CQelPipelineState.h"
#include "CQelRenderBuffer.h"
#include "CQelSampler.h"
#include "CQelTexture.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxMatrix4x4.h"
#include "CVxStoryboard3DFaceModelSlots.h"
#include "CVxStoryboard3DUniformBuffers.h"
#include "CVxTexturePool.h"
#include "CVxVector3D.h"
#include "SVxStoryboard3DCapabilities.h"
#include "SVxStoryboard3DProgramKey.h"
#include "SVxStoryboard3DRenderState.h"
#include "SVxStoryboardResourceFolder.h"
#include "VxStoryboard3DPrograms.h"

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CQelCommandBuffer;
class CQelStd140Writer;
class CQelGraphicsRenderTarget;
class CVx3DGeometryBufferCache;
class CVxCafTextureCache;
class CVxExpressionVarCtx;
class CVxStoryboard3DCamera;
class CVxStoryboard3DImageSource;
class CVxStoryboard3DLayer;
class CVxStoryboard3DLayerInfo;
class CVxStoryboard3DLight;
class CVxStoryboard3DSceneDescription;
class CVxStoryboard3DSceneLayerInfo;
struct SQelResourceBinding;
struct SQelVertexBufferEntry;
struct SVx3DVertexBufferDesc;
struct SVxStoryboard3DEvaluatedLight;
struct SVxStoryboard3DTexWindow;
class CVxImageTextureCache;
class CVxStoryboard3DEffectContext;
class CVxStoryboard3DRealtimeResourcesPreloader;
class CVxStoryboard3DSceneStore;
class CVxStoryboardFilterManager;
class CVxStoryboardParamSet;
class CVxThreadPool;
struct SVxStoryboard3DRenderState;

// A layer's texture with the sampler it is read through.
struct SVxStoryboard3DTexturePair {
    CQelTexture* texture = nullptr;
    CQelSampler* sampler = nullptr;
};

// "storyboard3d": draws a 3D scene description over the clear colour and, behind it, input 0. One
// object serves every use; a use keeps its scene in its CVxStoryboard3DEffectContext, a render its
// scratch in an SVxStoryboard3DRenderState. The GPU resources the passes share live here.
//
// Threads: everything but the constructor and destructor runs on the rendering thread with its
// QELA context current, unlocked. The "Scene Loader" pool serves model imports, which wait for it;
// the preloader's thread loads realtime uses, whose preload state the render only reads.
class CVxStoryboard3D : public CVxBaseGPUVideoEffect {
public:
    static constexpr std::int32_t kSceneLoaderThreads = 2;
    static constexpr std::size_t kMaxLights = 3;

    CVxStoryboard3D();
    ~CVxStoryboard3D() override;

    // Empties the image, CAF and cube-map texture caches; sub-effect users call it when their
    // packages change.
    void ClearTextureCaches();
    // Frees what comes back on demand: unused geometry, the texture caches, the filters' caches,
    // the pipelines and the frame buffers.
    void PurgeCaches();

    // The variant's pipelines for the key, built on first request; a failed build stays cached.
    const SVxStoryboard3DProgramPair& GetProgram(
        EVxStoryboard3DProgramVariant variant, const SVxStoryboard3DProgramKey& key);
    // The background image's pipeline for the target's format and sampling, or null.
    CQelGraphicsPipelineState* GetSrcImageProgram(bool halfFloat, bool multisample);
    // Byte sizes of a pass kind's vertex (stage 1) and fragment (any other stage) uniform blocks.
    static std::int32_t UniformBlockSize(std::int32_t passKind, std::int32_t stage);
    // A uniform buffer for one block of the pass kind, free until the frame ends; null on failure.
    CQelBuffer* GetUniformBuffer(std::int32_t passKind, std::int32_t stage);
    // The same for a block of an explicit size.
    CQelBuffer* GetUniformBufferOfSize(std::int32_t size) { return m_uniformBuffers.AcquireBlock(size); }
    // The twelve control points of a bicubic patch, corner by corner: end point, backward and
    // forward control point, each a vec3.
    static void WriteBicubicPatch(CQelStd140Writer* writer, const std::array<CVxVector3D, 4>& endPoints,
        const std::array<CVxVector3D, 4>& backwardPoints, const std::array<CVxVector3D, 4>& forwardPoints);
    // The linear sampler of a layer's texture slot (0 to 9) with its wrap codes (0 to 2), made on
    // first use; null for other values.
    CQelSampler* GetSceneTextureSampler(std::int32_t textureSlot, std::int32_t wrapS, std::int32_t wrapT);
    // A window of size bytes (at most 16384) for a model's bone matrices, at the context's offset
    // alignment; the buffer and offset until the frame ends.
    CQelBuffer* AllocateBoneWindow(std::int32_t size, std::int32_t* offset)
    {
        return m_uniformBuffers.AllocateBoneWindow(size, offset);
    }

    // What the frame's passes draw, in their order; public so that tests drive single passes.
    std::unique_ptr<CVxStoryboard3DLayerInfo> CreateLayerInfo(
        const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context, CVxStoryboard3DLayer* layer);
    void PrepareLayerTextures(SVxStoryboard3DRenderState* state, CVxStoryboard3DEffectContext* context);
    static bool CullLayer(const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayerInfo& info);
    static void SortDrawList(SVxStoryboard3DRenderState* state);
    static float LayerDepthKey(const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayerInfo* info);
    static CVxMatrix4x4 CombinedCameraTransform(
        const SVxStoryboard3DRenderState& state, const CVxStoryboard3DCamera& camera, CVxExpressionVarCtx* variables);
    static void FillProgramKey(
        const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayerInfo& info, SVxStoryboard3DProgramKey* key);
    static bool IsMirroringTransform(const CVxMatrix4x4& matrix);
    // The twelve patch points of a surface layer info; false, with a message, for other kinds.
    static bool WriteSurfacePatch(const CVxStoryboard3DLayerInfo& info, CQelStd140Writer* writer);
    // At most kMaxLights, and one dark directional light when the scene has none.
    static void EvaluateLights(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        std::vector<SVxStoryboard3DEvaluatedLight>* out);
    static CVxVector3D LightDirection(const CVxStoryboard3DLight& light);
    static CVxMatrix4x4 ComputeShadowMatrixFromScene(
        const CVxStoryboard3DLight& light, const SVxStoryboard3DRenderState& state);
    static CVxMatrix4x4 ComputeShadowMatrixFromCamera(const CVxStoryboard3DLight& light,
        const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context, IVxEffectSettings* settings);
    // The frame's light and shadow blocks, null after a message.
    CQelBuffer* PrepareLightParamsUniformBuffer(
        const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context);
    CQelBuffer* PrepareShadowParams(const SVxStoryboard3DRenderState& state, bool receives);
    // Clamps nothing: the evaluation keeps the size between 64 and the device's limit.
    bool PrepareShadowTexture(std::int32_t size, std::size_t slot);
    CQelSampler* PrepareShadowSampler(std::size_t slot);
    void DrawLayer(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        CVxStoryboard3DLayerInfo* info, CQelCommandBuffer* commands);
    // The draw items of a model layer's meshes appended to the draw list, posed for the frame.
    void EvaluateModelLayer(SVxStoryboard3DRenderState* state, CVxStoryboard3DEffectContext* context,
        CVxStoryboard3DLayer* layer, IVxEffectSettings* settings);
    // Builds the program the model layer's meshes will draw with.
    void RequestModelPrograms(
        CVxStoryboard3DEffectContext* context, const SVxStoryboardResourceFolder& folder, CVxStoryboard3DLayer* layer);
    // The textures of a model draw item's slots for the frame into the state's model textures.
    void PrepareDrawItemTextures(SVxStoryboard3DRenderState* state, CVxStoryboard3DEffectContext* context,
        const CVxStoryboard3DSceneLayerInfo& item);
    // The item's diffuse texture recoloured by the texture control of its layer, or else, like its
    // animated frames, by the texture info's entry for its file name; each path once a frame.
    void PrepareTextureControl(SVxStoryboard3DRenderState* state, CVxStoryboard3DEffectContext* context,
        const CVxStoryboard3DSceneLayerInfo& item);
    // The texture through the "colorOffset" filter (mode 1) or the "fillColor" filter (any other
    // mode) with the colour; false when the filter gives no picture.
    bool RecolourTexture(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        CQelTexture* texture, const SVxColor& colour, std::int32_t mode, CVxComPtr<IVxVideoFrame>* out);
    // A model mesh: its slots' textures bound, then the pass of the layer's shading.
    void DrawSceneLayer(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        CVxStoryboard3DSceneLayerInfo* item, CQelCommandBuffer* commands);
    void DrawSceneNoShading(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        const CVxStoryboard3DSceneLayerInfo& item, CQelCommandBuffer* commands);
    void DrawSceneShaded(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        const CVxStoryboard3DSceneLayerInfo& item, CQelCommandBuffer* commands);
    // The item's bone matrices in a window of the ring; false after a message (above 256 bones).
    bool PrepareBoneAnimationUniformBuffer(CVxStoryboard3DSceneLayerInfo* item);
    // The texture bound for the slot with its sampler, else the white (transparent when animated)
    // default with the nearest sampler.
    SVxStoryboard3DTexturePair GetSlotTexture(const CVxStoryboard3DSceneLayerInfo& item, std::size_t slot);
    // One mesh of a model layer in physically based shading, with its material's maps.
    void DrawPbrModelMesh(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        const CVxStoryboard3DSceneLayerInfo& item, CQelCommandBuffer* commands);
    // The state's three shadow slots at the placeholder map, disabled.
    void ResetShadowSlots(SVxStoryboard3DRenderState* state) const;

    const SVxStoryboard3DCapabilities& capabilities() const { return m_caps; }
    const CVxStoryboard3DUniformBuffers& uniformBuffers() const { return m_uniformBuffers; }
    // The depth map of a shadow slot as the last frame left it, or null.
    const CQelTexture* shadowTexture(std::size_t slot) const
    {
        return slot < m_shadowTextures.size() ? m_shadowTextures[slot].get() : nullptr;
    }
    std::size_t cachedProgramCount(EVxStoryboard3DProgramVariant variant) const
    {
        return m_programs[std::size_t(variant)].size();
    }

protected:
    // Warm-up: the unit geometries, then the filters' programs.
    void PrepareResources() override;
    void PrepareRenderObjects() override;
    // The prepare operation with a use and its settings.
    void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) override;
    VxResult InitRenderer() override;
    void ReleaseRenderer() override;
    // VxResultOutOfMemory when the depth and multisample buffers cannot be had.
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
    void ReleaseCachedResources() override { PurgeCaches(); }

private:
    // What InitRenderer makes once and every pass may bind.
    struct SDefaultResources {
        CVxRefPtr<CQelTexture> white;
        CVxRefPtr<CQelTexture> transparent;
        CVxRefPtr<CQelTexture> cube;
        CVxRefPtr<CQelTexture> shadow;
        CVxRefPtr<CQelSampler> nearest;
        CVxRefPtr<CQelSampler> linear;
        CVxRefPtr<CQelSampler> shadowSampler; // of the placeholder
        std::array<CVxRefPtr<CQelSampler>, 3> further; // linear, linear with mipmaps, linear
        CVxRefPtr<CQelBuffer> positionNormalFallback;
        CVxRefPtr<CQelBuffer> texCoordFallback;
        CVxRefPtr<CQelBuffer> tangentFallback;
        CVxRefPtr<CQelBuffer> frontNormalSign;
        CVxRefPtr<CQelBuffer> backNormalSign;
        CVxRefPtr<CQelBuffer> srcImageVertexBlock;
        CVxRefPtr<CQelBuffer> srcImageFragmentBlock;
        CVxRefPtr<CQelBuffer> srcImageVertices;
        // By texture slot + 10 x wrap T + 30 x wrap S.
        std::array<CVxRefPtr<CQelSampler>, 90> sceneTextureSamplers;
    };

    // What a lit pass writes besides the shared vertex, light and shadow blocks.
    struct SLitPass {
        EVxStoryboard3DProgramVariant variant;
        EVxStoryboard3DProgramVariant bicubicVariant;
        std::int32_t passKind;
        std::int32_t bicubicPassKind;
        const std::uint8_t* fragmentBytes;
        std::uint32_t fragmentSize;
        const char* name; // in the messages
    };

    void CreateDefaultResources(CQelContext* context);
    // The BRDF lookup image as a texture, or null when it could not be loaded.
    CQelTexture* BrdfLookupTexture();
    // The scene part of the evaluation, for a drawable description.
    void EvaluateScene(IVxEffectSettings* settings, CVxStoryboard3DEffectContext* context,
        CVxStoryboard3DSceneDescription* description, SVxStoryboard3DRenderState* state);
    void SetupCamera(SVxStoryboard3DRenderState* state, IVxEffectSettings* settings,
        const CVxStoryboard3DSceneDescription* description, CVxExpressionVarCtx* variables);
    static CVxMatrix4x4 LayerViewMatrix(const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayer& layer);
    static CVxMatrix4x4 ModelMatrix(
        const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayer& layer, const CVxMatrix4x4& partMatrix);
    static CVxMatrix4x4 ClipCorrection(const SVxStoryboard3DRenderState& state);
    // The crop window, then v turned over for textures stored top-down.
    static void TexCoordMatrix(const CQelTexture* texture, const SVxStoryboard3DTexWindow& window, float out[9]);
    static SVxStoryboard3DTexWindow LayerTexWindow(
        const SVxStoryboard3DRenderState& state, const CVxStoryboard3DLayerInfo& info);
    bool SourceTexture(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        const CVxStoryboard3DImageSource& source, CVxRefPtr<CQelTexture>* texture);
    // The source's filter chain over the entry's texture, which becomes the chain's result; false
    // when the chain gives none.
    bool FilterSourceTexture(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        const CVxStoryboard3DImageSource& source, SVxStoryboard3DRenderState::SSourceTexture* entry);
    // A texture's rectangle in scene units, a unit a texel, about the origin, as filters take it.
    static SVxRectF TextureBounding(const CQelTexture& texture);
    void DrawNoShadingLayer(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        const CVxStoryboard3DLayerInfo& info, CQelCommandBuffer* commands, const SVxStoryboard3DTexturePair& texture);
    void DrawStandardShadingLayer(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        const CVxStoryboard3DLayerInfo& info, CQelCommandBuffer* commands, const SVxStoryboard3DTexturePair& texture);
    void DrawPbrLayer(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        const CVxStoryboard3DLayerInfo& info, CQelCommandBuffer* commands, const SVxStoryboard3DTexturePair& texture);
    void DrawLitLayer(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
        const CVxStoryboard3DLayerInfo& info, CQelCommandBuffer* commands, const SVxStoryboard3DTexturePair& texture,
        const SLitPass& pass);
    static void AppendShadowTextureBindings(
        const SVxStoryboard3DRenderState& state, std::vector<SQelResourceBinding>* bindings);
    // Back faces, then front faces, as the layer asks; bind gives a side's resources.
    void DrawMeshPart(const SVxStoryboard3DRenderState& state, CQelCommandBuffer* commands,
        const SVxStoryboard3DProgramPair& pair, const CVxStoryboard3DLayerInfo& info, const SVx3DVertexBufferDesc& part,
        std::uint32_t streams, bool mirrored, const std::function<std::vector<SQelResourceBinding>(bool)>& bind);
    // A patch layer's twelve points at the offset of its vertex block, staged and uploaded; true
    // for other layers.
    static bool StagePatch(
        const CVxStoryboard3DLayerInfo& info, CQelBuffer* vertexBlock, std::uint8_t* vertexBytes, std::uint32_t offset);
    // False, with the message, for 32-bit indices on a device without them.
    bool DrawsIndicesOf(const SVx3DVertexBufferDesc& part) const;
    // One draw of the part through the pipeline with the resources.
    void DrawRecord(const SVxStoryboard3DRenderState& state, CQelCommandBuffer* commands,
        CQelGraphicsPipelineState* pipeline, const SQelVertexBufferEntry* entries, std::uint32_t count,
        const SVx3DVertexBufferDesc& part, const std::vector<SQelResourceBinding>& resources);
    // The light and shadow blocks of a lit draw; false after the messages.
    bool PrepareLitBlocks(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context, bool receives,
        const char* lightFailure, CQelBuffer** lights, CQelBuffer** shadows);
    // Into the shadow slots of the directional lights that cast.
    void RenderShadowMaps(SVxStoryboard3DRenderState* state, CVxStoryboard3DEffectContext* context,
        IVxEffectSettings* settings, CQelCommandBuffer* commands);
    bool RenderShadowMap(const SVxStoryboard3DRenderState& state, const CVxMatrix4x4& matrix, float bias,
        float slopeScaledBias, CQelCommandBuffer* commands, CQelTexture* texture);
    // The key of a caster's shadow program: depth only, with the light's biases.
    static SVxStoryboard3DProgramKey ShadowProgramKey(const SVxStoryboard3DRenderState& state,
        const CVxStoryboard3DLayerInfo& info, float bias, float slopeScaledBias);
    void DrawLayerShadow(const SVxStoryboard3DRenderState& state, const CVxMatrix4x4& matrix,
        CVxStoryboard3DLayerInfo& info, float bias, float slopeScaledBias, CQelCommandBuffer* commands);
    // A model mesh's depth from the light, skinned on the GPU through its bone window where it is.
    void DrawModelLayerShadow(const SVxStoryboard3DRenderState& state, const CVxMatrix4x4& matrix,
        CVxStoryboard3DSceneLayerInfo& item, float bias, float slopeScaledBias, CQelCommandBuffer* commands);
    // The light's transform of the caster and an identity texture matrix, staged in bytes (112 of them).
    static bool UploadShadowVertexBlock(const SVxStoryboard3DRenderState& state, const CVxMatrix4x4& lightModel,
        CQelBuffer* vertexBlock, std::uint8_t* bytes);
    void DrawShadowPart(const SVxStoryboard3DRenderState& state, CQelCommandBuffer* commands,
        const SVxStoryboard3DProgramPair& pair, const SVx3DVertexBufferDesc& part, std::uint32_t streams, bool mirrored,
        const std::vector<SQelResourceBinding>& bindings);
    // The pool's render buffer for a slot: colour RGBA8 (0) and RGBA16F (1) at the maximum samples,
    // then 16-bit, 24-bit and 32-bit float depth, single-sampled on even slots.
    CQelRenderBuffer* MakeRenderBuffer(std::uint32_t slot, std::uint32_t width, std::uint32_t height);
    // The buffers the frame needs, either null when not needed; false after a message.
    bool AllocateRenderBuffers(const SVxStoryboard3DRenderState& state, CVxRefPtr<CQelRenderBuffer>* colorBuffer,
        CVxRefPtr<CQelRenderBuffer>* depthBuffer);
    CVxRefPtr<CQelGraphicsPipelineState> CreateLayerPipeline(
        const SVxStoryboard3DProgramKey& key, std::int32_t cullMode, const SVxStoryboard3DProgramSource& source);
    void ReleaseFrameResources();

    // The description of the settings loaded into the context, its resource folder, and whether a
    // realtime use may draw yet; the depth and multisample choice of a drawable description.
    void EvaluateFrame(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, CVxStoryboard3DEffectContext* context, std::int32_t renderFlags,
        SVxStoryboard3DRenderState* state);
    void LoadDescription(IVxEffectSettings* settings, CVxStoryboard3DEffectContext* context);
    SVxStoryboardResourceFolder ResourceFolder(IVxEffectSettings* settings, CVxStoryboard3DEffectContext* context);
    // Draws the input over its image rectangle in a pass of its own; false when nothing was drawn.
    bool DrawSrcImage(const SVxStoryboard3DRenderState& state, IVxVideoFrame* input, std::uint32_t index,
        CQelGraphicsRenderTarget* target, CQelCommandBuffer* commands);
    // A pass into the output: straight into its texture, or into the multisample buffer, which the
    // main pass resolves into it; with the depth buffer when given.
    bool CreateOutputTarget(const SVxStoryboard3DRenderState& state, IVxVideoFrame* output,
        CQelRenderBuffer* colorBuffer, CQelRenderBuffer* depthBuffer, bool mainPass,
        CVxRefPtr<CQelGraphicsRenderTarget>* target);
    // Before the first frame of a use that is not realtime: its models, image files and geometry
    // files.
    void FetchLayerResources(CVxStoryboard3DEffectContext& context, const SVxStoryboardResourceFolder& folder);
    // The key of a layer's program built before its first frame, for an RGBA8 output.
    SVxStoryboard3DProgramKey PreparedProgramKey(const CVxStoryboard3DSceneDescription& description,
        const CVxStoryboard3DLayer& layer, std::int32_t topology, std::uint32_t vertexStreams) const;
    // The programs the layers of the use's description will ask for.
    void PrepareLayerPrograms(CVxStoryboard3DEffectContext& context, const SVxStoryboardResourceFolder& folder);

    SVxStoryboard3DCapabilities m_caps;
    std::unique_ptr<CVxThreadPool> m_sceneLoaderPool;
    std::unique_ptr<CVxStoryboard3DSceneStore> m_sceneStore;
    // The built-in face models registered for this effect's uses.
    CVxStoryboard3DFaceModelSlots m_faceModels;
    // After the pool, the store and the face models: its running preload uses them.
    std::unique_ptr<CVxStoryboard3DRealtimeResourcesPreloader> m_preloader;
    std::unique_ptr<CVxImageTextureCache> m_imageTextures;
    std::unique_ptr<CVxCafTextureCache> m_cafTextures;
    std::unique_ptr<CVxImageTextureCache> m_cubeTextures;
    std::unique_ptr<CVxTexturePool<CQelRenderBuffer>> m_renderBuffers;
    std::int32_t m_sampleCount = 1;
    std::unique_ptr<CVxStoryboardFilterManager> m_filterManager;
    // The fill-colour and colour-offset filters that recolour model textures, made on first use.
    std::array<std::unique_ptr<CVxStoryboardParamSet>, 2> m_recolourFilters;
    std::unique_ptr<CVx3DGeometryBufferCache> m_geometryCache;
    SDefaultResources m_defaults;
    std::array<std::unordered_map<SVxStoryboard3DProgramKey, SVxStoryboard3DProgramPair, SVxStoryboard3DProgramKeyHash>,
        kVxStoryboard3DProgramVariantCount>
        m_programs;
    // By half-float output, then multisampling.
    std::array<CVxRefPtr<CQelGraphicsPipelineState>, 4> m_srcImagePrograms;
    CVxStoryboard3DUniformBuffers m_uniformBuffers;
    // Kept across frames, remade when the size changes.
    std::array<CVxRefPtr<CQelTexture>, kMaxLights> m_shadowTextures;
    std::array<CVxRefPtr<CQelSampler>, kMaxLights> m_shadowSamplers;
    // Loaded once, on the first material with a prefiltered environment.
    CVxRefPtr<CQelTexture> m_brdfLut;
    bool m_brdfLutTried = false;
};
