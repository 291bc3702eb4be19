// Where a dragged edge, a dragged clip or the needle snaps, and the edit points before and after a
// time. Rows hold their views in time order without overlaps, so each search looks only at the
// views near the time.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {

constexpr int kCaptureDistance = 10;
constexpr int kKeyframeCaptureDistance = 5;
// Closer than this (milliseconds) to an edge counts as standing on it.
constexpr std::int64_t kEditPointNear = 100;

// The start of the editor's frame that holds the time: the needle can stand between two frames
// (where playback stopped, or an outside seek put it), and an edge snapped to it starts on the
// frame the needle shows, so that the clip shows there.
std::int64_t frameStartAt(std::int64_t time)
{
    return CTNTimelineWidgetManager::frameStart(CTNTimelineWidgetManager::frameAt(time));
}

bool withinPixels(const CTNTimelineWidgetManager& manager, std::int64_t a, std::int64_t b, int pixels)
{
    return std::abs(manager.timeToX(a) - manager.timeToX(b)) <= pixels;
}

// The milliseconds a pixel distance may cover at the zoom, with room for rounding.
std::int64_t timeSpanOf(const CTNTimelineWidgetManager& manager, int pixels)
{
    const double scale = manager.getScale() > 0 ? manager.getScale() : 1.0;
    return std::int64_t(std::ceil((pixels + 1) / scale)) + 1;
}

// The nearest of the edges of others within the capture distance of one time: an item's in point,
// else its out point.
struct SNearestEdge {
    std::int64_t time = -1;
    std::int64_t distance = -1;

    void offer(std::int64_t candidate, std::int64_t from)
    {
        const std::int64_t gap = std::abs(from - candidate);
        if (distance < 0 || gap < distance) {
            time = candidate;
            distance = gap;
        }
    }
};

std::int64_t edgeNear(const CTNTimelineWidgetManager& manager, const CTNRowViews::SSpan& span, std::int64_t time)
{
    const int x = manager.timeToX(time);
    const auto near = [&](std::int64_t edge) { return std::abs(manager.timeToX(edge) - x) <= kCaptureDistance; };
    if (near(span.inPoint))
        return span.inPoint;
    if (near(span.outPoint))
        return span.outPoint;
    return -1;
}

} // namespace

void CTNTrackListWidget::findAttractTime(
    const CTNClipData* moving, std::int64_t time, std::int64_t* target, bool skipMainRow) const
{
    if (withinPixels(*m_manager, m_manager->m_needleTime, time, kCaptureDistance)) {
        *target = frameStartAt(m_manager->m_needleTime);
        return;
    }
    if (*target >= 0)
        return;
    const std::int64_t span = timeSpanOf(*m_manager, kCaptureDistance);
    SNearestEdge nearest;
    const QVector<CTNTrackWidget*>& rows = rowsInOrder();
    for (int index = 1; index + 1 < rows.size(); ++index) {
        const CTNTrackWidget* row = rows[index];
        if (skipMainRow && row->getTrackType() == CTNTrackWidget::kMainRow)
            continue;
        for (const CTNRowViews::SSpan& near : row->clipSpansMeeting(time - span, time + span)) {
            if (near.view == moving)
                continue;
            if (const std::int64_t edge = edgeNear(*m_manager, near, time); edge >= 0)
                nearest.offer(edge, time);
        }
    }
    if (nearest.time >= 0)
        *target = nearest.time;
}

void CTNTrackListWidget::findAttractTimes(
    const CTNClipData* moving, std::int64_t* inTarget, std::int64_t* outTarget) const
{
    const std::int64_t needle = m_manager->m_needleTime;
    if (withinPixels(*m_manager, moving->inPoint, needle, kCaptureDistance)) {
        *inTarget = frameStartAt(needle);
        *outTarget = -1;
        return;
    }
    if (withinPixels(*m_manager, moving->outPoint, needle, kCaptureDistance)) {
        *outTarget = frameStartAt(needle);
        *inTarget = -1;
        return;
    }
    if (*inTarget >= 0 || *outTarget >= 0)
        return;
    const std::int64_t span = timeSpanOf(*m_manager, kCaptureDistance);
    SNearestEdge nearestIn;
    SNearestEdge nearestOut;
    const QVector<CTNTrackWidget*>& rows = rowsInOrder();
    for (int index = 1; index + 1 < rows.size(); ++index) {
        const CTNTrackWidget& row = *rows[index];
        const auto offer = [&](std::int64_t edgeTime, SNearestEdge& nearest) {
            for (const CTNRowViews::SSpan& near : row.clipSpansMeeting(edgeTime - span, edgeTime + span)) {
                if (near.view == moving)
                    continue;
                if (const std::int64_t edge = edgeNear(*m_manager, near, edgeTime); edge >= 0)
                    nearest.offer(edge, edgeTime);
            }
        };
        offer(moving->inPoint, nearestIn);
        offer(moving->outPoint, nearestOut);
    }
    // The nearer edge wins; the in edge, met first, keeps a tie.
    const bool inWins = nearestIn.time >= 0 && (nearestOut.time < 0 || nearestIn.distance <= nearestOut.distance);
    *inTarget = inWins ? nearestIn.time : -1;
    *outTarget = inWins ? -1 : nearestOut.time;
}

std::int64_t CTNTrackListWidget::snapNeedleTime(std::int64_t time) const
{
    // The time 20 px cover, whatever the scroll.
    const std::int64_t span = m_manager->xToTime(m_manager->timeToX(0) + 20);
    SNearestEdge nearest;
    const QVector<CTNTrackWidget*>& rows = rowsInOrder();
    for (int index = 1; index + 1 < rows.size(); ++index) {
        for (const CTNRowViews::SSpan& near : rows[index]->clipSpansMeeting(time - span, time + span)) {
            if (const std::int64_t edge = edgeNear(*m_manager, near, time); edge >= 0)
                nearest.offer(edge, time);
            if (!m_manager->isClipSelected(near.view))
                continue;
            for (auto key = near.view->keyframes.cbegin(); key != near.view->keyframes.cend(); ++key) {
                const std::int64_t keyTime = near.inPoint + key.key() / 1000;
                if (withinPixels(*m_manager, keyTime, time, kKeyframeCaptureDistance))
                    nearest.offer(keyTime, time);
            }
        }
    }
    return nearest.time >= 0 ? nearest.time : time;
}

std::int64_t CTNTrackListWidget::findEditPoint(std::int64_t time, bool forward) const
{
    const auto near = [time](std::int64_t edge) { return std::abs(time - edge) < kEditPointNear; };
    std::set<std::int64_t> candidates;
    for (int index = 1; index + 1 < count(); ++index) {
        const QList<QSharedPointer<CTNClipData>>& views = rowWidget(index)->clipDatas();
        for (int at = 0; at < views.size(); ++at) {
            const CTNClipData& view = *views.at(at);
            const CTNClipData* previous = at > 0 ? views.at(at - 1).data() : nullptr;
            const CTNClipData* next = at + 1 < views.size() ? views.at(at + 1).data() : nullptr;
            std::int64_t found = -1;
            if (near(view.inPoint)) {
                if (forward)
                    found = view.outPoint;
                else if (previous)
                    found = near(previous->outPoint) ? previous->inPoint : previous->outPoint;
            } else if (near(view.outPoint)) {
                if (!forward)
                    found = view.inPoint;
                else if (next)
                    found = near(next->inPoint) ? next->outPoint : next->inPoint;
            } else if (view.inPoint < time && time < view.outPoint) {
                found = forward ? view.outPoint : view.inPoint;
            } else if (time < view.inPoint && forward) {
                found = view.inPoint;
            }
            if (found >= 0) {
                candidates.insert(found);
                break;
            }
            // Going back, a row that ends before the time offers its end.
            if (!forward && !next && view.outPoint < time)
                candidates.insert(view.outPoint);
        }
    }
    if (candidates.empty())
        return time;
    return forward ? *candidates.begin() : *candidates.rbegin();
}

int CTNTrackListWidget::nextAdjustFilterIndex() const
{
    return m_timeline ? CTNTrackWidget::nextAdjustGroupNumber(*m_timeline) : 0;
}

bool CTNTrackListWidget::keyframeAt(
    const QPoint& pointInRow, const CTNClipData* clip, const QRect& itemRect, std::int64_t& key) const
{
    if (!clip)
        return false;
    for (auto at = clip->keyframes.cbegin(); at != clip->keyframes.cend(); ++at) {
        const QPoint mark(m_manager->timeToRowX(clip->inPoint + at.key() / 1000), itemRect.height() / 2);
        const QPoint offset = pointInRow - mark;
        if (offset.x() * offset.x() + offset.y() * offset.y() < 100) {
            key = at.key();
            return true;
        }
    }
    return false;
}
