#pragma once

#include "CVxFont.h"
#include "CVxRectF.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "SVxTextGlyphIndex.h"
#include "SVxTextGlyphInfo.h"
#include "SVxTextLayoutOptions.h"

#include <cstdint>
#include <memory>

class CVxTextLayoutSpanList;

// Laid-out caption text: lines (columns in vertical text) of positioned glyphs, in layout units (pixels
// of the layout's font size, x right, y down). Made complete by the factories (VxCreateTextLayout.h)
// and unchanged afterwards but for caches filled on first use without a lock: a layout is queried
// from one thread until it is laid out and its caches are filled, then it may be read from any.
// Shared by reference count.
class CVxTextLayout : public CVxRefCountedObjBase {
public:
    // The style spans (CVxTextLayoutSpan.h).
    class Span;
    class FontSizeRatioSpan;
    class FamilySpan;
    class WeightSpan;
    class ItalicSpan;
    class UnderlineSpan;
    class LayerDescSpan;
    class OutlineWidthSpan;
    class ColorSpan;
    class SecondaryColorSpan;
    class OpacitySpan;
    class BodyOpacitySpan;
    class OutlineOpacitySpan;
    class ShadowOpacitySpan;

    // Bit 0 of the layout flags: columns from right to left instead of lines.
    static constexpr std::uint32_t kVertical = 1;

    // The union of the line rectangles; an empty one is anchored (anchorEmptyRect).
    virtual CVxRectF boundingRect();
    virtual std::int32_t lineCount();
    virtual CVxRectF lineRect(std::int32_t line);
    // Items of the line, underline bars included; 0 for a line out of range.
    virtual std::int32_t glyphCount(std::int32_t line);
    // False when the line or the glyph is out of range.
    virtual bool glyphInfo(std::int32_t line, std::int32_t glyph, SVxTextGlyphInfo* out);
    // The layout gives per-glyph outlines and glyph runs that can be drawn glyph by glyph.
    virtual bool hasGlyphOutlines();

    const CVxString& text() const { return m_text; }
    CVxFont* font() const { return m_font.get(); }
    const SVxTextLayoutOptions& options() const { return m_options; }
    float boxWidth() const { return m_boxWidth; }
    float boxHeight() const { return m_boxHeight; }
    std::uint32_t layoutFlags() const { return m_layoutFlags; }
    bool isVertical() const { return (m_layoutFlags & kVertical) != 0; }
    CVxTextLayoutSpanList* spanList() const { return m_spanList.get(); }
    float underlineThickness() const { return m_underlineThickness; }
    float verticalUnderlineGap() const { return m_verticalUnderlineGap; }
    // 1, or the scale at which a fitted layout must be drawn.
    float renderScale() const { return m_renderScale; }
    void setRenderScale(float scale) { m_renderScale = scale; }

    // An empty rectangle's left and top edges move to the box's anchor for the alignment; the right
    // and bottom edges stay.
    void anchorEmptyRect(CVxRectF& rect) const;
    const SVxTextGlyphIndex& getGlyphIndex();
    // The glyph's pixel size over the base size; exactly 1 when the two are fuzzily equal.
    float fontRatio(const SVxTextGlyphInfo& info) const;
    bool hasGlyphOutlinesCached();
    // The box reaching from the bounds along the lines and from the glyphs across them.
    CVxRectF getGlyphBounds();

protected:
    // Takes references on the font and the span list and closes the list for further spans.
    CVxTextLayout(const CVxString& text, CVxFont* font, const SVxTextLayoutOptions& options, float boxWidth,
        float boxHeight, std::uint32_t layoutFlags, CVxTextLayoutSpanList* spanList);
    ~CVxTextLayout() override;

private:
    void buildGlyphIndex(SVxTextGlyphIndex& index);

    CVxString m_text;
    CVxRefPtr<CVxFont> m_font;
    SVxTextLayoutOptions m_options;
    float m_boxWidth;
    float m_boxHeight;
    std::uint32_t m_layoutFlags;
    CVxRefPtr<CVxTextLayoutSpanList> m_spanList;
    float m_underlineThickness = 0;
    float m_verticalUnderlineGap = 0;
    std::int32_t m_glyphOutlinesState = 0; // 0 not asked yet, 1 yes, -1 no
    CVxRectF m_glyphBounds;
    bool m_glyphBoundsValid = false;
    float m_renderScale = 1;
    std::unique_ptr<SVxTextGlyphIndex> m_glyphIndex;
};
