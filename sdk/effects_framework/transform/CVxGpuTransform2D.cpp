#include "CVxGpuTransform2D_p.h"

#include "CQelContext.h"
#include "CQelStd140Writer.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SQelResourceBinding.h"
#include "SVxImagePosition.h"
#include "SVxInputGeometry.h"
#include "VxDrawProgramEntry_p.h"
#include "VxGpuTransform2DParams.h"
#include "VxMapRectF.h"
#include "VxMipmappedFrameCopy_p.h"
#include "VxPixelFormat.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Wrap modes in the order of the menu.
constexpr std::int32_t kWrapModes[3] = { QelWrapClampToEdge, QelWrapMirroredRepeat, QelWrapRepeat };

SVxRectF displayRect(IVxVideoFrame* frame)
{
    SVxImagePosition position {};
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    frame->GetImagePosition(&position);
    frame->GetPixelAspectRatio(&aspect);
    frame->GetProxyScale(&proxy);
    return VxImageRectWithAspect(position, aspect, proxy);
}

struct SClipRegion {
    float left;
    float top;
    float right;
    float bottom;

    // Any edge off the output's own.
    bool Active() const
    {
        const auto moved = [](float edge, float home) { return std::abs(edge - home) > 1e-7f; };
        return moved(left, -1) || moved(right, 1) || moved(bottom, -1) || moved(top, 1);
    }
    // In output pixels, rows from the top, at least one pixel wide and high.
    std::array<std::int32_t, 4> Scissor(std::int32_t width, std::int32_t height) const
    {
        const std::int32_t x0 = std::clamp(std::int32_t(std::floor((left + 1) * float(width) / 2)), 0, width - 1);
        std::int32_t x1 = std::int32_t(std::ceil((right + 1) * float(width) / 2));
        x1 = x1 <= x0 ? x0 + 1 : std::min(x1, width);
        const std::int32_t y0 = std::clamp(std::int32_t(std::floor((1 - top) * float(height) / 2)), 0, height - 1);
        std::int32_t y1 = std::int32_t(std::ceil((1 - bottom) * float(height) / 2));
        y1 = y1 <= y0 ? y0 + 1 : std::min(y1, height);
        return { x0, y0, x1 - x0, y1 - y0 };
    }
};

SClipRegion clipRegion(IVxEffectSettings* settings)
{
    return { float(settings->GetFloatParam(VxTransform2DClipLeftParam)),
        float(settings->GetFloatParam(VxTransform2DClipTopParam)),
        float(settings->GetFloatParam(VxTransform2DClipRightParam)),
        float(settings->GetFloatParam(VxTransform2DClipBottomParam)) };
}

// The picture's rectangle (0 to 3) and, at each corner, its outward copies along x and y that carry
// the half-pixel feather (4 to 11): pos, posOffset, texCoord with v from the bottom.
std::array<float, 72> smoothVertices(const SVxRectF& r)
{
    return { r.left, r.top, 0, 0, 0, 1, r.left, r.bottom, 0, 0, 0, 0, r.right, r.top, 0, 0, 1, 1, r.right, r.bottom, 0,
        0, 1, 0, r.left, r.top, 0, 1, 0, 1, r.left, r.top, -1, 0, 0, 1, r.left, r.bottom, -1, 0, 0, 0, r.left, r.bottom,
        0, -1, 0, 0, r.right, r.top, 0, 1, 1, 1, r.right, r.top, 1, 0, 1, 1, r.right, r.bottom, 1, 0, 1, 0, r.right,
        r.bottom, 0, -1, 1, 0 };
}

// Texture steps per output pixel above this shrink the picture; at or below it the sampler reads
// the full-size level alone, so mipmaps would change nothing.
constexpr double kLargestMagnifyingStep = 1.0001;

// Whether the draw of the picture's rectangle through the projection (to the target's pixels) and
// of its texture coordinates through the texture transform (to the source's texels) takes more
// than one texel per pixel along some screen axis, as the sampler's level of detail measures it.
bool shrinks(const CVxMatrix4x4& projection, const CVxTransform& texture, const SVxRectF& rect, const SQelSize& target,
    const SQelSize& source)
{
    const auto pixel = [&](float x, float y) {
        const CVxPointF p = projection.map(CVxPointF { x, y });
        return CVxPointF { (p.x + 1) * float(target.width) / 2, (p.y + 1) * float(target.height) / 2 };
    };
    const auto texel = [&](float u, float v) {
        const CVxPointF t = texture.map(CVxPointF { u, v });
        return CVxPointF { t.x * float(source.width), t.y * float(source.height) };
    };
    // The rectangle's bottom edge runs along u, its left edge along v: their steps on the screen
    // (x, y) and in the texture (s, t).
    const CVxPointF origin = pixel(rect.left, rect.bottom);
    const CVxPointF alongU = pixel(rect.right, rect.bottom);
    const CVxPointF alongV = pixel(rect.left, rect.top);
    const double xu = alongU.x - origin.x, yu = alongU.y - origin.y;
    const double xv = alongV.x - origin.x, yv = alongV.y - origin.y;
    const double determinant = xu * yv - xv * yu;
    if (std::abs(determinant) < 1e-9)
        return true;
    const CVxPointF texelOrigin = texel(0, 0);
    const CVxPointF texelAlongU = texel(1, 0);
    const CVxPointF texelAlongV = texel(0, 1);
    const double su = texelAlongU.x - texelOrigin.x, tu = texelAlongU.y - texelOrigin.y;
    const double sv = texelAlongV.x - texelOrigin.x, tv = texelAlongV.y - texelOrigin.y;
    // Texels per pixel: the texture's steps through the inverse of the screen's.
    const double dsdx = (su * yv - sv * yu) / determinant;
    const double dtdx = (tu * yv - tv * yu) / determinant;
    const double dsdy = (sv * xu - su * xv) / determinant;
    const double dtdy = (tv * xu - tu * xv) / determinant;
    const double step = std::max(std::hypot(dsdx, dtdx), std::hypot(dsdy, dtdy));
    return step > kLargestMagnifyingStep;
}

} // namespace

CVxGpuTransform2D::CVxGpuTransform2D() = default;

CVxGpuTransform2D::~CVxGpuTransform2D() = default;

VxResult CVxGpuTransform2D::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    if (inputs.empty())
        return CVxBaseGPUVideoEffect::GetOutputGeometry(
            inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
    const SVxInputGeometry& input = inputs[0];
    *pixelAspectRatio = input.pixelAspectRatio;
    *proxyScale = input.proxyScale;
    if (settings && settings->GetForceIdenticalPosition()) {
        *position = input.imagePosition;
        return VxResultSuccess;
    }
    CVxMatrix4x4 model;
    BuildModelMatrix(settings, input.displayRect, &model);
    SVxRectF bounds {};
    VxMapRectF(input.displayRect, model, bounds);
    *position = VxImagePositionFromRectF(bounds, input.pixelAspectRatio, input.proxyScale);
    return VxResultSuccess;
}

void CVxGpuTransform2D::PrepareRenderObjects()
{
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    if (!programs)
        return;
    programs->GetSmoothProgram(0, false);
    programs->GetSmoothProgram(1, false);
}

VxResult CVxGpuTransform2D::InitRenderer()
{
    const VxResult base = CVxBaseGPUVideoEffect::InitRenderer();
    if (base != VxResultSuccess)
        return base;
    CQelContext* context = CQelContext::GetCurrent();
    // Repeating a texture whose sides are not powers of two needs full support; elsewhere the
    // repeating modes clamp.
    const bool repeats = context->IsFeatureSupported(QelFeatureFullNonPowerOfTwo);
    for (std::size_t mode = 0; mode < m_samplers.size(); ++mode) {
        const std::int32_t wrap = repeats ? kWrapModes[mode] : QelWrapClampToEdge;
        for (std::size_t mips = 0; mips < 2; ++mips) {
            m_samplers[mode][mips].reset(context->GetSampler(0, QelFilterLinear, QelFilterLinear,
                mips ? QelMipLinear : QelMipNone, wrap, wrap, QelWrapClampToEdge, 0));
        }
    }
    return VxResultSuccess;
}

void CVxGpuTransform2D::ReleaseRenderer()
{
    for (auto& mode : m_samplers) {
        for (CVxRefPtr<CQelSampler>& sampler : mode)
            sampler.reset();
    }
}

VxResult CVxGpuTransform2D::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    IVxVideoFrame* input = inputs[0];
    CQelContext* context = CQelContext::GetCurrent();
    CVxSharedDrawPrograms* programs = resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    CQelTexture* targetTexture = output->GetTexture();
    if (!context || !programs || !input->GetTexture() || !targetTexture)
        return VxResultFailure;

    const SVxRectF in = displayRect(input);
    const SVxRectF out = displayRect(output);
    float background[4] = {};
    settings->GetColorParam(VxTransform2DBackgroundParam, background);
    const bool blending = std::any_of(std::begin(background), std::end(background), [](float c) { return c != 0; });
    // The pipeline must match the target it draws into; for this one-input effect the output takes
    // the input's format anyway.
    const std::uint32_t variant = std::uint32_t(2 * IsHalfFloatGpuFrame(output) + (blending ? 1 : 0));

    CVxMatrix4x4 projection;
    projection.ortho(out.left, out.right, out.bottom, out.top, -1, 1);
    BuildModelMatrix(settings, in, &projection);
    const CVxMatrix4x4* correction = context->GetCorrectionMatrix();
    if (correction && !correction->isIdentity())
        projection = *correction * projection;

    // The copy with mipmaps may store its rows the other way up, which the steps' sizes ignore.
    const bool mipmapped = settings->GetBooleanParam(VxTransform2DMultisampleParam)
        && shrinks(projection, BuildTextureTransform(settings, in, input->GetTexture()->IsFlipped() == 1), in,
            targetTexture->GetSize(), input->GetTexture()->GetSize());
    CVxRefPtr<CQelTexture> mipmappedSource;
    if (mipmapped) {
        mipmappedSource = VxMipmappedFrameCopy(input, resourceManager());
        if (!mipmappedSource)
            return VxResultFailure;
    }
    CQelTexture* source = mipmapped ? mipmappedSource.get() : input->GetTexture();
    const SClipRegion clip = clipRegion(settings);
    const SVxDrawProgramEntry* entry = programs->GetSmoothProgram(variant, clip.Active());
    if (!entry->indices)
        return VxResultFailure;

    const SQelSize size = targetTexture->GetSize();
    CQelStd140Writer writer;
    writer.WriteMat4(projection.constData());
    const float pixelSize[2] = { 2.0f / float(size.width), 2.0f / float(size.height) };
    writer.WriteVec2(pixelSize);
    writer.WriteFloat(0.5f);
    writer.WriteFloat(float(settings->GetFloatParam(VxTransform2DOpacityParam)));
    writer.WriteTransform3x3(BuildTextureTransform(settings, in, source->IsFlipped() == 1));
    const std::array<float, 72> vertices = smoothVertices(in);
    std::uint32_t wrapMode = settings->GetMenuParam(VxTransform2DTexWrapModeParam);
    wrapMode = wrapMode < m_samplers.size() ? wrapMode : 0;

    SVxEntryDraw draw;
    draw.entry = entry;
    draw.target = targetTexture;
    draw.clear = true;
    const float gain = output->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? settings->GetSdrToHdrRgbGain() : 1.0f;
    draw.clearColor = VxPremultipliedClearColor(background, gain);
    draw.generateMipmaps = mipmapped ? source : nullptr;
    draw.scissor = clip.Active();
    draw.scissorRect = clip.Scissor(size.width, size.height);
    draw.uniforms = writer.Data();
    draw.uniformSize = std::int32_t(writer.Offset() - writer.BaseOffset());
    draw.vertices = vertices.data();
    draw.vertexSize = std::int32_t(sizeof(vertices));
    draw.bindings = { SQelResourceBinding::SampledTexture(
        1, QelStageMaskFragment, source, m_samplers[wrapMode][mipmapped ? 1 : 0].get()) };
    return VxDrawProgramEntry(draw);
}
