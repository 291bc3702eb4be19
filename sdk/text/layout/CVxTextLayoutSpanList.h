#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxTextLayoutSpan.h"
#include "SVxTextGlyphInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// The span of one type that governs a segment, with its index in the span list.
struct SVxSegmentSpan {
    const CVxTextLayout::Span* span = nullptr;
    std::int32_t spanIndex = -1;
};

// A run [start, end) of characters over which every per-glyph span type (5 to 12) has one governing
// span; a type missing from the map governs nothing there.
struct SVxTextSpanSegment {
    std::int32_t ordinal = 0;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::unordered_map<std::int32_t, SVxSegmentSpan> spans; // by span type

    // Null when the type governs nothing here.
    const SVxSegmentSpan* find(std::int32_t type) const;
};

// The style spans of a text, in push order (a span's index is its place here). Open for pushing
// until the first layout made with it closes it; its segments are built on first use afterwards,
// without a lock, by the thread that lays out. Shared by reference count.
class CVxTextLayoutSpanList : public CVxRefCountedObjBase {
public:
    CVxTextLayoutSpanList() = default;

    // Takes the span while the list is open and answers true; on a closed list, or for null, the
    // caller keeps it and false comes back (the span is moved from only when taken).
    template <typename SpanType> bool push(std::unique_ptr<SpanType>&& span)
    {
        if (!span || !m_open)
            return false;
        m_spans.push_back(std::move(span));
        return true;
    }
    bool isOpen() const { return m_open; }
    void close() { m_open = false; }
    const std::vector<std::unique_ptr<CVxTextLayout::Span>>& spans() const { return m_spans; }
    // The span of a render type (LayerDesc to ShadowOpacity) that governs the glyph; null for none.
    const CVxTextLayout::Span* glyphSpan(const SVxTextGlyphInfo& glyph, std::int32_t type) const;

    // Builds the segments once; nothing while the list is open or empty.
    void ensureRenderSegments();
    // The segment containing position; null before the segments are built, for a negative position,
    // or past the last segment.
    const SVxTextSpanSegment* findRenderSegment(std::int32_t position) const;
    const std::map<std::int32_t, SVxTextSpanSegment>& renderSegments() const { return m_renderSegments; }

private:
    ~CVxTextLayoutSpanList() override = default;

    bool m_open = true;
    std::vector<std::unique_ptr<CVxTextLayout::Span>> m_spans;
    std::map<std::int32_t, SVxTextSpanSegment> m_renderSegments; // by segment start
    bool m_renderSegmentsBuilt = false;
};
