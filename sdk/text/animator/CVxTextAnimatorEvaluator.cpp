#include "CVxTextAnimatorEvaluator.h"

#include "CVxTransform.h"
#include "EVxTextAnimProperty.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180;

template <typename T> CVxRefPtr<T> retained(T* object)
{
    if (object)
        object->addRef();
    return CVxRefPtr<T>(object);
}

// How a property's weighted values add up over the animators.
enum ECombination { Add, Multiply, Replace };

struct SPropertyRule {
    float base;
    ECombination combination;
    bool descriptionOnly; // not accumulated for character animation
};

SPropertyRule ruleOf(std::int32_t id)
{
    if (id >= VxTextAnimScaleX && id <= VxTextAnimScaleZ)
        return { 1, Multiply, true };
    if (id <= VxTextAnimTransZ)
        return { 0, Add, true };
    if (id == VxTextAnimOpacity)
        return { 1, Multiply, false };
    if (id <= VxTextAnimOutlineColorBlue)
        return { 1, Replace, false };
    return { 0, Add, false };
}

// Grows the accumulated rectangle by r; an accumulated rectangle without extent is replaced.
void unite(CVxRectF& accumulated, const CVxRectF& r)
{
    if (!(accumulated.width > 0) || !(accumulated.height > 0)) {
        accumulated = r;
        return;
    }
    const float left = std::min(accumulated.x, r.x);
    const float top = std::min(accumulated.y, r.y);
    const float right = std::max(accumulated.x + accumulated.width, r.x + r.width);
    const float bottom = std::max(accumulated.y + accumulated.height, r.y + r.height);
    accumulated = { left, top, right - left, bottom - top };
}

// The point of a box that the grouping ratios pick: across from the centre by the width ratio, and
// up from the baseline by the ascent (horizontal text) or from the centre by the height ratio.
CVxPointF alignedPoint(const CVxRectF& r, float baseline, float ascent, bool vertical, float wr, float hr)
{
    const float x = r.x + r.width / 2 + r.width / 2 * wr;
    if (vertical)
        return { x, r.y + r.height / 2 - r.height / 2 * hr };
    return { x, baseline - ascent * hr };
}

// The colour whose red, green and blue are the properties from first on where stored; opaque.
SVxColor colorOf(const SVxGlyphAnimState& state, std::int32_t first, const SVxColor& defaultColor, bool* found)
{
    bool red = false;
    bool green = false;
    bool blue = false;
    const SVxColor color { state.value(first, defaultColor.red, &red),
        state.value(first + 1, defaultColor.green, &green), state.value(first + 2, defaultColor.blue, &blue), 1 };
    if (found)
        *found = red || green || blue;
    return color;
}

} // namespace

float SVxGlyphAnimState::value(std::int32_t id, float defaultValue, bool* found) const
{
    const auto stored = properties.find(id);
    if (found)
        *found = stored != properties.end();
    return stored != properties.end() ? stored->second.toFloat() : defaultValue;
}

void SVxGlyphAnimState::values(
    std::initializer_list<std::int32_t> ids, float defaultValue, std::vector<float>& out, bool* found) const
{
    bool any = false;
    for (const std::int32_t id : ids) {
        bool stored = false;
        out.push_back(value(id, defaultValue, &stored));
        any = any || stored;
    }
    if (found)
        *found = any;
}

SVxColor SVxGlyphAnimState::fillColor(const SVxColor& defaultColor, bool* found) const
{
    return colorOf(*this, VxTextAnimFillColorRed, defaultColor, found);
}

SVxColor SVxGlyphAnimState::outlineColor(const SVxColor& defaultColor, bool* found) const
{
    return colorOf(*this, VxTextAnimOutlineColorRed, defaultColor, found);
}

CVxTextAnimatorEvaluator::CVxTextAnimatorEvaluator(
    CVxTextAnimatorList* list, CVxTextLayout* layout, CVxZelvanTextLayoutPositioner* positioner)
    : m_list(retained(list))
    , m_layout(retained(layout))
    , m_positioner(retained(positioner))
{
    if (!list || !layout || !positioner)
        return;
    const bool description = list->kind() == VxAnimatorDescList;
    AnchorMap anchors;
    if (description)
        computeAnchors(anchors);
    VxGlyphWeightMap weights;
    for (const std::unique_ptr<CVxTextAnimator>& animator : list->animators()) {
        weights.clear();
        animator->computeGlyphWeights(layout, weights);
        for (const auto& [key, weight] : weights) {
            std::unique_ptr<SVxGlyphAnimState>& state = m_glyphStates[key];
            if (!state)
                state = std::make_unique<SVxGlyphAnimState>();
            accumulate(*animator, weight, *state);
        }
    }
    if (!description)
        return;
    for (auto& [key, state] : m_glyphStates) {
        const auto anchor = anchors.find(key);
        composeMatrix(*state, anchor != anchors.end() ? &anchor->second : nullptr);
    }
}

CVxTextAnimatorEvaluator::~CVxTextAnimatorEvaluator() = default;

const SVxGlyphAnimState* CVxTextAnimatorEvaluator::find(const SVxGlyphKey& key) const
{
    const auto found = m_glyphStates.find(key);
    return found != m_glyphStates.end() ? found->second.get() : nullptr;
}

void CVxTextAnimatorEvaluator::computeAnchors(AnchorMap& anchors)
{
    CVxTextLayout& layout = *m_layout;
    const CVxTextAnimatorList& list = *m_list;
    const bool vertical = layout.isVertical();
    const float wr = list.groupingAlignmentWidthRatio;
    const float hr = list.groupingAlignmentHeightRatio;
    const SVxTextGlyphIndex& index = layout.getGlyphIndex();
    const auto mapped = [this](const CVxPointF& point) { return m_positioner->mapPoint(point); };

    // One anchor per word or line, from the glyphs of its range.
    const auto groupAnchor = [&](const SVxGlyphRange& range) {
        if (range.end <= range.first)
            return CVxPointF {};
        float baseline = 0;
        float ascent = 0;
        CVxRectF box;
        SVxTextGlyphInfo info;
        for (std::int32_t i = range.first; i < range.end; ++i) {
            const SVxGlyphKey& key = index.glyphs[std::size_t(i)];
            if (!layout.glyphInfo(key.line, key.glyph, &info))
                continue;
            if (i == range.first)
                baseline = info.originY;
            ascent = std::max(ascent, info.ascent);
            unite(box, info.rect);
        }
        return mapped(alignedPoint(box, baseline, ascent, vertical, wr, hr));
    };
    std::vector<CVxPointF> groups;
    CVxPointF all;
    if (list.anchorPointGrouping == VxAnchorWord || list.anchorPointGrouping == VxAnchorLine) {
        for (const SVxGlyphRange& range : list.anchorPointGrouping == VxAnchorWord ? index.words : index.lines)
            groups.push_back(groupAnchor(range));
    } else if (list.anchorPointGrouping == VxAnchorAll) {
        const CVxRectF r = layout.boundingRect();
        all = mapped({ r.x + r.width / 2 + r.width / 2 * wr, r.y + r.height / 2 - r.height / 2 * hr });
    }

    SVxTextGlyphInfo info;
    for (std::int32_t line = 0; line < layout.lineCount(); ++line) {
        for (std::int32_t glyph = 0; glyph < layout.glyphCount(line); ++glyph) {
            if (!layout.glyphInfo(line, glyph, &info) || info.isDecoration)
                continue;
            const SVxGlyphKey key { line, glyph };
            switch (list.anchorPointGrouping) {
            case VxAnchorWord: {
                const SVxTextGlyphEntry* entry = index.find(key);
                if (entry && entry->wordNumber >= 0 && std::size_t(entry->wordNumber) < groups.size())
                    anchors.emplace(key, groups[std::size_t(entry->wordNumber)]);
                break;
            }
            case VxAnchorLine:
                if (std::size_t(line) < groups.size())
                    anchors.emplace(key, groups[std::size_t(line)]);
                break;
            case VxAnchorAll:
                anchors.emplace(key, all);
                break;
            default:
                anchors.emplace(key, mapped(alignedPoint(info.rect, info.originY, info.ascent, vertical, wr, hr)));
                break;
            }
        }
    }
}

void CVxTextAnimatorEvaluator::accumulate(const CVxTextAnimator& animator, float weight, SVxGlyphAnimState& state) const
{
    const bool description = m_list->kind() == VxAnimatorDescList;
    for (const auto& [id, value] : animator.properties()) {
        if (id == VxTextAnimTransform) {
            if (!description && weight > 0)
                state.matrix = value.toMatrix4x4() * state.matrix;
            continue;
        }
        if (id < VxTextAnimTransform || id > VxTextAnimBlurVertical)
            continue;
        const SPropertyRule rule = ruleOf(id);
        if (rule.descriptionOnly && !description)
            continue;
        const float weighted = rule.base + (value.toFloat() - rule.base) * weight;
        const auto stored = state.properties.find(id);
        if (stored == state.properties.end()) {
            state.properties.emplace(id, CVxVariant(weighted));
            continue;
        }
        const float previous = stored->second.toFloat();
        switch (rule.combination) {
        case Add:
            stored->second = CVxVariant(previous + weighted);
            break;
        case Multiply:
            stored->second = CVxVariant(previous * weighted);
            break;
        case Replace:
            stored->second = CVxVariant(weighted);
            break;
        }
    }
}

void CVxTextAnimatorEvaluator::composeMatrix(SVxGlyphAnimState& state, const CVxPointF* anchor)
{
    const auto has = [&state](std::int32_t id) { return state.properties.count(id) != 0; };
    const auto get = [&state](std::int32_t id, float defaultValue) { return state.value(id, defaultValue); };
    CVxMatrix4x4& m = state.matrix;
    if (has(VxTextAnimTransX) || has(VxTextAnimTransY) || has(VxTextAnimTransZ))
        m.translate(get(VxTextAnimTransX, 0), get(VxTextAnimTransY, 0), get(VxTextAnimTransZ, 0));

    const float rx = get(VxTextAnimRotationX, 0);
    const float ry = get(VxTextAnimRotationY, 0);
    const float rz = get(VxTextAnimRotationZ, 0);
    const bool rotation = (has(VxTextAnimRotationX) || has(VxTextAnimRotationY) || has(VxTextAnimRotationZ))
        && !(std::fabs(rx) < 0.01f && std::fabs(ry) < 0.01f && std::fabs(rz) < 0.01f);
    const float skew = get(VxTextAnimSkew, 0);
    const bool skewed = has(VxTextAnimSkew) && std::fabs(skew) >= 0.01f;
    const float sx = get(VxTextAnimScaleX, 1);
    const float sy = get(VxTextAnimScaleY, 1);
    const float sz = get(VxTextAnimScaleZ, 1);
    const bool scaled = (has(VxTextAnimScaleX) || has(VxTextAnimScaleY) || has(VxTextAnimScaleZ))
        && !(std::fabs(sx - 1) <= 0.001f && std::fabs(sy - 1) <= 0.001f && std::fabs(sz - 1) <= 0.001f);
    // A glyph without an anchor (a blank between words) only moves.
    if ((rotation || skewed || scaled) && anchor) {
        m.translate(anchor->x, anchor->y, 0);
        if (rotation) {
            m.rotate(rx, 1, 0, 0);
            m.rotate(ry, 0, 1, 0);
            m.rotate(rz, 0, 0, 1);
        }
        if (skewed) {
            const float axis = get(VxTextAnimSkewAxis, 0);
            const bool turned = std::fabs(axis) >= 0.01f;
            CVxTransform shear;
            if (turned)
                shear.rotate(axis);
            shear.shear(std::tan(std::clamp(skew, -70.0f, 70.0f) * kDegreesToRadians), 0);
            if (turned)
                shear.rotate(-axis);
            m *= CVxMatrix4x4(shear);
        }
        if (scaled)
            m.scale(sx, sy, sz);
        m.translate(-anchor->x, -anchor->y, 0);
    }
    if (has(VxTextAnimAnchorX) || has(VxTextAnimAnchorY) || has(VxTextAnimAnchorZ))
        m.translate(-get(VxTextAnimAnchorX, 0), -get(VxTextAnimAnchorY, 0), -get(VxTextAnimAnchorZ, 0));
}
