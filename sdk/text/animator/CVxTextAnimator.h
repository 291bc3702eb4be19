#pragma once

#include "CVxCubicBezierCurve.h"
#include "CVxVariant.h"
#include "SVxGlyphKey.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CVxTextLayout;

// How strongly an animator affects each glyph it reaches, from 0 to 1.
using VxGlyphWeightMap = std::unordered_map<SVxGlyphKey, float>;

// Range selector settings.
enum EVxTextAnimUnits : std::int32_t { VxTextAnimPercentage = 0, VxTextAnimIndex = 1 };
enum EVxTextAnimBasedOn : std::int32_t {
    VxTextAnimGlyphs = 0,
    VxTextAnimGlyphsExcludingSpaces = 1,
    VxTextAnimWords = 2,
    VxTextAnimLines = 3,
};
enum EVxTextAnimMode : std::int32_t {
    VxTextAnimAdd = 0,
    VxTextAnimSubtract = 1,
    VxTextAnimInterset = 2,
    VxTextAnimMin = 3,
    VxTextAnimMax = 4,
    VxTextAnimDifference = 5,
};
enum EVxTextAnimShape : std::int32_t {
    VxTextAnimSquare = 0,
    VxTextAnimRampUp = 1,
    VxTextAnimRampDown = 2,
    VxTextAnimTriangle = 3,
    VxTextAnimRound = 4,
    VxTextAnimSmooth = 5,
};

// One animator of a text: the glyph properties it changes (by EVxTextAnimProperty id; a missing
// id is not animated) and the selectors that decide which glyphs it reaches and how strongly. Filled
// when its list is built for a frame, then only read. Owned by its list.
class CVxTextAnimator {
public:
    class Selector;
    class RangeSelector;

    CVxTextAnimator() = default;
    CVxTextAnimator(const CVxTextAnimator&) = delete;
    CVxTextAnimator& operator=(const CVxTextAnimator&) = delete;

    const std::vector<std::unique_ptr<Selector>>& selectors() const { return m_selectors; }
    const std::unordered_map<std::int32_t, CVxVariant>& properties() const { return m_properties; }

    // Takes ownership; null is ignored.
    void addSelector(Selector* selector);
    // Inserts the id or replaces its value.
    void setProperty(std::int32_t id, const CVxVariant& value);

    // The weight of every glyph of the layout that the selectors reach, combined selector after
    // selector and clamped to 0 to 1; a null layout leaves the map untouched.
    void computeGlyphWeights(CVxTextLayout* layout, VxGlyphWeightMap& weights) const;

private:
    std::vector<std::unique_ptr<Selector>> m_selectors;
    std::unordered_map<std::int32_t, CVxVariant> m_properties;
};

class CVxTextAnimator::Selector {
public:
    virtual ~Selector() = default;
};

// Places a range over units of the text (glyphs, non-blank glyphs, words or lines) and weighs each
// unit by the range's shape. start and end are unit positions, or percentages of the unit count.
class CVxTextAnimator::RangeSelector : public Selector {
public:
    class WeightCalculator;

    // The range with the offset already added; the two are swapped when start lies above end. The
    // rest takes the values below until the parser sets them.
    RangeSelector(float start, float end);

    std::int32_t selectorType = 0; // 0: a range; the weights pass over any other value
    float start = 0;
    float end = 0;
    std::int32_t units = VxTextAnimIndex;
    std::int32_t basedOn = VxTextAnimGlyphs;
    std::int32_t mode = VxTextAnimAdd;
    float amount = 1;
    std::int32_t shape = VxTextAnimSquare;
    float smoothness = 0; // edge softness of the square shape
    float easeHigh = 0;
    float easeLow = 0;
    bool randomizeOrder = false;
    std::int32_t randomSeed = 0;
};

// The weight of each unit position for one range and shape.
class CVxTextAnimator::RangeSelector::WeightCalculator {
public:
    WeightCalculator(float start, float end, int shape, float smoothness, float easeHigh, float easeLow);
    ~WeightCalculator();
    WeightCalculator(const WeightCalculator&) = delete;
    WeightCalculator& operator=(const WeightCalculator&) = delete;

    // From 0 to 1; 0 for an empty range.
    float weight(int unit) const;

private:
    float shapeWeight(int unit) const;
    float smoothEdge(float x) const;

    float m_start;
    float m_end;
    std::int32_t m_firstUnit;
    std::int32_t m_endUnit;
    std::int32_t m_shape;
    float m_smoothness;
    float m_easeHigh;
    float m_easeLow;
    float m_center;
    float m_halfWidth;
    float m_radiusSquared;
    CVxCubicBezierCurve* m_curve = nullptr; // the smooth shape's
};

// The permutation a selector's random order gives n units: each unit's rank among the draws of the
// minimal standard generator from the seed.
std::vector<std::int32_t> VxTextAnimRandomOrder(std::int32_t seed, std::int32_t count);
