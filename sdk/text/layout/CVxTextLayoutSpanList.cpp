#include "CVxTextLayoutSpanList.h"

#include <algorithm>
#include <set>

namespace {

struct SIndexedSpan {
    const CVxTextLayout::Span* span;
    std::int32_t index;
};

bool isRenderSpan(const CVxTextLayout::Span& span)
{
    return span.type() >= CVxTextLayout::Span::kFirstRenderType && span.type() <= CVxTextLayout::Span::kLastRenderType;
}

} // namespace

const SVxSegmentSpan* SVxTextSpanSegment::find(std::int32_t type) const
{
    const auto found = spans.find(type);
    return found == spans.end() ? nullptr : &found->second;
}

void CVxTextLayoutSpanList::ensureRenderSegments()
{
    if (m_renderSegmentsBuilt || m_open || m_spans.empty())
        return;
    m_renderSegmentsBuilt = true;
    std::vector<SIndexedSpan> walk;
    std::set<std::int32_t> boundaries;
    for (std::size_t i = 0; i < m_spans.size(); ++i) {
        if (!isRenderSpan(*m_spans[i]))
            continue;
        walk.push_back({ m_spans[i].get(), std::int32_t(i) });
        boundaries.insert(m_spans[i]->start());
        boundaries.insert(m_spans[i]->end());
    }
    if (walk.empty())
        return;
    std::stable_sort(walk.begin(), walk.end(),
        [](const SIndexedSpan& a, const SIndexedSpan& b) { return a.span->start() < b.span->start(); });

    auto boundary = boundaries.begin();
    std::int32_t segmentStart = *boundary++;
    std::int32_t ordinal = 0;
    if (segmentStart > 0)
        m_renderSegments[0] = { ordinal++, 0, segmentStart, {} };
    for (; boundary != boundaries.end(); ++boundary) {
        const std::int32_t segmentEnd = *boundary;
        SVxTextSpanSegment segment { ordinal++, segmentStart, segmentEnd, {} };
        for (auto it = walk.begin(); it != walk.end() && it->span->start() < segmentEnd;) {
            // A span that ends here covers no later segment.
            if (it->span->end() <= segmentStart) {
                it = walk.erase(it);
                continue;
            }
            SVxSegmentSpan& governing = segment.spans[it->span->type()];
            if (!governing.span || governing.spanIndex < it->index)
                governing = { it->span, it->index };
            ++it;
        }
        m_renderSegments[segmentStart] = std::move(segment);
        segmentStart = segmentEnd;
    }
}

const SVxTextSpanSegment* CVxTextLayoutSpanList::findRenderSegment(std::int32_t position) const
{
    if (!m_renderSegmentsBuilt || position < 0 || m_renderSegments.empty())
        return nullptr;
    auto found = m_renderSegments.lower_bound(position);
    if (found != m_renderSegments.end() && found->first == position)
        return &found->second;
    if (found == m_renderSegments.end()) {
        const SVxTextSpanSegment& last = m_renderSegments.rbegin()->second;
        return position < last.end ? &last : nullptr;
    }
    if (found == m_renderSegments.begin())
        return nullptr;
    return &std::prev(found)->second;
}

const CVxTextLayout::Span* CVxTextLayoutSpanList::glyphSpan(const SVxTextGlyphInfo& glyph, std::int32_t type) const
{
    using Span = CVxTextLayout::Span;
    if (type < Span::kFirstRenderType || type > Span::kLastRenderType)
        return nullptr;
    const std::int32_t index = glyph.spanIndex[type - Span::kFirstRenderType];
    if (index < 0 || index >= std::int32_t(m_spans.size()))
        return nullptr;
    const Span* span = m_spans[std::size_t(index)].get();
    return span->type() == type ? span : nullptr;
}
