#include "CVxPageCurl_p.h"

#include "CQelContext.h"
#include "CVxMatrix4x4.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "QelTextureFormat.h"
#include "SVxInputGeometry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>

namespace {

constexpr std::int32_t kUniformBytes = 200;
constexpr float kEyeDistance = 3000;
// The point light the shadow is cast from and the back side lit by.
constexpr float kLightHeight = 900;

// A pass of the page: llvmpipe runs every branch of a stage, so each pass has a fragment stage of
// its own rather than one stage switched by flags.
SVxGpuPassProgram PageProgram(const char* fragmentShader, std::int32_t cullMode)
{
    SVxGpuPassProgram program;
    program.vertexShader = "PageCurl.vert.zvc";
    program.fragmentShader = fragmentShader;
    const SQelVertexBinding binding { sizeof(SVxCurlVertex), QelStepPerVertex, 1 };
    // pos three floats, texCoord two, normal three.
    const SQelVertexAttribute attributes[] = { { 2, 0, 0, 0, -1 }, { 1, 12, 0, 1, -1 }, { 2, 20, 0, 2, -1 } };
    program.vertexLayout.SetBindings(&binding, &binding + 1);
    program.vertexLayout.SetAttributes(std::begin(attributes), std::end(attributes));
    program.blend.enable = true;
    program.blend.colorSrcFactor = QelBlendSrcAlpha;
    program.blend.colorDstFactor = QelBlendOneMinusSrcAlpha;
    program.blend.alphaSrcFactor = QelBlendSrcAlpha;
    program.blend.alphaDstFactor = QelBlendOneMinusSrcAlpha;
    program.topology = QelTriangleList;
    program.cullMode = cullMode;
    return program;
}

SVxCurlMeshParams MeshParams(IVxEffectSettings* settings, bool twoInputs, bool flip)
{
    SVxCurlMeshParams params;
    params.angle = float(settings->GetFloatParam(300));
    params.radiusFraction = float(settings->GetFloatParam(400));
    params.mode = settings->GetMenuParam(100) == 1 ? EVxCurlMode::Roll : EVxCurlMode::Fold;
    params.progress = float(settings->GetFloatParam(twoInputs ? 1300 : 1400));
    params.flip = flip;
    return params;
}

// Where the shadow of a point falls on z = 0 when the light stands at (0, 900, 900).
CVxMatrix4x4 ShadowProjection()
{
    return CVxMatrix4x4(kLightHeight, 0, 0, 0, 0, kLightHeight, -kLightHeight, 0, 0, 0, 0, 0, 0, 0, -1, kLightHeight);
}

} // namespace

CVxPageCurl::CVxPageCurl()
    // The shadow and the front face the camera; the back faces away.
    : m_pipelines { CVxGpuPipelineVariants(PageProgram("PageCurlShadow.frag.zvc", QelCullBack)),
        CVxGpuPipelineVariants(PageProgram("PageCurlFront.frag.zvc", QelCullBack)),
        CVxGpuPipelineVariants(PageProgram("PageCurlBack.frag.zvc", QelCullFront)) }
    , m_indices(QelBufferIndex, QelMemoryStatic, 128)
    , m_vertices(QelBufferVertex, QelMemoryDynamic, 128)
{
}

VxResult CVxPageCurl::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings*,
    IVxEffectContext*, std::int32_t, const SVxDefaultGeometry* defaultGeometry, SVxImagePosition* position,
    SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    return GetUnionOutputGeometry(inputs, *defaultGeometry, true, position, pixelAspectRatio, proxyScale);
}

VxResult CVxPageCurl::InitGpuObjects(CQelContext& context)
{
    m_sampler = VxTakeClampSampler(0, QelFilterNearest);
    m_black.reset(context.CreateTexture(QelFormatRGBA8, { 1, 1 }, 1, 0));
    const std::uint8_t black[4] = { 0, 0, 0, 255 };
    if (m_black)
        context.UploadTextureImage(m_black.get(), black, 4, 0, 0, 1, 1, 0, 0);
    return VxResultSuccess;
}

void CVxPageCurl::PrepareRenderObjects()
{
    EnsurePipelines(0);
}

void CVxPageCurl::ReleaseRenderer()
{
    for (CVxGpuPipelineVariants& pipelines : m_pipelines)
        pipelines.Release();
    m_sampler.reset();
    m_indices.Release();
    m_vertices.Release();
    m_uniforms.reset();
    m_black.reset();
}

bool CVxPageCurl::EnsurePipelines(std::uint32_t variant)
{
    for (CVxGpuPipelineVariants& pipelines : m_pipelines) {
        if (!pipelines.Ensure(variant))
            return false;
    }
    if (!m_uniforms && m_pipelines[0].Get(variant))
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kUniformBytes);
    for (const CVxGpuPipelineVariants& pipelines : m_pipelines) {
        if (!pipelines.Get(variant))
            return false;
    }
    return bool(m_uniforms);
}

VxResult CVxPageCurl::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    if (!EnsurePipelines(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    const bool twoInputs = count > 1;
    DrawBackground(variant, twoInputs ? inputs[1]->GetTexture() : m_black.get(), output);
    DrawPage(variant, inputs[0], output, settings, twoInputs);
    return VxResultSuccess;
}

void CVxPageCurl::DrawBackground(std::uint32_t variant, CQelTexture* background, IVxVideoFrame* output)
{
    CVxSharedDrawPrograms* programs = resourceManager()->GetDrawingPrograms();
    CQelTexture* target = output->GetTexture();
    if (!background || !target)
        return;
    const SVxImagePosition position = VxFramePosition(output);
    VxDrawCopy(programs, background, target, position.width, position.height, variant, m_sampler.get());
}

void CVxPageCurl::DrawPage(
    std::uint32_t variant, IVxVideoFrame* page, IVxVideoFrame* output, IVxEffectSettings* settings, bool twoInputs)
{
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* texture = page->GetTexture();
    if (!context || !texture)
        return;
    // The page in its own display units, centred on the camera's axis.
    const SVxRectF rect = VxInputGeometryOfFrame(page).displayRect;
    const float halfWidth = (rect.right - rect.left) / 2;
    const float halfHeight = (rect.top - rect.bottom) / 2;
    const SVxCurlMesh mesh
        = VxBuildCurlMesh(MeshParams(settings, twoInputs, !VxIsRendered(texture)), { -halfWidth, halfHeight, halfWidth, -halfHeight });
    if (mesh.indices.empty())
        return;
    const std::vector<std::uint32_t> indices(mesh.indices.begin(), mesh.indices.end());
    const std::uint32_t indexBytes = std::uint32_t(indices.size() * sizeof(std::uint32_t));
    if (!m_indices.Reserve(indexBytes, false) || !m_indices.Get()->UploadData(0, indices.data(), indexBytes))
        return;

    CVxMatrix4x4 modelView;
    modelView.lookAt({ 0, 0, kEyeDistance }, { 0, 0, 0 }, { 0, 1, 0 });
    CVxMatrix4x4 projection;
    projection.perspective(
        float(2 * std::atan(double(halfHeight) / kEyeDistance) * 57.29578), halfWidth / halfHeight, 0.1f, 10000);
    if (const CVxMatrix4x4* correction = context->GetCorrectionMatrix())
        projection = *correction * projection;
    const float strength = float(settings->GetFloatParam(800));
    const float light[4] = { float(settings->GetFloatParam(500)) * strength, float(settings->GetFloatParam(600)) * strength,
        float(settings->GetFloatParam(700)) * strength, strength };
    VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteMat4(modelView.constData());
        writer.WriteMat4(projection.constData());
        writer.WriteMat3(modelView.normalMatrix().values);
        writer.WriteVec4(light);
        // isDrawingShadow and isDrawingBack: each pass has its own stage instead.
        writer.WriteInt(0);
        writer.WriteInt(0);
    });

    const std::uint32_t indexCount = std::uint32_t(indices.size());
    if (settings->GetBooleanParam(1200)) {
        std::vector<SVxCurlVertex> shadow = mesh.vertices;
        const CVxMatrix4x4 onTheGround = ShadowProjection();
        for (SVxCurlVertex& vertex : shadow) {
            const CVxVector3D fallen = onTheGround.map(CVxVector3D { vertex.x, vertex.y, vertex.z });
            vertex.x = fallen.x;
            vertex.y = fallen.y;
            vertex.z = fallen.z;
        }
        DrawPagePass(variant, Shadow, shadow, indexCount, texture, output);
    }
    DrawPagePass(variant, Front, mesh.vertices, indexCount, texture, output);
    DrawPagePass(variant, Back, mesh.vertices, indexCount, texture, output);
}

void CVxPageCurl::DrawPagePass(std::uint32_t variant, EPass pass, const std::vector<SVxCurlVertex>& vertices,
    std::uint32_t indexCount, CQelTexture* page, IVxVideoFrame* output)
{
    const std::uint32_t bytes = std::uint32_t(vertices.size() * sizeof(SVxCurlVertex));
    CQelTexture* target = output->GetTexture();
    if (!target || !m_vertices.Reserve(bytes, false) || !m_vertices.Get()->UploadData(0, vertices.data(), bytes))
        return;
    SVxGpuDraw draw { m_pipelines[pass].Get(variant), m_vertices.Get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, page, m_sampler.get()),
        },
        m_indices.Get(), indexCount };
    const SVxImagePosition position = VxFramePosition(output);
    VxRecordGpuPassOver(target, position.width, position.height, { draw });
}
