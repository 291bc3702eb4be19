/*
 * Finds the clip edges the needle can snap or jump to, and trims a clip to a given time. Both
 * searches gather the edges afresh on each call, but snapping measures in pixels at the current
 * zoom and includes keyframes, while jumping measures in milliseconds and leaves them out.
 * Trimming works out the values before and after and hands them to the command manager as one
 * command.
 */
#include "TNClipEdges.h"

#include "CTNClipData.h"
#include "CTNCmdTrimClip.h"
#include "CTNCommandManager.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"

#include <QVector>

namespace {

constexpr int kSnapPixels = 10;
constexpr std::int64_t kSameEdgeMs = 100;

// Every clip start and end of the rows between the spacers, with the keyframes of selected views.
QVector<std::int64_t> clipEdges(const CTNTrackListWidget& list, bool withKeyframes)
{
    QVector<std::int64_t> edges;
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    for (int row = 1; row + 1 < list.rowCount(); ++row) {
        for (const QSharedPointer<CTNClipData>& view : list.trackWidgetAt(row)->clipDatas()) {
            edges << view->inPoint << view->outPoint;
            if (!withKeyframes || !state->isClipSelected(view.data()))
                continue;
            // Keyframe keys are microseconds from the clip's start, so they are divided by 1000
            // before the start is added.
            for (auto key = view->keyframes.constBegin(); key != view->keyframes.constEnd(); ++key)
                edges << view->inPoint + key.key() / 1000;
        }
    }
    return edges;
}

} // namespace

std::int64_t snapTimeToClipEdges(const CTNTrackListWidget& list, std::int64_t time)
{
    const double scale = CTNTimelineWidgetManager::getInstance()->getScale();
    std::int64_t best = time;
    double bestDistance = kSnapPixels + 1;
    for (std::int64_t edge : clipEdges(list, true)) {
        // The scale is pixels per millisecond: at 0.05, an edge 150 ms away is 7.5 pixels off and
        // snaps, while one 250 ms away is 12.5 pixels off and does not.
        const double distance = qAbs(edge - time) * scale;
        if (distance <= kSnapPixels && distance < bestDistance) {
            best = edge;
            bestDistance = distance;
        }
    }
    return best;
}

std::int64_t nearestClipEdge(const CTNTrackListWidget& list, std::int64_t time, bool forward)
{
    std::int64_t best = time;
    bool found = false;
    for (std::int64_t edge : clipEdges(list, false)) {
        // Going forward from 5000, an edge at 5100 is passed over and one at 5101 counts. Without
        // this margin a jump could stick at the edge the needle is on.
        const bool beyond = forward ? edge > time + kSameEdgeMs : edge < time - kSameEdgeMs;
        if (beyond && (!found || (forward ? edge < best : edge > best))) {
            best = edge;
            found = true;
        }
    }
    return best;
}

void trimClipEdgeTo(CTNTrackListWidget& list, CTNClipData* view, std::int64_t time, bool start)
{
    CTNTrackWidget* row = view ? view->ownerTrack.data() : nullptr;
    const QSharedPointer<CTNClipData> shared = row ? row->getSharedClipData(view) : nullptr;
    if (!shared || !shared->isClip())
        return;
    const CTNCmdTrimClip::Values before { view->trimIn, view->trimOut, view->inPoint, view->outPoint,
        view->mediaLength };
    CTNCmdTrimClip::Values after = before;
    const double speed = view->speed > 0 ? view->speed : 1.0;
    if (start) {
        // Timeline time becomes source time through the speed: moving the start from 1000 to 1500
        // at speed 2 skips 1000 ms of source. An earlier time gives a negative delta.
        const std::int64_t delta = std::int64_t((time - view->inPoint) * speed);
        // A picture has no source position to advance, so its start trim shortens the length from
        // the far end instead.
        if (view->isImage) {
            after.trimOut -= delta;
            after.mediaLength = after.trimOut - after.trimIn;
        } else {
            after.trimIn += delta;
        }
        after.start = time;
    } else {
        after.trimOut += std::int64_t((time - view->outPoint) * speed);
        after.end = time;
    }
    const auto command = QSharedPointer<CTNCmdTrimClip>::create(
        &list, shared, list.rowOfTrackWidget(row), row->isFrozen(), start, before, after);
    command->setBindingStep(list.trimBindingStep(*view));
    CTNCommandManager::instance()->execute(command);
}
