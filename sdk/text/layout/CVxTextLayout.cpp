#include "CVxTextLayout.h"

#include "CVxTextLayoutSpanList.h"

#include <cmath>

namespace {

bool fuzzyEqual(float a, float b)
{
    return std::fabs(a - b) * 100000.0f <= std::fmin(std::fabs(a), std::fabs(b));
}

// Widens the span [start, start + size) to hold [otherStart, otherStart + otherSize).
void widen(float& start, float& size, float otherStart, float otherSize)
{
    if (otherStart < start) {
        size += start - otherStart;
        start = otherStart;
    }
    if (otherStart + otherSize > start + size)
        size = otherStart + otherSize - start;
}

} // namespace

CVxTextLayout::CVxTextLayout(const CVxString& text, CVxFont* font, const SVxTextLayoutOptions& options, float boxWidth,
    float boxHeight, std::uint32_t layoutFlags, CVxTextLayoutSpanList* spanList)
    : m_text(text)
    , m_options(options)
    , m_boxWidth(boxWidth)
    , m_boxHeight(boxHeight)
    , m_layoutFlags(layoutFlags)
{
    if (font) {
        font->addRef();
        m_font.reset(font);
        m_underlineThickness = font->pixelSize() * 0.05f;
        m_verticalUnderlineGap = font->advance('X') * 0.05f;
    }
    if (spanList) {
        spanList->addRef();
        m_spanList.reset(spanList);
        spanList->close();
    }
}

CVxTextLayout::~CVxTextLayout() = default;

CVxRectF CVxTextLayout::boundingRect()
{
    return {};
}

std::int32_t CVxTextLayout::lineCount()
{
    return 0;
}

CVxRectF CVxTextLayout::lineRect(std::int32_t)
{
    return {};
}

std::int32_t CVxTextLayout::glyphCount(std::int32_t)
{
    return 0;
}

bool CVxTextLayout::glyphInfo(std::int32_t, std::int32_t, SVxTextGlyphInfo*)
{
    return false;
}

bool CVxTextLayout::hasGlyphOutlines()
{
    return false;
}

void CVxTextLayout::anchorEmptyRect(CVxRectF& rect) const
{
    if (rect.width > 0 && rect.height > 0)
        return;
    const std::uint32_t alignment = m_options.flags.alignment;
    const auto anchorOf = [alignment](std::uint32_t far, std::uint32_t middle, float extent) {
        if (alignment & far)
            return extent;
        if (alignment & middle)
            return extent * 0.5f;
        return 0.0f;
    };
    const float anchorX = isVertical() ? anchorOf(VxAlignBottom, VxAlignVCenter, m_boxWidth)
                                       : anchorOf(VxAlignRight, VxAlignHCenter, m_boxWidth);
    const float anchorY = isVertical() ? anchorOf(VxAlignRight, VxAlignHCenter, m_boxHeight)
                                       : anchorOf(VxAlignBottom, VxAlignVCenter, m_boxHeight);
    rect.width -= anchorX - rect.x;
    rect.x = anchorX;
    rect.height -= anchorY - rect.y;
    rect.y = anchorY;
}

const SVxTextGlyphIndex& CVxTextLayout::getGlyphIndex()
{
    if (!m_glyphIndex) {
        auto index = std::make_unique<SVxTextGlyphIndex>();
        buildGlyphIndex(*index);
        m_glyphIndex = std::move(index);
    }
    return *m_glyphIndex;
}

void CVxTextLayout::buildGlyphIndex(SVxTextGlyphIndex& index)
{
    const std::int32_t lines = lineCount();
    for (std::int32_t line = 0; line < lines; ++line) {
        const std::int32_t lineStart = std::int32_t(index.glyphs.size());
        std::int32_t wordStart = -1;
        const std::int32_t count = glyphCount(line);
        for (std::int32_t g = 0; g < count; ++g) {
            SVxTextGlyphInfo info;
            if (!glyphInfo(line, g, &info))
                continue;
            if (info.isDecoration)
                break;
            SVxTextGlyphEntry entry;
            entry.glyphNumber = std::int32_t(index.glyphs.size());
            entry.line = line;
            index.glyphs.push_back({ line, g });
            if (info.isBlank) {
                if (wordStart >= 0)
                    index.words.push_back({ wordStart, entry.glyphNumber });
                wordStart = -1;
            } else {
                entry.visibleNumber = std::int32_t(index.visibleGlyphs.size());
                index.visibleGlyphs.push_back({ line, g });
                entry.wordNumber = std::int32_t(index.words.size());
                if (wordStart < 0)
                    wordStart = entry.glyphNumber;
            }
            index.byKey[{ line, g }] = entry;
        }
        const std::int32_t lineEnd = std::int32_t(index.glyphs.size());
        if (wordStart >= 0)
            index.words.push_back({ wordStart, lineEnd });
        index.lines.push_back({ lineStart, lineEnd });
    }
}

float CVxTextLayout::fontRatio(const SVxTextGlyphInfo& info) const
{
    if (!m_font)
        return 1.0f;
    const float base = m_font->pixelSize();
    if (fuzzyEqual(info.pixelSize, base))
        return 1.0f;
    return info.pixelSize / base;
}

bool CVxTextLayout::hasGlyphOutlinesCached()
{
    if (m_glyphOutlinesState == 0)
        m_glyphOutlinesState = hasGlyphOutlines() ? 1 : -1;
    return m_glyphOutlinesState > 0;
}

CVxRectF CVxTextLayout::getGlyphBounds()
{
    if (m_glyphBoundsValid)
        return m_glyphBounds;
    const CVxRectF bounds = boundingRect();
    const bool vertical = isVertical();
    CVxRectF result;
    if (vertical) {
        result.y = bounds.y;
        result.height = bounds.height;
    } else {
        result.x = bounds.x;
        result.width = bounds.width;
    }
    // Across the lines: x and width of vertical text, y and height of horizontal text.
    float& start = vertical ? result.x : result.y;
    float& size = vertical ? result.width : result.height;
    bool first = true;
    const std::int32_t lines = lineCount();
    for (std::int32_t line = 0; line < lines; ++line) {
        const std::int32_t count = glyphCount(line);
        for (std::int32_t g = 0; g < count; ++g) {
            SVxTextGlyphInfo info;
            if (!glyphInfo(line, g, &info))
                continue;
            const float glyphStart = vertical ? info.rect.x : info.rect.y;
            const float glyphSize = vertical ? info.rect.width : info.rect.height;
            if (first) {
                start = glyphStart;
                size = glyphSize;
                first = false;
                continue;
            }
            widen(start, size, glyphStart, glyphSize);
        }
    }
    m_glyphBounds = result;
    m_glyphBoundsValid = true;
    return result;
}
