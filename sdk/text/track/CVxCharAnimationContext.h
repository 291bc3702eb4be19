#pragma once

#include "CVxStoryboardTextAnimation.h"
#include "CVxTextLayout.h"
#include "CVxTransform.h"
#include "CVxZelvanTextLayoutPositioner.h"
#include "SVxGlyphKey.h"
#include "SVxRect.h"
#include "SVxTextGlyphIndex.h"
#include "SVxTextGlyphInfo.h"
#include "SVxTextTrackContext.h"
#include "SVxTextTrackState.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class CVxExpressionVarCtx;

// The numbers one evaluation of a text track's character animation (or its karaoke progress) reads
// over and over: the track's lines and glyph numbering in scene units, and where its character
// timing list stands at the track's time. Made for one evaluation on the rendering thread; the
// random orders it makes are kept in the text context, so they stay fixed from frame to frame.
class CVxCharAnimationContext {
public:
    struct SLine {
        std::int32_t glyphCount = 0;
        SVxRectF rect; // scene units
    };

    CVxCharAnimationContext(SVxTextTrackContext& textContext, const SVxTextTrackState& trackState,
        CVxExpressionVarCtx* expressionVariables, const CVxString& timingList,
        const CVxZelvanTextLayoutPositioner& positioner);

    // The time at which the character plays its animation; -1 before it starts.
    double CharTime(const SVxGlyphKey& key, const SVxTextGlyphInfo& info, const SVxTextGlyphEntry& entry,
        const CVxStoryboardCharAnimationDesc& desc);
    // The character's transform (in scene units) and opacity: its centre moved by the effects that
    // move only centres, at the track's time, then its own effects at its character time.
    void EvaluateTransform(
        const SVxGlyphKey& key, const CVxStoryboardCharAnimationDesc& desc, CVxTransform& transform, float& opacity);
    // Adds the blur effects of the character's animation at its character time.
    void EvaluateBlur(const SVxGlyphKey& key, const CVxStoryboardCharAnimationDesc& desc, float& blurX, float& blurY);
    // One pass over the transform effects of the character's animation whose centre flag is
    // centrePass.
    void ApplyTransformEffects(const SVxGlyphKey& key, const SVxRectF& charRect,
        const CVxStoryboardCharAnimationDesc& desc, double time, bool centrePass, CVxTransform& transform,
        float& opacity);

    // The first animation whose rule takes the character; null, with a warning, for none.
    const CVxStoryboardCharAnimation* Match(const SVxGlyphKey& key, const CVxStoryboardCharAnimationDesc& desc) const;

    CVxTextLayout* layout() const { return m_layout.get(); }
    const std::vector<SLine>& lines() const { return m_lines; }
    std::int32_t glyphCount() const { return m_glyphCount; }
    std::int32_t visibleCount() const { return m_visibleCount; }
    // The glyph number of a visible number; -1 for none.
    std::int32_t GlyphOfVisible(std::int32_t visibleNumber) const;
    bool timed() const { return m_timed; }
    int timedUnit() const { return m_timedUnit; }
    double timedFraction() const { return m_timedFraction; }
    double trackTime() const { return m_trackState.time; }

private:
    double singleModeTime(const SVxGlyphKey& key, const SVxTextGlyphInfo& info,
        const CVxStoryboardCharAnimationDesc& desc, double span) const;
    const std::vector<std::int32_t>& lineOrder(std::int32_t line, std::int32_t count);
    const std::vector<std::int32_t>& globalOrder();

    SVxTextTrackContext& m_textContext;
    const SVxTextTrackState& m_trackState;
    CVxExpressionVarCtx* m_expressionVariables;
    CVxRefPtr<CVxTextLayout> m_layout;
    const CVxZelvanTextLayoutPositioner& m_positioner;
    SVxRectF m_textRect {};
    std::vector<SLine> m_lines;
    std::int32_t m_glyphCount = 0;
    std::int32_t m_visibleCount = 0;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> m_visibleByPosition;
    std::map<std::int32_t, std::int32_t> m_glyphByVisible;
    bool m_timed = false;
    int m_timedUnit = 0;
    double m_timedFraction = 0;
};
