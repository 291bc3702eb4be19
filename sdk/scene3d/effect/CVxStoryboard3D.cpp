/*
 * Sets up, trims and tears down the GPU resources that the storyboard passes share. The
 * constructor makes what needs no graphics context: the loader pool, the scene store and the
 * preloader. InitRenderer then makes the caches, pools and default resources, and ReleaseRenderer
 * drops them again, so the cache pointers are null outside that span and the methods here test
 * them. PurgeCaches is the middle way: it empties the caches but keeps the cache objects and the
 * defaults, so rendering can go on and refill them.
 */
#include "CVxStoryboard3D.h"

#include "CQelContext.h"
#include "CVx3DGeometryBufferCache.h"
#include "CVxCafTextureCache.h"
#include "CVxImageTextureCache.h"
#include "CVxStoryboard3DRealtimeResourcesPreloader.h"
#include "CVxStoryboard3DSceneStore.h"
#include "CVxStoryboardFilterManager.h"
#include "CVxStoryboardParamSet.h"
#include "CVxThreadPool.h"
#include "QelTextureFormat.h"

namespace {

constexpr std::uint32_t kStoryboard3DImageTexturesKept = 50;
constexpr std::uint32_t kStoryboard3DCafTexturesKept = 32;
constexpr std::uint32_t kStoryboard3DCubeTexturesKept = 16;
// Two colour slots and three depth formats with two slots apiece: 2 + 3 x 2 = 8. It must match the
// slot numbers MakeRenderBuffer understands.
constexpr std::uint32_t kStoryboard3DRenderBufferSlots = 8;
constexpr std::uint32_t kStoryboard3DRenderBufferGranularity = 128;
// The background image's blocks and its four vertices of (x, y, z, u, v).
constexpr std::int32_t kStoryboard3DSrcImageVertexBlockSize = 112;
constexpr std::int32_t kStoryboard3DSrcImageFragmentBlockSize = 20;
// Four vertices of five floats at 4 bytes: 4 x 5 x 4 = 80.
constexpr std::int32_t kStoryboard3DSrcImageVerticesSize = 80;

// Gives null rather than a texture that is invalid or whose upload failed, so callers need only a
// null test. With null rgba nothing is uploaded.
CVxRefPtr<CQelTexture> storyboard3DPixelTexture(
    CQelContext* context, std::int32_t format, std::uint32_t usage, const std::uint8_t* rgba)
{
    CVxRefPtr<CQelTexture> texture(context->CreateTexture(format, { 1, 1 }, 1, usage));
    if (!texture || !texture->IsValid())
        return {};
    if (rgba && !context->UploadTextureImage(texture.get(), rgba, 4, 0, 0, 1, 1, 0, 0))
        return {};
    return texture;
}

CVxRefPtr<CQelBuffer> storyboard3DFilledBuffer(
    CQelContext* context, std::uint32_t usage, const void* data, std::int32_t size)
{
    // The data pointer also chooses the memory: with data the buffer is static and filled here,
    // without it the buffer is dynamic and left for later writes.
    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(usage, data ? QelMemoryStatic : QelMemoryDynamic, size));
    if (!buffer || !buffer->IsValid() || (data && !buffer->UploadData(0, data, size)))
        return {};
    return buffer;
}

CVxRefPtr<CQelSampler> storyboard3DSampler(
    CQelContext* context, std::uint32_t slot, std::int32_t filter, std::int32_t mipFilter)
{
    return CVxRefPtr<CQelSampler>(context->GetSampler(
        slot, filter, filter, mipFilter, QelWrapClampToEdge, QelWrapClampToEdge, QelWrapClampToEdge, 0));
}

} // namespace

// The preloader takes the pool's raw pointer, so the pool has to exist first. The order of the
// members in the class decides this, not the order of this list; moving m_preloader above
// m_sceneLoaderPool would pass null.
CVxStoryboard3D::CVxStoryboard3D()
    : m_sceneLoaderPool(std::make_unique<CVxThreadPool>(kSceneLoaderThreads, "Scene Loader"))
    , m_sceneStore(std::make_unique<CVxStoryboard3DSceneStore>())
    , m_preloader(std::make_unique<CVxStoryboard3DRealtimeResourcesPreloader>(m_sceneLoaderPool.get()))
{
}

// Defined here because the unique_ptr members need their complete types, which the header only
// forward declares. Members die in reverse order, so the preloader goes before the store and pool
// it uses.
CVxStoryboard3D::~CVxStoryboard3D() = default;

void CVxStoryboard3D::ClearTextureCaches()
{
    if (m_cafTextures)
        m_cafTextures->Clear();
    if (m_imageTextures)
        m_imageTextures->Clear();
    if (m_cubeTextures)
        m_cubeTextures->Clear();
}

void CVxStoryboard3D::PurgeCaches()
{
    // With false, geometry still in use stays; the caches as such remain in place.
    if (m_geometryCache)
        m_geometryCache->ReleaseAll(false);
    ClearTextureCaches();
    if (m_filterManager)
        m_filterManager->ReleaseCachedResources();
    ReleaseFrameResources();
}

void CVxStoryboard3D::PrepareResources()
{
    if (m_geometryCache)
        m_geometryCache->PrepareUnitGeometries();
}

void CVxStoryboard3D::PrepareRenderObjects()
{
    if (m_filterManager)
        m_filterManager->PrepareResources();
}

VxResult CVxStoryboard3D::InitRenderer()
{
    // The base goes first, and a negative result ends the call before any member below is made.
    const VxResult base = CVxBaseGPUVideoEffect::InitRenderer();
    if (base < 0)
        return base;
    CQelContext* context = CQelContext::GetCurrent();
    m_caps = SVxStoryboard3DCapabilities::Probe(*context);
    m_sampleCount = m_caps.maxSamples;
    m_imageTextures = std::make_unique<CVxImageTextureCache>(resourceManager(), kStoryboard3DImageTexturesKept);
    m_cafTextures = std::make_unique<CVxCafTextureCache>(resourceManager(), kStoryboard3DCafTexturesKept);
    m_cubeTextures = std::make_unique<CVxImageTextureCache>(resourceManager(), kStoryboard3DCubeTexturesKept);
    // The pool makes its buffers through this callback. Capturing this is valid because the pool
    // is a member and ReleaseRenderer or the destructor drops it before the object is gone.
    m_renderBuffers = std::make_unique<CVxTexturePool<CQelRenderBuffer>>(
        kStoryboard3DRenderBufferSlots,
        [this](std::uint32_t slot, std::uint32_t width, std::uint32_t height) {
            return MakeRenderBuffer(slot, width, height);
        },
        kStoryboard3DRenderBufferGranularity);
    // The filter manager is given the scene store's parameter registry, so the store must live
    // longer; it is made in the constructor and declared before the manager.
    m_filterManager = CreateStoryboardFilterManager(videoEffect(), *m_sceneStore->paramRegistry(), resourceManager());
    m_geometryCache = std::make_unique<CVx3DGeometryBufferCache>();
    // A default that cannot be made stays null and does not change the result of InitRenderer.
    CreateDefaultResources(context);
    return VxResultSuccess;
}

void CVxStoryboard3D::CreateDefaultResources(CQelContext* context)
{
    static const std::uint8_t kWhite[4] = { 255, 255, 255, 255 };
    static const std::uint8_t kTransparent[4] = { 0, 0, 0, 0 };
    m_defaults.white = storyboard3DPixelTexture(context, QelFormatRGBA8, 0, kWhite);
    m_defaults.transparent = storyboard3DPixelTexture(context, QelFormatRGBA8, 0, kTransparent);
    m_defaults.cube = storyboard3DPixelTexture(context, QelFormatRGBA8, QelTextureCubeMap, nullptr);
    m_defaults.shadow = storyboard3DPixelTexture(context, m_caps.depthFormat(false), QelTextureRenderTarget, nullptr);
    m_defaults.nearest = storyboard3DSampler(context, 0, QelFilterNearest, QelMipNone);
    m_defaults.linear = storyboard3DSampler(context, 1, QelFilterLinear, QelMipNone);
    m_defaults.shadowSampler = storyboard3DSampler(context, 10, QelFilterNearest, QelMipNone);
    m_defaults.further = { storyboard3DSampler(context, 2, QelFilterLinear, QelMipNone),
        storyboard3DSampler(context, 3, QelFilterLinear, QelMipLinear),
        storyboard3DSampler(context, 4, QelFilterLinear, QelMipNone) };
    // The three background image buffers are made without data, hence dynamic; only their sizes
    // are fixed here.
    m_defaults.srcImageVertexBlock
        = storyboard3DFilledBuffer(context, QelBufferUniform, nullptr, kStoryboard3DSrcImageVertexBlockSize);
    m_defaults.srcImageFragmentBlock
        = storyboard3DFilledBuffer(context, QelBufferUniform, nullptr, kStoryboard3DSrcImageFragmentBlockSize);
    m_defaults.srcImageVertices
        = storyboard3DFilledBuffer(context, QelBufferVertex, nullptr, kStoryboard3DSrcImageVerticesSize);
    // A vertex without the stream reads these: at the origin facing the viewer, texel (0, 0), tangent along x.
    static const float kPositionNormal[6] = { 0, 0, 0, 0, 0, 1 };
    static const float kTexCoord[2] = { 0, 0 };
    static const float kTangent[3] = { 1, 0, 0 };
    m_defaults.positionNormalFallback
        = storyboard3DFilledBuffer(context, QelBufferConstantVertex, kPositionNormal, sizeof(kPositionNormal));
    m_defaults.texCoordFallback
        = storyboard3DFilledBuffer(context, QelBufferConstantVertex, kTexCoord, sizeof(kTexCoord));
    m_defaults.tangentFallback = storyboard3DFilledBuffer(context, QelBufferConstantVertex, kTangent, sizeof(kTangent));
    // Both signs get a buffer of their own, so drawing the back and then the front faces of a mesh
    // can bind the other buffer instead of rewriting one between two draws.
    static const float kFront = 1.0f;
    static const float kBack = -1.0f;
    m_defaults.frontNormalSign = storyboard3DFilledBuffer(context, QelBufferUniform, &kFront, sizeof(kFront));
    m_defaults.backNormalSign = storyboard3DFilledBuffer(context, QelBufferUniform, &kBack, sizeof(kBack));
    // Must stay after the last upload above, so that one flush covers them all.
    context->FlushPendingUploads();
}

void CVxStoryboard3D::ReleaseRenderer()
{
    m_geometryCache.reset();
    m_recolourFilters = {};
    m_filterManager.reset();
    // Assigning a fresh struct drops every default at once, including the scene texture samplers
    // made later on demand, so a new field needs no line here.
    m_defaults = SDefaultResources();
    m_shadowTextures = {};
    m_shadowSamplers = {};
    m_brdfLut.reset();
    // Without this, a renderer initialised again would take the lookup image as already tried and
    // never load it.
    m_brdfLutTried = false;
    if (m_renderBuffers)
        m_renderBuffers->ReleaseAll();
    m_renderBuffers.reset();
    // Tests the caches for null itself, so it must come before the resets below to have any
    // effect, and it also works when InitRenderer failed early.
    ClearTextureCaches();
    m_cafTextures.reset();
    m_imageTextures.reset();
    m_cubeTextures.reset();
    m_faceModels.release(creationFlag() != 0);
    ReleaseFrameResources();
}

void CVxStoryboard3D::ReleaseFrameResources()
{
    for (CVxRefPtr<CQelGraphicsPipelineState>& program : m_srcImagePrograms)
        program.reset();
    // GetProgram returns references into these maps, so none may be held across this call.
    // Clearing also forgets failed builds, which are then tried again on the next request.
    for (auto& cache : m_programs)
        cache.clear();
    // Buffers and bone windows handed out for a frame must not be used after this, so it belongs
    // between frames.
    m_uniformBuffers.Release();
}
