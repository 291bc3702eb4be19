// The weights of an animator's range selectors over the units of a layout.
#include "CVxTextAnimator.h"

#include "CVxTextLayout.h"
#include "CVxVarLengthArray.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

namespace {

using RangeSelector = CVxTextAnimator::RangeSelector;

// Unit positions beyond any text; they keep floor and ceil within int32.
constexpr float kFarthestUnit = 1e9f;

// One glyph's share of a single selector, before it is merged into the map of all selectors.
struct SWeightedGlyph {
    SVxGlyphKey key;
    float weight;
};

// A selector's weighted glyphs: 256 inline, then on the heap with the capacity doubled as needed.
class CWeightedGlyphs {
public:
    void append(const SVxGlyphKey& key, float weight)
    {
        if (m_count == m_entries.size())
            m_entries.resize(m_count * 2);
        m_entries[m_count++] = { key, weight };
    }
    const SWeightedGlyph* begin() const { return m_entries.data(); }
    const SWeightedGlyph* end() const { return m_entries.data() + m_count; }

private:
    static constexpr int kInline = 256;
    // The array starts at its full inline size, which the doubling in append depends on: an empty
    // one would stay at zero. The filled part ends at m_count, not at size().
    CVxVarLengthArray<SWeightedGlyph, kInline> m_entries { kInline };
    int m_count = 0;
};

// The argument must already be clamped to kFarthestUnit and must not be NaN, as the cast to int32
// is undefined for values that do not fit. The same holds for unitCeil.
std::int32_t unitFloor(float x)
{
    return std::int32_t(std::floor(x));
}

std::int32_t unitCeil(float x)
{
    return std::int32_t(std::ceil(x));
}

float clampedWeight(float weight)
{
    // Not a number counts as no weight.
    if (!(weight >= 0))
        return 0;
    return std::min(weight, 1.0f);
}

// The units a selector counts: glyph keys, or ranges of them.
struct SUnits {
    // unitsOf sets exactly one of the two pointers. Both point into the layout's glyph index, so
    // the index must outlive this struct.
    const std::vector<SVxGlyphKey>* keys = nullptr;
    const std::vector<SVxGlyphRange>* ranges = nullptr;

    int count() const { return int(ranges ? ranges->size() : keys->size()); }
};

// An unknown basedOn counts all glyphs, spaces included, like the plain glyph basis.
SUnits unitsOf(const SVxTextGlyphIndex& index, std::int32_t basedOn)
{
    switch (basedOn) {
    case VxTextAnimGlyphsExcludingSpaces:
        return { &index.visibleGlyphs, nullptr };
    case VxTextAnimWords:
        return { nullptr, &index.words };
    case VxTextAnimLines:
        return { nullptr, &index.lines };
    default:
        return { &index.glyphs, nullptr };
    }
}

void appendUnit(const SVxTextGlyphIndex& index, const SUnits& units, int unit, float weight, CWeightedGlyphs& list)
{
    if (units.keys) {
        list.append((*units.keys)[std::size_t(unit)], weight);
        return;
    }
    // A word or line passes its whole weight to each of its glyphs. The range is half open and
    // indexes index.glyphs, not visibleGlyphs.
    const SVxGlyphRange& range = (*units.ranges)[std::size_t(unit)];
    for (std::int32_t i = range.first; i < range.end; ++i)
        list.append(index.glyphs[std::size_t(i)], weight);
}

// Merges one selector's weights into the map; first tells the selector at position 0.
void combine(const CWeightedGlyphs& list, std::int32_t mode, bool first, const SVxTextGlyphIndex& index,
    VxGlyphWeightMap& weights)
{
    // There is nothing to combine with yet, so modes other than subtract just store the weights.
    // Subtract starts from a fully weighted text: a glyph weighed 0.25 gets 0.75, and one the
    // selector did not reach keeps 1.
    if (first) {
        const bool subtract = mode == VxTextAnimSubtract;
        if (subtract) {
            for (const SVxGlyphKey& key : index.glyphs)
                weights[key] = 1;
        }
        for (const SWeightedGlyph& entry : list)
            weights[entry.key] = subtract ? 1 - entry.weight : entry.weight;
        return;
    }
    std::unordered_set<SVxGlyphKey> reached;
    for (const SWeightedGlyph& entry : list) {
        reached.insert(entry.key);
        // A glyph not yet in the map enters with 0, so interset leaves it at 0 and add gives it
        // the entry's weight. Results may leave 0..1 here: 0.8 + 0.7 - 0.6 ends at 0.9, while
        // clamping after each selector would give 0.4.
        float& m = weights[entry.key];
        switch (mode) {
        case VxTextAnimSubtract:
            m -= entry.weight;
            break;
        case VxTextAnimInterset:
            m *= entry.weight;
            break;
        case VxTextAnimMin:
            m = std::min(m, entry.weight);
            break;
        case VxTextAnimMax:
            m = std::max(m, entry.weight);
            break;
        case VxTextAnimDifference:
            m = std::fabs(m - entry.weight);
            break;
        default:
            m += entry.weight;
            break;
        }
    }
    // The remaining modes also act on glyphs this selector did not reach, which count as weight 0.
    // The test relies on those modes being contiguous in the enum, from interset to difference.
    // Add and subtract would not change anything with a 0.
    if (mode < VxTextAnimInterset || mode > VxTextAnimDifference)
        return;
    for (auto weight = weights.begin(); weight != weights.end();) {
        if (reached.count(weight->first)) {
            ++weight;
            continue;
        }
        // Multiplying by 0 would leave 0, so the entry is dropped instead. erase returns the next
        // entry, hence no increment on this path.
        if (mode == VxTextAnimInterset) {
            weight = weights.erase(weight);
            continue;
        }
        if (mode == VxTextAnimMin)
            weight->second = std::min(weight->second, 0.0f);
        else if (mode == VxTextAnimMax)
            weight->second = std::max(weight->second, 0.0f);
        else
            weight->second = std::fabs(weight->second);
        ++weight;
    }
}

// One selector's weighted glyphs; false, with nothing weighed, when its range covers no unit or the
// text has none of its kind: the selector is then not combined at all.
bool weighSelector(const RangeSelector& selector, const SVxTextGlyphIndex& index, CWeightedGlyphs& list)
{
    const SUnits units = unitsOf(index, selector.basedOn);
    const int n = units.count();
    if (n == 0)
        return false;
    float a = selector.start;
    float b = selector.end;
    // Percentages become unit positions: 25 to 75 of 8 units gives 2 to 6.
    if (selector.units == VxTextAnimPercentage) {
        a = a / 100 * float(n);
        b = b / 100 * float(n);
    }
    // Clamping would let NaN through to the integer casts, so it is stopped first. Infinities are
    // fine, as the clamp makes them finite.
    if (std::isnan(a) || std::isnan(b))
        return false;
    a = std::clamp(a, -kFarthestUnit, kFarthestUnit);
    b = std::clamp(b, -kFarthestUnit, kFarthestUnit);
    // The range 3 to 3 stops here (3 >= 3), but 2.5 to 2.5 passes (2 < 3). The calculator then
    // weighs every unit 0, and the selector is still combined, with an empty list.
    if (unitFloor(a) >= unitCeil(b))
        return false;
    const std::vector<std::int32_t> order
        = selector.randomizeOrder ? VxTextAnimRandomOrder(selector.randomSeed, n) : std::vector<std::int32_t>();
    const RangeSelector::WeightCalculator calculator(
        a, b, selector.shape, selector.smoothness, selector.easeHigh, selector.easeLow);
    // Words and lines weigh by the amount twice.
    const float factor = selector.basedOn == VxTextAnimGlyphsExcludingSpaces || selector.basedOn == VxTextAnimWords
            || selector.basedOn == VxTextAnimLines
        ? selector.amount * selector.amount
        : selector.amount;
    // The shape runs over positions i, and a random order only changes which unit receives each
    // weight. Zero weights are not listed, so combine sees those glyphs as not reached.
    for (int i = 0; i < n; ++i) {
        const float w = calculator.weight(i) * factor;
        if (w != 0)
            appendUnit(index, units, order.empty() ? i : order[std::size_t(i)], w, list);
    }
    return true;
}

} // namespace

// Selectors are merged in the order they were added, and the sum is clamped only at the end.
// Entries already in the map take part too, since it is not cleared here.
void CVxTextAnimator::computeGlyphWeights(CVxTextLayout* layout, VxGlyphWeightMap& weights) const
{
    if (!layout)
        return;
    const SVxTextGlyphIndex& index = layout->getGlyphIndex();
    // Position counts skipped selectors as well. If the first one is skipped, the next still
    // combines by its own mode, with absent glyphs starting at 0.
    for (std::size_t position = 0; position < m_selectors.size(); ++position) {
        const auto* selector = dynamic_cast<const RangeSelector*>(m_selectors[position].get());
        if (!selector || selector->selectorType != 0)
            continue;
        CWeightedGlyphs list;
        if (weighSelector(*selector, index, list))
            combine(list, selector->mode, position == 0, index, weights);
    }
    for (auto& weight : weights)
        weight.second = clampedWeight(weight.second);
}

// The members computed from m_halfWidth need it declared before them in the class, since
// initialization follows declaration order.
CVxTextAnimator::RangeSelector::WeightCalculator::WeightCalculator(
    float start, float end, int shape, float smoothness, float easeHigh, float easeLow)
    : m_start(start)
    , m_end(end)
    , m_firstUnit(unitFloor(start))
    , m_endUnit(unitCeil(end))
    , m_shape(shape)
    , m_smoothness(smoothness)
    , m_easeHigh(easeHigh)
    , m_easeLow(easeLow)
    , m_center((start + end) * 0.5f)
    , m_halfWidth((end - start) * 0.5f)
    , m_radiusSquared(shape == VxTextAnimRound ? m_halfWidth * m_halfWidth : 0)
{
    if (shape != VxTextAnimSmooth)
        return;
    // The curve's x axis is the unit position itself, so shapeWeight can look it up at a unit's
    // centre without rescaling.
    const SVxCurvePoint points[] = { { start, 0 }, { m_center, 1 }, { end, 0 } };
    m_curve = VxBezierCurveCreateFromPoints(points, 3);
}

CVxTextAnimator::RangeSelector::WeightCalculator::~WeightCalculator()
{
    VxBezierCurveDestroy(m_curve);
}

float CVxTextAnimator::RangeSelector::WeightCalculator::weight(int unit) const
{
    // An empty or reversed range ends here, which also keeps the divisions by the range's width
    // and half width away from zero.
    if (!(m_end > m_start))
        return 0;
    float w = shapeWeight(unit);
    // Only the difference of the two eases counts, so equal values cancel out. A positive k pulls
    // weights toward 1 and a negative one toward 0, while 0 and 1 stay put. With w = 0.5, k = 0.5
    // gives about 0.73 and k = -0.5 about 0.25.
    const float k = (m_easeHigh - m_easeLow) * 0.5f;
    if (std::fabs(k) > 0.0001f) {
        const float p = k < 0 ? 18.0f : 1.0f / 18.0f;
        w += (std::pow(w, p) - w) * std::fabs(k);
    }
    return clampedWeight(w);
}

float CVxTextAnimator::RangeSelector::WeightCalculator::shapeWeight(int unit) const
{
    // Shapes other than the square are sampled at the unit's centre. Over the range 0 to 4, ramp
    // up gives 0.125, 0.375, 0.625 and 0.875, and the triangle gives 0.25, 0.75, 0.75 and 0.25.
    const float c = float(unit) + 0.5f;
    const bool inside = c >= m_start && c <= m_end;
    switch (m_shape) {
    case VxTextAnimRampUp:
    case VxTextAnimRampDown: {
        // Ramps go on outside the range: units past the end keep 1 when ramping up, and units
        // before the start keep 1 when ramping down.
        const float up = c <= m_start ? 0 : c >= m_end ? 1 : (c - m_start) / (m_end - m_start);
        return m_shape == VxTextAnimRampUp ? up : 1 - up;
    }
    case VxTextAnimTriangle:
        return inside ? 1 - std::fabs(c - m_center) / m_halfWidth : 0;
    case VxTextAnimRound:
        return inside ? std::sqrt(m_radiusSquared - (c - m_center) * (c - m_center)) / m_halfWidth : 0;
    case VxTextAnimSmooth:
        return inside ? float(VxBezierCurveValue(m_curve, c)) : 0;
    // With smoothness 1, a range from 1.25 to 3.5 gives unit 1 a weight of 0.75, unit 2 the full 1
    // and unit 3 a weight of 0.5.
    default:
        // The range's partly covered end units take the part the softened edge leaves them; a range
        // inside one unit takes its start edge only.
        if (unit == m_firstUnit)
            return 1 - (smoothEdge(m_start) - float(m_firstUnit));
        if (unit == m_endUnit - 1)
            return 1 - (float(m_endUnit) - smoothEdge(m_end));
        return unit > m_firstUnit && unit < m_endUnit ? 1 : 0;
    }
}

float CVxTextAnimator::RangeSelector::WeightCalculator::smoothEdge(float x) const
{
    const float r = std::round(x);
    const float d = std::fabs(r - x);
    if (d == 0.5f)
        return m_smoothness == 0 ? r : x;
    float t = (m_smoothness - 1) * 0.5f / d + 1;
    // 0 / 0 arises when x is a whole number and smoothness is 1. Any t will do then, as r - x is
    // 0.
    t = std::isnan(t) ? 0 : std::clamp(t, 0.0f, 1.0f);
    const float keep = 1 - t;
    return x + (r - x) * keep * keep * keep;
}

// Returns a permutation of 0 to count - 1 that depends only on its arguments, so a seed gives the
// same order on every frame. A count of zero or less gives an empty vector.
std::vector<std::int32_t> VxTextAnimRandomOrder(std::int32_t seed, std::int32_t count)
{
    constexpr std::int64_t kModulus = 2147483647;
    std::int64_t x = std::int64_t(std::uint32_t(seed) & 0x7fffffffu);
    // From either value the generator would produce nothing but zeros. Seeds 0, 1 and -1 therefore
    // share one order.
    if (x == 0 || x == kModulus)
        x = 1;
    const std::size_t n = count > 0 ? std::size_t(count) : 0;
    std::vector<std::int64_t> draws(n);
    for (std::int64_t& draw : draws) {
        // The product needs 64 bits, as x can be close to 2^31.
        x = x * 16807 % kModulus;
        draw = x;
    }
    std::vector<std::int32_t> byDraw(n);
    std::iota(byDraw.begin(), byDraw.end(), 0);
    std::stable_sort(byDraw.begin(), byDraw.end(),
        [&draws](std::int32_t a, std::int32_t b) { return draws[std::size_t(a)] < draws[std::size_t(b)]; });
    // Inverts the sorted order into each index's rank: draws of 50, 10, 30 sort as 1, 2, 0 and
    // return 2, 0, 1.
    std::vector<std::int32_t> rank(n);
    for (std::size_t r = 0; r < n; ++r)
        rank[std::size_t(byDraw[r])] = std::int32_t(r);
    return rank;
}
