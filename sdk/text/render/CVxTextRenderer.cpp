// The caption's camera and where its glyphs land on the frame.
#include "CVxTextRenderer.h"

#include "EVxTextAnimProperty.h"
#include "SVxImagePosition.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// The union of two pixel boxes (top >= bottom); an empty one gives the other.
SVxRectF unitePixelBoxes(const SVxRectF& a, const SVxRectF& b)
{
    // A box without width or height is empty too. ComputePixelBox starts from an all-zero box,
    // which therefore gives way to the first real one instead of stretching the union to the
    // origin.
    const auto empty = [](const SVxRectF& r) { return r.right <= r.left || r.bottom >= r.top; };
    if (empty(a))
        return b;
    if (empty(b))
        return a;
    return { std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

bool isEmptyRect(const CVxRectF& rect)
{
    // Written as a negation so that a NaN size, for which both comparisons fail, counts as empty.
    return !(rect.width > 0 && rect.height > 0);
}

} // namespace

std::unique_ptr<CVxTextRenderer> CVxTextRenderer::Create(CVxTextLayout* layout,
    CVxZelvanTextLayoutPositioner* positioner, CVxTextAnimatorList* animators, const CVxMatrix4x4& modelMatrix,
    const SVxTextCamera& camera)
{
    if (!layout || !positioner)
        return nullptr;
    return std::unique_ptr<CVxTextRenderer>(new CVxTextRenderer(layout, positioner, animators, modelMatrix, camera));
}

// Fixes the camera for the renderer's lifetime: the viewport in frame pixels, the projection and,
// for a perspective camera, the window on the near plane that ProjectionForArea and
// ViewportToPlane work from. Without animators there is no evaluator, and the methods that look
// for one treat each glyph as unanimated.
CVxTextRenderer::CVxTextRenderer(CVxTextLayout* layout, CVxZelvanTextLayoutPositioner* positioner,
    CVxTextAnimatorList* animators, const CVxMatrix4x4& modelMatrix, const SVxTextCamera& camera)
    : m_modelMatrix(modelMatrix)
    , m_camera(camera)
{
    // Each shared object gets a reference of the renderer's own before it is stored, so the
    // caller's reference stays the caller's.
    layout->addRef();
    m_layout.reset(layout);
    positioner->addRef();
    m_positioner.reset(positioner);
    if (animators) {
        animators->addRef();
        m_animators.reset(animators);
        m_evaluator = std::make_unique<CVxTextAnimatorEvaluator>(animators, layout, positioner);
    }
    const SVxRect box = VxImageRectFromPosition(camera.area);
    m_viewport[0] = float(box.left);
    m_viewport[1] = float(box.bottom);
    // Pixel rows count upwards here, top above bottom, so the height is positive.
    m_viewport[2] = float(box.right - box.left);
    m_viewport[3] = float(box.top - box.bottom);
    if (camera.perspective) {
        // Half the near window's height is the near distance times the tangent of half the field
        // of view. With fovY 90, near plane 1 and aspect 2, t is 1 and the window runs from -2 to
        // 2 across and from -1 to 1 upwards.
        const float t = std::tan(camera.fovY / 2 * kDegreesToRadians);
        m_nearLeft = -camera.nearPlane * t * camera.aspect;
        m_nearBottom = -camera.nearPlane * t;
        m_nearHeight = 2 * camera.nearPlane * t;
        m_nearWidth = 2 * camera.nearPlane * t * camera.aspect;
        m_projection.perspective(camera.fovY, camera.aspect, camera.nearPlane, camera.farPlane);
        // Moves the scene away from the eye, so that the text plane at z = 0 lies at eyeDistance.
        m_projection.translate(0, 0, -camera.eyeDistance);
    } else {
        m_projection.ortho(
            camera.left, camera.right, camera.bottom, camera.top, camera.nearPlane, camera.farPlane);
    }
}

CVxTextRenderer::~CVxTextRenderer() = default;

// Cuts out of the camera's window the share that the area takes of the viewport. With a viewport
// from 0 to 1000 and a near window from -2 to 2, an area from 500 to 1000 gets the frustum from 0
// to 2. Areas that reach beyond the viewport simply extend the window.
CVxMatrix4x4 CVxTextRenderer::ProjectionForArea(const SVxImagePosition& area) const
{
    const SVxImagePosition& own = m_camera.area;
    if (area.width == own.width && area.height == own.height && area.centerX == own.centerX
        && area.centerY == own.centerY)
        return m_projection;
    const SVxRect box = VxImageRectFromPosition(area);
    const float vx = m_viewport[0];
    const float vy = m_viewport[1];
    const float vw = m_viewport[2];
    const float vh = m_viewport[3];
    CVxMatrix4x4 projection;
    if (m_camera.perspective) {
        projection.frustum((float(box.left) - vx) / vw * m_nearWidth + m_nearLeft,
            (float(box.right) - vx) / vw * m_nearWidth + m_nearLeft,
            (float(box.bottom) - vy) / vh * m_nearHeight + m_nearBottom,
            (float(box.top) - vy) / vh * m_nearHeight + m_nearBottom, m_camera.nearPlane, m_camera.farPlane);
        // The same eye distance as in the constructor, so depth and foreshortening match the whole
        // view.
        projection.translate(0, 0, -m_camera.eyeDistance);
        return projection;
    }
    const float width = m_camera.right - m_camera.left;
    const float height = m_camera.top - m_camera.bottom;
    projection.ortho((float(box.left) - vx) / vw * width + m_camera.left,
        (float(box.right) - vx) / vw * width + m_camera.left, (float(box.bottom) - vy) / vh * height + m_camera.bottom,
        (float(box.top) - vy) / vh * height + m_camera.bottom, m_camera.nearPlane, m_camera.farPlane);
    return projection;
}

// Takes the point as lying on the text plane, z = 0, without the model matrix. After the division
// by w the range -1 to 1 is spread over the viewport: 0.5 in a viewport 1000 wide at 0 lands on
// 750.
CVxPointF CVxTextRenderer::ProjectPoint(const CVxPointF& point) const
{
    const CVxVector4D p = m_projection * CVxVector4D { point.x, point.y, 0, 1 };
    return { (p.x / p.w + 1) * 0.5f * m_viewport[2] + m_viewport[0], (p.y / p.w + 1) * 0.5f * m_viewport[3] + m_viewport[1] };
}

// All four corners are projected, because under rotation or perspective any of them can be the
// outermost; the result is the upright box around them. It uses the camera's full projection, so
// its pixels are those of the whole frame, whatever area is being drawn.
SVxRectF CVxTextRenderer::ProjectRect(const SVxRectF& box, const CVxMatrix4x4& transform) const
{
    const CVxMatrix4x4 full = m_projection * transform;
    const CVxPointF corners[4]
        = { { box.left, box.top }, { box.left, box.bottom }, { box.right, box.top }, { box.right, box.bottom } };
    SVxRectF result {};
    for (int i = 0; i < 4; ++i) {
        const CVxVector4D p = full * CVxVector4D { corners[i].x, corners[i].y, 0, 1 };
        const float x = (p.x / p.w + 1) * 0.5f * m_viewport[2] + m_viewport[0];
        const float y = (p.y / p.w + 1) * 0.5f * m_viewport[3] + m_viewport[1];
        if (i == 0) {
            // The first corner starts the box; growing it from zeros would pull the frame's origin
            // in.
            result = { x, y, x, y };
            continue;
        }
        result.left = std::min(result.left, x);
        result.right = std::max(result.right, x);
        result.top = std::max(result.top, y);
        result.bottom = std::min(result.bottom, y);
    }
    return result;
}

// The inverse of ProjectPoint. The pixel becomes a fraction of the viewport, then a point on the
// near window, which a perspective camera scales out to the text plane by similar triangles: 2 on
// a near plane at 1 becomes 20 at an eye distance of 10.
CVxPointF CVxTextRenderer::ViewportToPlane(const CVxPointF& pixel) const
{
    const float u = (pixel.x - m_viewport[0]) / m_viewport[2];
    const float v = (pixel.y - m_viewport[1]) / m_viewport[3];
    if (m_camera.perspective) {
        const float toPlane = m_camera.eyeDistance / m_camera.nearPlane;
        return { (u * m_nearWidth + m_nearLeft) * toPlane, (v * m_nearHeight + m_nearBottom) * toPlane };
    }
    return { u * (m_camera.right - m_camera.left) + m_camera.left, v * (m_camera.top - m_camera.bottom) + m_camera.bottom };
}

void CVxTextRenderer::GlyphAnimation(const SVxGlyphKey& key, CVxMatrix4x4& matrix, float& opacity) const
{
    // The defaults are set first, so each early return leaves a usable result. Decorations keep
    // them even when an animator has a state for their key.
    matrix.setToIdentity();
    opacity = 1;
    SVxTextGlyphInfo info;
    if (!m_evaluator || !m_layout->glyphInfo(key.line, key.glyph, &info) || info.isDecoration)
        return;
    if (const SVxGlyphAnimState* state = m_evaluator->find(key)) {
        matrix = state->matrix;
        opacity = state->value(VxTextAnimOpacity, 1);
    }
}

CVxMatrix4x4 CVxTextRenderer::GlyphTransform(
    const SVxGlyphKey& key, const SVxTextGlyphInfo& info, std::int32_t part, const SVxTextShadowParams* shadow) const
{
    CVxMatrix4x4 transform;
    const SVxGlyphAnimState* state = m_evaluator && !info.isDecoration ? m_evaluator->find(key) : nullptr;
    if (state)
        transform = state->matrix;
    // Added on the right, so the offset acts before the animation and the model matrix and turns
    // and scales with the glyph: an offset of 3 under an animation that scales by 2 moves the
    // shadow by 6.
    if (part == ShadowPart && shadow)
        transform.translate(shadow->offsetX, shadow->offsetY);
    if (!m_modelMatrix.isIdentity())
        transform = m_modelMatrix * transform;
    return transform;
}

float CVxTextRenderer::glyphBlur(const SVxGlyphKey& key) const
{
    const SVxGlyphAnimState* state = m_evaluator ? m_evaluator->find(key) : nullptr;
    if (!state)
        return 0;
    // The larger of the two directions serves for both, as the quad is widened equally on all
    // sides.
    return std::max(state->value(VxTextAnimBlurHorizontal, 0), state->value(VxTextAnimBlurVertical, 0));
}

CVxRectF CVxTextRenderer::GlyphQuadRect(const SVxGlyphKey& key, const SVxTextGlyphInfo& info, CVxTextCache& cache,
    std::int32_t part, const SVxTextShadowParams* shadow) const
{
    if (info.isBlank)
        return {};
    std::vector<CVxRectF> rects;
    CVxRectF bounds;
    const float feather = part == ShadowPart && shadow ? shadow->feather : 0;
    // The overall bounds are asked for only for the shadow; the fill builds its own from the layer
    // rectangles below.
    if (!cache.computeLayerRects(key, feather, rects, part == ShadowPart ? &bounds : nullptr))
        return {};
    CVxRectF result = bounds;
    if (part == FillPart) {
        result = {};
        for (const CVxRectF& rect : rects)
            result = result.united(rect);
    }
    if (!isEmptyRect(result)) {
        // The rectangle is in layout units, so the blur is divided by the positioner's scale: a
        // blur of 6 at scale 2 adds 3 on each side and 6 to the width. An empty rectangle is left
        // alone, since widening it would make an invisible glyph count as visible.
        const float blur = glyphBlur(key) / m_positioner->scale();
        if (blur > 0)
            result = CVxRectF { result.x - blur, result.y - blur, result.width + 2 * blur, result.height + 2 * blur };
    }
    return result;
}

SVxRectF CVxTextRenderer::sceneRect(const CVxRectF& rect) const
{
    const std::array<float, 4> corners = m_positioner->mapRect(rect);
    return { corners[0], corners[1], corners[2], corners[3] };
}

SVxImagePosition CVxTextRenderer::ComputePixelBox(
    CVxTextCache* cache, std::int32_t componentMask, const SVxTextShadowParams* shadow)
{
    const SVxImagePosition nothing { 1, 1, 0, 0 };
    // A shadow asked for without its parameters gives the empty answer even when the fill is asked
    // for as well.
    if (!cache || ((componentMask & 2) && !shadow))
        return nothing;
    SVxRectF united { 0, 0, 0, 0 };
    SVxTextGlyphInfo info;
    for (std::int32_t line = 0; line < m_layout->lineCount(); ++line) {
        for (std::int32_t glyph = 0; glyph < m_layout->glyphCount(line); ++glyph) {
            if (!m_layout->glyphInfo(line, glyph, &info))
                continue;
            const SVxGlyphKey key { line, glyph };
            for (const std::int32_t part : { FillPart, ShadowPart }) {
                // The part values double as the bits of the component mask.
                if (!(componentMask & part))
                    continue;
                const CVxRectF rect = GlyphQuadRect(key, info, *cache, part, shadow);
                if (isEmptyRect(rect))
                    continue;
                united = unitePixelBoxes(
                    united, ProjectRect(sceneRect(rect), GlyphTransform(key, info, part, shadow)));
            }
        }
    }
    if (united.right <= united.left || united.bottom >= united.top)
        return nothing;
    // Rounded outwards, so that partly covered pixels are included: left 10.3 becomes 10 and right
    // 20.1 becomes 21.
    const SVxRect pixels { int(std::floor(united.left)), int(std::ceil(united.top)), int(std::ceil(united.right)),
        int(std::floor(united.bottom)) };
    return VxImagePositionFromRect(pixels);
}
