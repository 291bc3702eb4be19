// The draw of a software renderer: the path's coverage scan-converted on the CPU over the pixels its
// bounds reach, uploaded into a mask texture and painted onto the target in one textured draw. The
// quad covers the mask, or the whole viewport where the stencil path's composite changes all of it;
// in modes that replace the target, uncovered pixels are discarded where the stencil test would have
// kept them.
#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxGraphicsPath.h"
#include "CVxPathRenderer.h"
#include "CVxPathRenderer_p.h"
#include "SQelResourceBinding.h"
#include "VxAddPathEdges.h"
#include "VxCoveredTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

using namespace VxPathDrawSteps;

namespace {

// The side of the square tiles whose covered runs the draw paints.
constexpr std::int32_t kMaskTile = 16;

// The box around the path's points, curve control points included: it holds the curves too.
void pointBounds(const CVxGraphicsPath& path, CVxPointF* minimum, CVxPointF* maximum)
{
    CVxPointF low { INFINITY, INFINITY };
    CVxPointF high { -INFINITY, -INFINITY };
    for (const CVxPointF& p : path.points()) {
        low = { std::min(low.x, p.x), std::min(low.y, p.y) };
        high = { std::max(high.x, p.x), std::max(high.y, p.y) };
    }
    *minimum = low;
    *maximum = high;
}

// The map from clip space back to homogeneous path coordinates, column-major for a mat3: the
// adjugate of the map from path points to clip-space x, y and w, which inverts it up to a scale the
// shader divides out. Scaled to keep single precision in range.
void clipToPath(const CVxMatrix4x4& mvp, float columns[9])
{
    const float* m = mvp.constData();
    const double a[3][3] = { { m[0], m[4], m[12] }, { m[1], m[5], m[13] }, { m[3], m[7], m[15] } };
    double adjugate[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // The cofactor of a[c][r].
            const int r0 = (c + 1) % 3;
            const int r1 = (c + 2) % 3;
            const int c0 = (r + 1) % 3;
            const int c1 = (r + 2) % 3;
            adjugate[r][c] = a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0];
        }
    }
    double largest = 0;
    for (const auto& row : adjugate) {
        for (const double value : row)
            largest = std::max(largest, std::fabs(value));
    }
    const double scale = largest > 0 && std::isfinite(largest) ? 1 / largest : 0;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            columns[c * 3 + r] = float(adjugate[r][c] * scale);
    }
}

} // namespace

bool CVxPathRenderer::DrawCoverageMask(SDraw& draw, const CVxGraphicsPath& path)
{
    CVxPointF minimum;
    CVxPointF maximum;
    pointBounds(path, &minimum, &maximum);
    PlanArea(draw, minimum, maximum);
    const std::int32_t maskWidth = std::max(draw.area.width, 1);
    const std::int32_t maskHeight = std::max(draw.area.height, 1);
    if (!RasterizeMask(draw, path, minimum, maximum, maskWidth, maskHeight))
        return false;
    if (draw.compositeViewport) {
        m_partialRuns.assign(1, draw.viewport);
        m_fullRuns.clear();
    }
    // Nothing is covered and nothing else changes: only the clear asked for is left.
    if (m_partialRuns.empty() && m_fullRuns.empty()) {
        if (draw.flags & VxPathDrawClear)
            ClearWholeTarget(draw.target);
        return true;
    }
    const bool gradient = draw.paint->kind == VxPathPaintLinearGradient;
    const bool scissor = draw.compositeViewport && (draw.flags & VxPathDrawKeepBorder);
    CQelGraphicsPipelineState* masked = m_partialRuns.empty()
        ? nullptr
        : GetMaskPipeline(
            gradient, draw.replacing ? kReplacingFill : kMaskedFill, draw.blendMode, draw.format, scissor);
    CQelGraphicsPipelineState* covered
        = m_fullRuns.empty() ? nullptr : GetMaskPipeline(gradient, kCoveredFill, draw.blendMode, draw.format, false);
    SMaskSlot& slot = m_maskSlots[m_nextMaskSlot];
    if ((!masked && !m_partialRuns.empty()) || (!covered && !m_fullRuns.empty())
        || !slot.texture.Ensure(std::uint32_t(maskWidth), std::uint32_t(maskHeight), false))
        return false;
    CQelShaderResourceBindings* bindings = MaskBindings(slot, gradient);
    CVxRefPtr<CQelCommandBuffer> commands(m_context->CreateCommandBuffer());
    if (!bindings || !commands)
        return false;
    CQelTexture* mask = slot.texture.Get();
    if ((masked
            && !m_context->UploadTextureImage(
                mask, m_mask.data(), maskWidth, 0, 0, std::uint32_t(maskWidth), std::uint32_t(maskHeight), 0, 0))
        || !WriteMaskUniforms(draw, mask, maskWidth, maskHeight))
        return false;
    CVxRefPtr<CQelBuffer> vertices = UploadMaskRuns(draw);
    if (!vertices)
        return false;
    m_nextMaskSlot = (m_nextMaskSlot + 1) % std::uint32_t(m_maskSlots.size());
    if (gradient)
        UploadRamp(*draw.paint);
    if (draw.flags & VxPathDrawClear) {
        ClearWholeTarget(draw.target);
        draw.flags &= ~std::uint32_t(VxPathDrawClear);
    }
    RecordMaskDraw(*commands, draw, masked, covered, bindings, scissor, vertices.get());
    commands->Commit();
    ReturnBuffer(vertices.get(), QelBufferVertex);
    return true;
}

bool CVxPathRenderer::RasterizeMask(const SDraw& draw, const CVxGraphicsPath& path, const CVxPointF& minimum,
    const CVxPointF& maximum, std::int32_t maskWidth, std::int32_t maskHeight)
{
    try {
        m_mask.resize(std::size_t(maskWidth) * std::size_t(maskHeight));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_partialRuns.clear();
    m_fullRuns.clear();
    const SVxPathViewport& area = draw.area;
    m_rasterizer.Reset(area.width, area.height);
    if (!area.isEmpty())
        VxAddPathEdges(path, minimum, maximum, draw.mvp, draw.viewport, area, draw.topClipY, m_rasterizer);
    if (!m_rasterizer.HasEdges()) {
        // Drawn over the whole viewport all the same, it covers nothing.
        std::fill(m_mask.begin(), m_mask.end(), 0);
        return true;
    }
    m_rasterizer.Rasterize(draw.aa, m_mask.data(), maskWidth);
    VxCoveredTiles(m_mask.data(), maskWidth, maskHeight, maskWidth, kMaskTile, m_partialRuns, m_fullRuns);
    for (std::vector<SVxPathViewport>* runs : { &m_partialRuns, &m_fullRuns }) {
        for (SVxPathViewport& run : *runs) {
            run.x += area.x;
            run.y += area.y;
        }
    }
    return true;
}

void CVxPathRenderer::ClearWholeTarget(CQelTexture* target)
{
    // A software renderer clears tile by tile at a fraction of the speed it copies memory: zeros
    // come from calloc's untouched pages, which read as one page of zeros.
    const std::size_t bytes
        = std::size_t(target->GetSize().width) * std::size_t(target->GetSize().height) * target->GetBytesPerPixel();
    if (bytes > m_zeroBytes) {
        m_zeros.reset(std::calloc(bytes, 1));
        m_zeroBytes = m_zeros ? bytes : 0;
    }
    const std::uint32_t width = std::uint32_t(target->GetSize().width);
    if (!m_zeros
        || !m_context->UploadTextureImage(target, m_zeros.get(), std::int32_t(width * target->GetBytesPerPixel()), 0, 0,
            width, std::uint32_t(target->GetSize().height), 0, 0))
        clearTarget(*m_context, target);
}

bool CVxPathRenderer::WriteMaskUniforms(
    const SDraw& draw, CQelTexture* mask, std::int32_t maskWidth, std::int32_t maskHeight)
{
    CQelStd140Writer writer;
    float columns[9];
    clipToPath(draw.mvp, columns);
    writer.WriteMat3(columns);
    // From clip space to the mask's texels, which start at the area's top left pixel.
    const SVxPathViewport& v = draw.viewport;
    const SVxPathViewport& a = draw.area;
    const double textureWidth = mask->GetSize().width;
    const double textureHeight = mask->GetSize().height;
    const double columnScale = v.width / 2.0 / textureWidth;
    const double columnOffset = (v.x + v.width / 2.0 - a.x) / textureWidth;
    double rowScale = -draw.topClipY * v.height / 2.0 / textureHeight;
    double rowOffset = (v.y + v.height / 2.0 - a.y) / textureHeight;
    double top = 0;
    double bottom = maskHeight / textureHeight;
    if (mask->IsFlipped() == 1) {
        rowScale = -rowScale;
        rowOffset = 1 - rowOffset;
        top = 1 - bottom;
        bottom = 1;
    }
    const float transform[4] = { float(columnScale), float(rowScale), float(columnOffset), float(rowOffset) };
    writer.WriteVec4(transform);
    const float bounds[4] = { 0, float(top), float(maskWidth / textureWidth), float(bottom) };
    writer.WriteVec4(bounds);
    const SVxPathPaint& paint = *draw.paint;
    const SVxColor& c = paint.color;
    const float premultiplied[4] = { c.red * c.alpha, c.green * c.alpha, c.blue * c.alpha, c.alpha };
    writer.WriteVec4(premultiplied);
    const float start[2] = { paint.gradientStart.x, paint.gradientStart.y };
    const float direction[2]
        = { paint.gradientEnd.x - paint.gradientStart.x, paint.gradientEnd.y - paint.gradientStart.y };
    writer.WriteVec2(start);
    writer.WriteVec2(direction);
    writer.WriteFloat(draw.compositeViewport ? 0.0f : 1.0f);
    return upload(m_maskUniforms.get(), writer);
}

CVxRefPtr<CQelBuffer> CVxPathRenderer::UploadMaskRuns(const SDraw& draw)
{
    // Two triangles a run in clip space, the partly covered runs first.
    const SVxPathViewport& v = draw.viewport;
    const auto clipX = [&v](double column) { return float(2 * (column - v.x) / v.width - 1); };
    const auto clipY = [&v, &draw](double row) { return float(draw.topClipY * (1 - 2 * (row - v.y) / v.height)); };
    m_maskVertices.clear();
    for (const std::vector<SVxPathViewport>* runs : { &m_partialRuns, &m_fullRuns }) {
        for (const SVxPathViewport& run : *runs) {
            const CVxPointF topLeft { clipX(run.x), clipY(run.y) };
            const CVxPointF bottomRight { clipX(double(run.x) + run.width), clipY(double(run.y) + run.height) };
            const CVxPointF bottomLeft { topLeft.x, bottomRight.y };
            const CVxPointF topRight { bottomRight.x, topLeft.y };
            m_maskVertices.insert(
                m_maskVertices.end(), { topLeft, bottomLeft, topRight, topRight, bottomLeft, bottomRight });
        }
    }
    const auto bytes = std::int32_t(m_maskVertices.size() * sizeof(CVxPointF));
    CVxRefPtr<CQelBuffer> vertices = AcquireBuffer(bytes, QelBufferVertex);
    if (vertices && !vertices->UploadData(0, m_maskVertices.data(), bytes)) {
        ReturnBuffer(vertices.get(), QelBufferVertex);
        return {};
    }
    return vertices;
}

void CVxPathRenderer::RecordMaskDraw(CQelCommandBuffer& commands, const SDraw& draw, CQelGraphicsPipelineState* masked,
    CQelGraphicsPipelineState* covered, CQelShaderResourceBindings* bindings, bool scissor, CQelBuffer* vertices)
{
    BeginTargetPass(commands, draw);
    if (scissor)
        setScissor(commands, borderArea(draw.width, draw.height));
    const SQelVertexBufferEntry entry { vertices, 0 };
    const auto partialVertices = std::uint32_t(6 * m_partialRuns.size());
    if (masked) {
        commands.SetGraphicsPipelineState(masked);
        commands.SetShaderResourceBindings(bindings);
        commands.SetVertexBuffers(&entry, 1, nullptr, 0, false);
        commands.Draw(partialVertices, 0, 1, 0);
    }
    if (covered) {
        commands.SetGraphicsPipelineState(covered);
        commands.SetShaderResourceBindings(bindings);
        commands.SetVertexBuffers(&entry, 1, nullptr, 0, false);
        commands.Draw(std::uint32_t(6 * m_fullRuns.size()), partialVertices, 1, 0);
    }
    commands.EndGraphicsPass();
}

CQelShaderResourceBindings* CVxPathRenderer::MaskBindings(SMaskSlot& slot, bool gradient)
{
    CQelTexture* mask = slot.texture.Get();
    if (slot.boundTexture != mask) {
        slot.colorBindings.reset();
        slot.gradientBindings.reset();
        slot.boundTexture = mask;
    }
    CVxRefPtr<CQelShaderResourceBindings>& held = gradient ? slot.gradientBindings : slot.colorBindings;
    if (held)
        return held.get();
    if (!mask || !m_maskUniforms || !m_nearestSampler || (gradient && (!m_ramp || !m_linearSampler)))
        return nullptr;
    std::vector<SQelResourceBinding> entries
        = { SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, m_maskUniforms.get()),
              SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, mask, m_nearestSampler.get()) };
    if (gradient)
        entries.push_back(
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, m_ramp.get(), m_linearSampler.get()));
    held = MakeBindings(entries);
    return held.get();
}
