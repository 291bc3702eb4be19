#pragma once

#include "CTNViewTime.h"

#include <QList>
#include <QSharedPointer>

#include <algorithm>
#include <cstdint>
#include <vector>

class CTNClipData;

// The clip views of one row in list order, with a contiguous copy of their spans that the
// placement questions search: a drag step asks thousands of them, and reaching each view's times
// through its list node and shared pointer costs three cache misses a comparison.
//
// The copy is made again at the first question after the list changed (through this class only)
// or any view's time changed (CTNViewTime's revision), so it cannot go stale whoever moved a view.
// Like the list, it is in time order only while the row's views are.
//
// Threads: GUI thread only.
class CTNRowViews {
public:
    using ViewList = QList<QSharedPointer<CTNClipData>>;

    struct SSpan {
        std::int64_t inPoint;
        std::int64_t outPoint;
        CTNClipData* view;
    };
    using SpanIterator = std::vector<SSpan>::const_iterator;

    // The spans from the first ending at or after from up to the last starting at or before to.
    struct SSpanRange {
        SpanIterator first;
        SpanIterator last;
        SpanIterator begin() const { return first; }
        SpanIterator end() const { return last; }
    };

    const ViewList& views() const { return m_views; }
    // One span a view, in list order.
    const std::vector<SSpan>& spans() const
    {
        if (m_spansRevision != CTNViewTime::revision())
            copySpans();
        return m_spans;
    }
    // Inline, with the search below: a drag step asks thousands of these.
    SSpanRange spansMeeting(std::int64_t from, std::int64_t to) const
    {
        const SpanIterator first = firstEndingFrom(from);
        SpanIterator last = first;
        while (last != m_spans.cend() && last->inPoint <= to)
            ++last;
        return { first, last };
    }
    // The index of the first view that starts after the time; the count when none does.
    int indexStartingAfter(std::int64_t time) const;

    void insert(int index, const QSharedPointer<CTNClipData>& view);
    void removeOne(const QSharedPointer<CTNClipData>& view);
    QSharedPointer<CTNClipData> takeAt(int index);
    // Stable, by in point.
    void sortByInPoint();
    void clear();

private:
    void listChanged() { m_spansRevision = 0; }
    void copySpans() const;

    // In time order the out points are sorted as the in points are: the answer lies between the
    // first spans ending in the time's bucket and in the next.
    SpanIterator firstEndingFrom(std::int64_t time) const
    {
        const std::vector<SSpan>& all = spans();
        const auto endsBefore = [time](const SSpan& span) { return span.outPoint < time; };
        if (all.empty())
            return all.cend();
        if (time < 0)
            return partitionPoint(all.cbegin(), all.cbegin() + m_firstEndingInBucket.front(), endsBefore);
        const std::uint64_t bucket = std::uint64_t(time) >> m_bucketShift;
        if (bucket + 1 >= m_firstEndingInBucket.size())
            return all.cend();
        const std::uint32_t first = m_firstEndingInBucket[bucket];
        const std::uint32_t last = m_firstEndingInBucket[bucket + 1];
        if (last - first > 1)
            return partitionPoint(all.cbegin() + first, all.cbegin() + last, endsBefore);
        // No end or one in the bucket: read a span that exists either way, and step past it when
        // it is the one and ends before the time.
        const SSpan& candidate = all[std::min<std::size_t>(first, all.size() - 1)];
        return all.cbegin() + first + ((first < last) & endsBefore(candidate));
    }

    // The first span for which below is false (below holds for a leading run), chosen without a
    // branch on the data: the questions come at times all over a row, where a branching search
    // mispredicts at every other step, which costs more than the comparisons.
    template <typename Below> static SpanIterator partitionPoint(SpanIterator first, SpanIterator last, Below below)
    {
        std::size_t count = std::size_t(last - first);
        if (count == 0)
            return first;
        while (count > 1) {
            const std::size_t half = count / 2;
            first = below(first[half]) ? first + half : first;
            count -= half;
        }
        return below(*first) ? first + 1 : first;
    }

    ViewList m_views;
    mutable std::vector<SSpan> m_spans;
    // Buckets of 2^shift milliseconds from time 0: the index of the first span ending in or after
    // each, and one past the last, so that a search runs over the few spans of one bucket.
    mutable unsigned m_bucketShift = 0;
    mutable std::vector<std::uint32_t> m_firstEndingInBucket;
    // The CTNViewTime revision the spans were copied at; 0 after the list changed.
    mutable std::uint64_t m_spansRevision = 0;
};
