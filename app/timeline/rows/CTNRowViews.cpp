/*
 * Edits a row's list of views and builds the span copy with its bucket table. An edit only marks
 * the copy as out of date, so a run of edits costs one rebuild, made when spans() is next asked.
 * The searches read the table copySpans() leaves and give right answers only while the list is in
 * time order.
 */
#include "CTNRowViews.h"

#include "CTNClipData.h"

#include <algorithm>

void CTNRowViews::copySpans() const
{
    m_spansRevision = CTNViewTime::revision();
    m_spans.clear();
    m_spans.reserve(std::size_t(m_views.size()));
    std::int64_t lastOut = 0;
    for (const QSharedPointer<CTNClipData>& view : m_views) {
        m_spans.push_back({ view->inPoint, view->outPoint, view.data() });
        lastOut = std::max<std::int64_t>(lastOut, view->outPoint);
    }
    // At most four buckets a span, so that most buckets hold at most one end, each a power of two
    // milliseconds wide, so that a time's bucket is a shift away.
    const std::uint64_t count = m_spans.size();
    m_bucketShift = 0;
    // With 3 spans and a last end of 10000, 12 << 9 is 6144 and 12 << 10 is 12288, so the shift
    // stops at 10. That gives 10 buckets and 11 entries.
    while (count > 0 && ((4 * count) << m_bucketShift) <= std::uint64_t(lastOut))
        ++m_bucketShift;
    const std::uint64_t buckets = count > 0 ? (std::uint64_t(lastOut) >> m_bucketShift) + 1 : 0;
    m_firstEndingInBucket.assign(std::size_t(buckets + 1), 0);
    std::size_t index = 0;
    // The extra entry's bucket starts past the last end, so it holds the span count and closes the
    // last bucket's search range.
    for (std::uint64_t bucket = 0; bucket <= buckets; ++bucket) {
        const std::uint64_t bucketStart = bucket << m_bucketShift;
        while (index < m_spans.size() && m_spans[index].outPoint < std::int64_t(bucketStart))
            ++index;
        m_firstEndingInBucket[std::size_t(bucket)] = std::uint32_t(index);
    }
}

int CTNRowViews::indexStartingAfter(std::int64_t time) const
{
    const std::vector<SSpan>& all = spans();
    const SpanIterator after
        = partitionPoint(all.cbegin(), all.cend(), [time](const SSpan& span) { return span.inPoint <= time; });
    return int(after - all.cbegin());
}

void CTNRowViews::insert(int index, const QSharedPointer<CTNClipData>& view)
{
    m_views.insert(std::clamp(index, 0, int(m_views.size())), view);
    listChanged();
}

void CTNRowViews::removeOne(const QSharedPointer<CTNClipData>& view)
{
    // A view that is not in the list leaves the copy valid.
    if (m_views.removeOne(view))
        listChanged();
}

QSharedPointer<CTNClipData> CTNRowViews::takeAt(int index)
{
    if (index < 0 || index >= m_views.size())
        return nullptr;
    listChanged();
    return m_views.takeAt(index);
}

void CTNRowViews::sortByInPoint()
{
    std::stable_sort(
        m_views.begin(), m_views.end(), [](const QSharedPointer<CTNClipData>& a, const QSharedPointer<CTNClipData>& b) {
            return a->inPoint < b->inPoint;
        });
    listChanged();
}

void CTNRowViews::clear()
{
    m_views.clear();
    listChanged();
}
