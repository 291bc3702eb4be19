#pragma once

#include "CVxMatrix4x4.h"
#include "CVxTextAnimatorList.h"
#include "CVxTextLayout.h"
#include "CVxVariant.h"
#include "CVxZelvanTextLayoutPositioner.h"
#include "SVxColor.h"
#include "SVxGlyphKey.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

// What the animators of one draw do to one glyph: an extra transform in the positioner's output
// coordinates and the accumulated property values (EVxTextAnimProperty ids), held as floats.
struct SVxGlyphAnimState {
    CVxMatrix4x4 matrix;
    std::unordered_map<std::int32_t, CVxVariant> properties;

    // The stored value, or defaultValue; found (may be null) tells which.
    float value(std::int32_t id, float defaultValue, bool* found = nullptr) const;
    // One value per id appended to out; found tells whether any was stored.
    void values(
        std::initializer_list<std::int32_t> ids, float defaultValue, std::vector<float>& out, bool* found) const;
    // Red, green and blue from the fill (outline) colour properties where stored, else from
    // defaultColor; alpha 1.
    SVxColor fillColor(const SVxColor& defaultColor, bool* found) const;
    SVxColor outlineColor(const SVxColor& defaultColor, bool* found) const;
};

// The animators of one draw evaluated over a laid-out caption: for every glyph that some animator
// reaches, its combined properties and, for a text animator description, the transform about its
// anchor point (its own, its word's, its line's or the text's). Complete when constructed, then only
// read, on the thread that draws the caption. Holds a reference on the list, the layout and the
// positioner.
class CVxTextAnimatorEvaluator {
public:
    // With any of the three null no glyph is animated.
    CVxTextAnimatorEvaluator(
        CVxTextAnimatorList* list, CVxTextLayout* layout, CVxZelvanTextLayoutPositioner* positioner);
    ~CVxTextAnimatorEvaluator();
    CVxTextAnimatorEvaluator(const CVxTextAnimatorEvaluator&) = delete;
    CVxTextAnimatorEvaluator& operator=(const CVxTextAnimatorEvaluator&) = delete;

    // Null for a glyph no animator touched.
    const SVxGlyphAnimState* find(const SVxGlyphKey& key) const;

private:
    using AnchorMap = std::unordered_map<SVxGlyphKey, CVxPointF>;

    void computeAnchors(AnchorMap& anchors);
    void accumulate(const CVxTextAnimator& animator, float weight, SVxGlyphAnimState& state) const;
    static void composeMatrix(SVxGlyphAnimState& state, const CVxPointF* anchor);

    CVxRefPtr<CVxTextAnimatorList> m_list;
    CVxRefPtr<CVxTextLayout> m_layout;
    CVxRefPtr<CVxZelvanTextLayoutPositioner> m_positioner;
    std::unordered_map<SVxGlyphKey, std::unique_ptr<SVxGlyphAnimState>> m_glyphStates;
};
