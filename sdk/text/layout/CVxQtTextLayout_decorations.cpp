// What the records learn after they are placed: the style spans that govern them and the underline
// bars, which the layout draws itself so that bars follow the spans' segments.
#include "CVxQtTextLayout.h"

#include "CVxTextLayoutSpanList.h"

#include <algorithm>

namespace {

constexpr double kAboveBaseline = 0.927734375;

std::unique_ptr<SVxQtTextGlyph> makeBar(const SVxQtTextGlyph& first, double x0, double y0, double x1, double y1)
{
    auto bar = std::make_unique<SVxQtTextGlyph>();
    bar->path.moveTo(x0, y0);
    bar->path.lineTo(x1, y0);
    bar->path.lineTo(x1, y1);
    bar->path.lineTo(x0, y1);
    bar->path.lineTo(x0, y0);
    bar->rect = bar->path.boundingRect();
    bar->isDecoration = true;
    bar->segment = first.segment;
    bar->segmentOrdinal = first.segmentOrdinal;
    std::copy(std::begin(first.spanIndex), std::end(first.spanIndex), std::begin(bar->spanIndex));
    return bar;
}

} // namespace

void CVxQtTextLayout::assignSpanIndices()
{
    const SVxQtTextGlyph* previous = nullptr;
    for (auto& line : m_lines) {
        for (auto& record : line) {
            record->segmentOrdinal
                = previous && previous->segment == record->segment ? previous->segmentOrdinal + 1 : 0;
            previous = record.get();
            if (!record->segment)
                continue;
            for (std::int32_t type = Span::kFirstRenderType; type <= Span::kLastRenderType; ++type) {
                if (const SVxSegmentSpan* governing = record->segment->find(type))
                    record->spanIndex[type - Span::kFirstRenderType] = governing->spanIndex;
            }
        }
    }
}

bool CVxQtTextLayout::addUnderlineBars()
{
    if (!options().flags.underline && !spanList())
        return false;
    const bool vertical = isVertical();
    const double thickness = underlineThickness();
    bool added = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        auto& records = m_lines[i];
        const QRectF& lineRect = m_lineRects[i];
        std::vector<const SVxQtTextGlyph*> sorted;
        for (const auto& record : records)
            sorted.push_back(record.get());
        std::stable_sort(sorted.begin(), sorted.end(), [vertical](const SVxQtTextGlyph* a, const SVxQtTextGlyph* b) {
            return vertical ? a->originY < b->originY : a->originX < b->originX;
        });
        const std::size_t count = sorted.size();
        std::size_t first = 0;
        while (first < count) {
            if (!sorted[first]->underline) {
                ++first;
                continue;
            }
            std::size_t end = first + 1;
            while (end < count && sorted[end]->underline && sorted[end]->segment == sorted[first]->segment)
                ++end;
            const SVxQtTextGlyph& head = *sorted[first];
            if (vertical) {
                const double x1 = lineRect.left() - verticalUnderlineGap();
                const double y0 = head.originY - head.rawFont.pixelSize() * kAboveBaseline;
                const double y1 = end == count
                    ? lineRect.bottom()
                    : sorted[end]->originY - sorted[end]->rawFont.pixelSize() * kAboveBaseline;
                records.push_back(makeBar(head, x1 - thickness, y0, x1, y1));
            } else {
                const double x1 = end == count ? lineRect.right() : sorted[end]->originX;
                records.push_back(makeBar(head, head.originX, lineRect.bottom(), x1, lineRect.bottom() + thickness));
            }
            added = true;
            first = end;
        }
    }
    return added;
}
