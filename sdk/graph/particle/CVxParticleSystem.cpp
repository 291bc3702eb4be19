/*
 * Sets up, loads and renders a particle effect, with its GPU objects and caches held here and its
 * descriptions held by the contexts. InitGpuObjects makes the buffers, samplers and image cache
 * that ReleaseRenderer drops again. LoadContextResources gives a context and its children their
 * description, and RenderEffect then draws the context and each child in turn, each over the
 * result of the one before.
 */
#include "CVxParticleSystem_p.h"

#include "CQelContext.h"
#include "CVxImageTextureCache.h"
#include "CVxParticleSystemEffectDesc.h"
#include "QelTextureFormat.h"
#include "IVxEffectSettings.h"
#include "SVxInputGeometry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

constexpr std::uint32_t kParticleImageCacheLimit = 100;
constexpr std::int32_t kParticleAtlasCacheCapacity = 32;
constexpr std::int32_t kFeatureUint32Indices = 15;
constexpr std::int32_t kParticleFrameUniformBytes = 80;
constexpr std::int32_t kParticleEmitterUniformBytes = 2064;
constexpr std::int32_t kParticleQuadBytes = 64;
constexpr std::int32_t kRenderInPlace = 1;

// The layout of the particle vertices (the render state's stride) and the programs of a
// drawing kind, blended over what the target holds with premultiplied colours.
SVxGpuPassProgram particleProgram(const char* vertexShader, const char* fragmentShader, bool rotation)
{
    SVxGpuPassProgram program;
    program.vertexShader = vertexShader;
    program.fragmentShader = fragmentShader;
    // The stride is in bytes, 4 for each float, so a change to either float count must go together
    // with the attribute offsets below.
    const std::int32_t stride = std::int32_t(
        4 * (rotation ? SVxParticleRenderState::kRotationFloats : SVxParticleRenderState::kSimpleFloats));
    const SQelVertexBinding binding { stride, QelStepPerVertex, 1 };
    std::vector<SQelVertexAttribute> attributes = { { 1, 0, 0, 0, -1 }, { 3, 8, 0, 1, -1 }, { 3, 24, 0, 2, -1 },
        { 3, 40, 0, 3, -1 }, { 1, 56, 0, 4, -1 }, { 1, 64, 0, 5, -1 } };
    // Only the rotation vertex is wide enough for this attribute, which follows the shared ones at
    // offset 72.
    if (rotation)
        attributes.push_back({ 2, 72, 0, 6, -1 });
    program.vertexLayout.SetBindings(&binding, &binding + 1);
    program.vertexLayout.SetAttributes(attributes.data(), attributes.data() + attributes.size());
    program.blend.enable = true;
    // The source is added as it is and the target dimmed by the source alpha: a premultiplied 0.5
    // with alpha 0.5 over 0.4 gives 0.5 + 0.4 x 0.5 = 0.7. Colours not yet multiplied by alpha
    // would come out too bright.
    program.blend.colorSrcFactor = QelBlendOne;
    program.blend.colorDstFactor = QelBlendOneMinusSrcAlpha;
    program.blend.alphaSrcFactor = QelBlendOne;
    program.blend.alphaDstFactor = QelBlendOneMinusSrcAlpha;
    program.topology = QelTriangleList;
    return program;
}

// A frame for one step of a chained render, like the input.
CVxComPtr<IVxVideoFrame> chainFrame(IVxVideoEffectResourceManager* manager, IVxVideoFrame* input)
{
    // The result of the allocation is not passed on; RenderEffect tests the returned frame for
    // null instead.
    const SVxInputGeometry geometry = VxInputGeometryOfFrame(input);
    CVxComPtr<IVxVideoFrame> frame;
    VxAllocateGpuFrame(manager, IsHalfFloatGpuFrame(input) ? 14 : 13, geometry.imagePosition,
        geometry.pixelAspectRatio, geometry.proxyScale, &frame);
    return frame;
}

} // namespace

// The pipelines stand in the order simple, table, rotation, and only the last uses the wider
// vertex. The description cache is shared because Load hands it to the contexts.
CVxParticleSystem::CVxParticleSystem()
    : m_atlasCache(kParticleAtlasCacheCapacity)
    , m_descriptionCache(std::make_shared<SVxParticleSystemDesc::Cache>())
    , m_pipelines { CVxGpuPipelineVariants(particleProgram("ParticleSimple.vert.zvc", "ParticleSimple.frag.zvc", false)),
        CVxGpuPipelineVariants(particleProgram("ParticleTable.vert.zvc", "ParticleTable.frag.zvc", false)),
        CVxGpuPipelineVariants(particleProgram("ParticleRotation.vert.zvc", "ParticleRotation.frag.zvc", true)) }
{
}

// The cache goes with the last context that holds one of its descriptions.
CVxParticleSystem::~CVxParticleSystem() = default;

VxResult CVxParticleSystem::InitGpuObjects(CQelContext& context)
{
    m_imageCache = std::make_unique<CVxImageTextureCache>(resourceManager(), kParticleImageCacheLimit);
    m_uint32Indices = context.IsFeatureSupported(kFeatureUint32Indices);
    m_maxTextureSize = CQelContext::GetMaxTextureSize();
    m_whiteTexture.reset(context.CreateTexture(QelFormatRGBA8, { 1, 1 }, 1, 0));
    const std::uint8_t white[4] = { 255, 255, 255, 255 };
    // One opaque white pixel, 4 bytes to the row. If the texture could not be created the upload
    // is skipped and the method still reports success.
    if (m_whiteTexture)
        context.UploadTextureImage(m_whiteTexture.get(), white, 4, 0, 0, 1, 1, 0, 0);
    m_frameUniforms = VxCreateDynamicBuffer(QelBufferUniform, kParticleFrameUniformBytes);
    m_emitterUniforms = VxCreateDynamicBuffer(QelBufferUniform, kParticleEmitterUniformBytes);
    m_quadVertices = VxCreateDynamicBuffer(QelBufferVertex, kParticleQuadBytes);
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_tableSampler = VxTakeClampSampler(1, QelFilterLinear);
    return VxResultSuccess;
}

void CVxParticleSystem::PrepareRenderObjects()
{
    for (CVxGpuPipelineVariants& pipelines : m_pipelines)
        pipelines.Ensure(0);
}

void CVxParticleSystem::ClearCaches()
{
    m_atlasCache.Clear();
    // The image cache exists only between InitGpuObjects and ReleaseRenderer, while this may be
    // called outside that span.
    if (m_imageCache)
        m_imageCache->Clear();
}

void CVxParticleSystem::ReleaseCachedResources()
{
    ClearCaches();
    m_shortIndices.reset();
    m_longIndices.reset();
    // The capacities describe the two index buffers just dropped, so they must return to zero with
    // them.
    m_shortIndexCapacity = m_longIndexCapacity = 0;
}

void CVxParticleSystem::ReleaseRenderer()
{
    // Runs before the image cache is destroyed, so that both caches are emptied first. The
    // description cache is not touched and outlasts the renderer.
    ReleaseCachedResources();
    m_imageCache.reset();
    m_whiteTexture.reset();
    for (CVxGpuPipelineVariants& pipelines : m_pipelines)
        pipelines.Release();
    m_quadVertices.reset();
    m_frameUniforms.reset();
    m_emitterUniforms.reset();
    m_nearestSampler.reset();
    m_linearSampler.reset();
    m_tableSampler.reset();
}

void CVxParticleSystem::Load(CVxParticleSystemContext& context, IVxEffectSettings* settings)
{
    // A description file takes precedence; the description string is read only when no file is
    // named.
    const CVxString file = settings->GetStringParam(CVxParticleSystemEffectDesc::kDescriptionFile);
    if (!file.isEmpty())
        context.LoadFromFile(m_descriptionCache, file);
    else
        context.LoadFromString(m_descriptionCache, settings->GetStringParam(CVxParticleSystemEffectDesc::kDescriptionString));
}

VxResult CVxParticleSystem::LoadContextResources(IVxEffectContext* context, IVxEffectSettings* settings, void*)
{
    auto* particles = dynamic_cast<CVxParticleSystemContext*>(context);
    if (!particles || !settings)
        return VxResultSuccess;
    Load(*particles, settings);
    // Without a description of its own the context leaves its children unloaded, and this still
    // counts as success.
    if (!particles->description())
        return VxResultSuccess;
    // The children load from the same settings as their parent, so all of them share one
    // description source.
    for (const CVxComPtr<CVxParticleSystemContext>& child : particles->SnapshotChildren())
        Load(*child, settings);
    return VxResultSuccess;
}

VxResult CVxParticleSystem::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags)
{
    IVxVideoFrame* input = inputs[0];
    auto* particles = dynamic_cast<CVxParticleSystemContext*>(context);
    if (!particles) {
        // With a foreign or null context the effect passes the picture through; when both frames
        // are the same there is nothing to copy.
        if (input != output)
            CopyGpuVideoFrame(input, output, resourceManager());
        return VxResultSuccess;
    }
    // The reset comes before the snapshot, so the children drawn below are those present after it.
    particles->ResetPooledChildren();
    const CVxParticleSystemContext::Children children = particles->SnapshotChildren();
    if (children.empty())
        return RenderSystem(input, output, settings, *particles);
    const bool inPlace = (renderFlags & kRenderInPlace) != 0;
    // In place, the first step draws into the input itself; otherwise it gets a new frame and the
    // input stays as it was.
    CVxComPtr<IVxVideoFrame> current = inPlace ? VxHeldFrame(input) : chainFrame(resourceManager(), input);
    // Without a first frame nothing has been drawn yet, so the output gets the plain input.
    if (!current) {
        CopyGpuVideoFrame(input, output, resourceManager());
        return VxResultSuccess;
    }
    VxResult result = RenderSystem(input, current.get(), settings, *particles);
    // With two children the steps are input to frame 1, frame 1 to frame 2, and frame 2 to output.
    // In place, the first two both go from input to input, and the last from input to output.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const bool last = i + 1 == children.size();
        CVxComPtr<IVxVideoFrame> frame
            = last ? VxHeldFrame(output) : inPlace ? VxHeldFrame(input) : chainFrame(resourceManager(), input);
        if (!frame) {
            // When the chain breaks here, the output gets what the steps so far have drawn, and
            // the remaining children are left out.
            CopyGpuVideoFrame(current.get(), output, resourceManager());
            return VxResultSuccess;
        }
        result = RenderSystem(current.get(), frame.get(), settings, *children[i]);
        // In place, current is the input from start to end, so it need not advance.
        if (!inPlace)
            current = frame;
    }
    return result;
}
