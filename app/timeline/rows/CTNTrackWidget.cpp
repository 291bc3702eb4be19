/*
 * Holds one row's clip views and, in a separate list, its transitions, and tells which view lies
 * at a time, a pixel or a press and whether clips fit in a range. Questions about time go through
 * the span search of m_clips, which needs the views in time order: insertClipDataSorted() and
 * sortByInPoint() keep that order, while insertClipData() trusts the index it is given.
 * Transitions are not in m_clips, so the placement tests do not see them. The row also passes its
 * layer and its position on to the model objects behind its views.
 */
#include "CTNTrackWidget.h"

#include "CTNClipData.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineObj.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNTrackListWidget.h"
#include "TNEditorSteps.h"

#include <QMap>

#include <algorithm>

namespace {

// The picture keeps its proportions inside the box, so one side may come out shorter than asked.
QPixmap loadScaled(const QString& path, const QSize& box)
{
    return QPixmap(path).scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap timelineImage(const QString& name, const QSize& box)
{
    return loadScaled(QStringLiteral(":/res/images/timeline/") + name, box);
}

// The out point is not covered: 0 to 1000 covers 999 but not 1000, so of two clips that touch,
// only the later covers the time where they meet.
bool covers(const CTNClipData& view, std::int64_t time)
{
    return view.inPoint <= time && time < view.outPoint;
}

bool covers(const CTNRowViews::SSpan& span, std::int64_t time)
{
    return span.inPoint <= time && time < span.outPoint;
}

} // namespace

// The main row flag matters only for video clips. Transitions give -1, for no row, and kinds
// without a case of their own go to a caption row.
int CTNTrackWidget::rowKindFor(int clipKind, bool mainRow)
{
    switch (clipKind) {
    case STNClipViewFields::kVideoClip:
        return mainRow ? kMainRow : kVideoRow;
    case STNClipViewFields::kAudioClip:
        return kAudioRow;
    case STNClipViewFields::kPackagedTransition:
    case STNClipViewFields::kBuiltinTransition:
        return -1;
    case STNClipViewFields::kSticker:
        return kStickerRow;
    case STNClipViewFields::kTimelineEffect:
    case STNClipViewFields::kTimelineFilter:
        return kEffectRow;
    case STNClipViewFields::kAdjustment:
        return kAdjustmentRow;
    default:
        return kCaptionRow;
    }
}

QRect CTNTrackWidget::clipRect(const CTNClipData* view)
{
    return QRect(
        CTNTimelineWidgetManager::getInstance()->timeToRowX(view->inPoint), 0, view->viewWidth(), view->viewHeight());
}

// The map is built once, at the first call. A kind missing from it gets the video clip's colour.
QColor CTNTrackWidget::clipColor(const CTNClipData* view)
{
    static const QMap<int, QColor> colours = {
        { STNClipViewFields::kVideoClip, QColor(13, 41, 78) },
        { STNClipViewFields::kAudioClip, QColor(13, 68, 88) },
        { STNClipViewFields::kPackagedTransition, QColor(0, 0, 0, 100) },
        { STNClipViewFields::kBuiltinTransition, QColor(0, 0, 0, 100) },
        { 4, QColor(139, 102, 65) },
        { 5, QColor(139, 102, 65) },
        { STNClipViewFields::kCompoundCaption, QColor(152, 60, 82) },
        { 7, QColor(232, 160, 25) },
        { 8, QColor(102, 75, 167) },
        { STNClipViewFields::kSticker, QColor(209, 161, 0) },
        { STNClipViewFields::kTimelineEffect, QColor(65, 134, 131) },
        { STNClipViewFields::kTimelineFilter, QColor(65, 68, 134) },
        { STNClipViewFields::kAdjustment, QColor(38, 113, 160) },
    };
    return colours.value(view->kind, QColor(13, 41, 78));
}

CTNTrackWidget::CTNTrackWidget(int trackType, QWidget* parent)
    : QWidget(parent)
    , m_timelineManager(CTNTimelineWidgetManager::getInstance())
    , m_trackType(trackType)
{
    // The track list takes every mouse event.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("trackWidget"));
    const QSize badge(16, 16);
    const QSize button(20, 20);
    m_handleLeftPixmap = timelineImage(QStringLiteral("handle_arrow_left.png"), QSize(6, 15));
    m_handleRightPixmap = timelineImage(QStringLiteral("handle_arrow_right.png"), QSize(6, 15));
    m_stickerPixmap = timelineImage(QStringLiteral("clip_sticker.png"), badge);
    m_captionPixmap = timelineImage(QStringLiteral("clip_caption.png"), badge);
    m_compoundCaptionPixmap = timelineImage(QStringLiteral("clip_compoundCaption.png"), badge);
    m_effectPixmap = timelineImage(QStringLiteral("clip_effect.png"), badge);
    m_filterPixmap = timelineImage(QStringLiteral("clip_filter.png"), badge);
    // Scaled by height alone, so a wide picture keeps its full width, where the badge above is
    // fitted into a square.
    m_effectMarkPixmap
        = QPixmap(QStringLiteral(":/res/images/timeline/clip_effect.png")).scaledToHeight(16, Qt::SmoothTransformation);
    m_filterMarkPixmap
        = QPixmap(QStringLiteral(":/res/images/timeline/clip_filter.png")).scaledToHeight(16, Qt::SmoothTransformation);
    m_adjustPixmap = timelineImage(QStringLiteral("clip_adjust.png"), badge);
    m_clipMutePixmap = timelineImage(QStringLiteral("clip_mute.png"), badge);
    m_muteButtonPixmap = timelineImage(QStringLiteral("btn_mute.png"), button);
    m_unmuteButtonPixmap = timelineImage(QStringLiteral("btn_unmute.png"), button);
    m_transitionPixmap = timelineImage(QStringLiteral("clip_trans.png"), button);
    m_transitionNonePixmap = timelineImage(QStringLiteral("clip_trans_none.png"), button);
    m_checkedPixmap = loadScaled(QStringLiteral(":/res/images/common/checked_red.png"), QSize(12, 12));
    m_uncheckedPixmap = loadScaled(QStringLiteral(":/res/images/common/unchecked_red.png"), QSize(12, 12));
}

CTNTrackWidget::~CTNTrackWidget() = default;

bool CTNTrackWidget::acceptsClip(const STNClipViewFields& view) const
{
    return acceptsKind(view.kind);
}

bool CTNTrackWidget::acceptsKind(int clipKind) const
{
    // A video clip maps to kMainRow when this is the main row and to kVideoRow otherwise, so both
    // take video clips. The main row refuses the other kinds.
    const int kind = rowKindFor(clipKind, m_trackType == kMainRow);
    return kind == m_trackType || (kind == kVideoRow && m_trackType == kMainRow);
}

CTNTrackListWidget* CTNTrackWidget::getTrackListWidget() const
{
    QWidget* holder = parentWidget();
    if (holder && !m_frozen)
        holder = holder->parentWidget();
    return qobject_cast<CTNTrackListWidget*>(holder);
}

QSharedPointer<CTNClipData> CTNTrackWidget::getSharedClipDataByIndex(int index) const
{
    return index >= 0 && index < m_clips.views().size() ? m_clips.views()[index] : nullptr;
}

// Finds the pointer the list already holds. Wrapping the raw pointer in a new QSharedPointer would
// start a second count and delete the view twice.
QSharedPointer<CTNClipData> CTNTrackWidget::getSharedClipData(const CTNClipData* view) const
{
    return getSharedClipDataByIndex(indexOfClipData(view));
}

QList<QSharedPointer<CTNClipData>> CTNTrackWidget::getSharedClipDatas(const QList<CTNClipData*>& views) const
{
    // Views that are not in this row are left out, so the result can be shorter than the list
    // asked for.
    QList<QSharedPointer<CTNClipData>> held;
    for (const CTNClipData* view : views)
        if (QSharedPointer<CTNClipData> shared = getSharedClipData(view))
            held.append(shared);
    return held;
}

// Compares addresses, not contents: a copy of a view is not found and gives -1.
int CTNTrackWidget::indexOfClipData(const STNClipViewFields* view) const
{
    for (int index = 0; index < m_clips.views().size(); ++index)
        if (static_cast<const STNClipViewFields*>(m_clips.views()[index].data()) == view)
            return index;
    return -1;
}

// A clip goes behind those that start at the same time: with starts 0, 1000 and 2000, time 1000
// gives index 2.
int CTNTrackWidget::getInsertIndexForTime(std::int64_t time) const
{
    return m_clips.indexStartingAfter(time);
}

CTNClipData* CTNTrackWidget::getClipDataAtTime(std::int64_t time) const
{
    // The range takes in a span that ends exactly at the time, so covers() has to decide: with 0
    // to 1000 and 1000 to 2000, both meet time 1000 and the second is returned.
    for (const CTNRowViews::SSpan& span : m_clips.spansMeeting(time, time))
        if (covers(span, time))
            return span.view;
    return nullptr;
}

CTNClipData* CTNTrackWidget::getClipDataAtX(int x) const
{
    // A rectangle reaches one pixel into the next view's: the earlier view keeps that pixel.
    const auto after = std::upper_bound(m_clips.views().cbegin(), m_clips.views().cend(), x,
        [](int at, const QSharedPointer<CTNClipData>& view) { return at < clipRect(view.data()).left(); });
    // Only the last two views starting at or before x are tried, the earlier first. With one view
    // at 0, 100 wide, and the next at 100, x = 100 lies in both and the first is returned. The min
    // keeps the start inside the list when it has fewer than two such views.
    for (auto at = after - std::min<int>(2, int(after - m_clips.views().cbegin())); at != after; ++at) {
        const QRect rect = clipRect(at->data());
        if (rect.left() <= x && x <= rect.left() + rect.width())
            return at->data();
    }
    return nullptr;
}

CTNClipData* CTNTrackWidget::getTransitionAt(std::int64_t time, const QPoint& pos) const
{
    // The position comes in the parent's coordinates.
    const QPoint point = mapFromParent(pos);
    for (const QSharedPointer<CTNClipData>& view : m_transitionList) {
        const bool inside = covers(*view, time);
        const bool selected = m_timelineManager->isClipSelected(view.data());
        // A selected transition outside the time is passed over even when its icon is under the
        // press.
        if (!inside && selected)
            continue;
        // A selected transition keeps the press while the time lies in it.
        if (inside && selected && view->isValid)
            return view.data();
        // A transition that is not selected is hit by its icon alone, wherever the time lies.
        if (hitsTransitionIcon(point, view.data()))
            return view.data();
    }
    return nullptr;
}

CTNClipData* CTNTrackWidget::getItemAt(std::int64_t time, const QPoint& pos) const
{
    // Transitions are asked first, since the clip search would otherwise take the press for the
    // clip underneath.
    if (CTNClipData* transition = getTransitionAt(time, pos))
        return transition;
    return getClipDataAtTime(time);
}

// A transition belongs to the clip on its left. A null clip gives null, so it never matches a
// transition whose leftItem is null.
QSharedPointer<CTNClipData> CTNTrackWidget::getTransitionOf(const CTNClipData* clip) const
{
    for (const QSharedPointer<CTNClipData>& view : m_transitionList)
        if (clip && view->leftItem == clip)
            return view;
    return nullptr;
}

QSharedPointer<CTNClipData> CTNTrackWidget::getTransitionAfterIndex(int index) const
{
    return getTransitionOf(getClipDataByIndex(index));
}

int CTNTrackWidget::indexOfTransition(const CTNClipData* view) const
{
    for (int index = 0; index < m_transitionList.size(); ++index)
        if (m_transitionList[index].data() == view)
            return index;
    return -1;
}

int CTNTrackWidget::indexOfTransitionAfterIndex(int index) const
{
    return indexOfTransition(getTransitionAfterIndex(index).data());
}

CTNClip* CTNTrackWidget::getModelClipByIndex(int index) const
{
    return m_track ? m_track->getClipByIndex(index) : nullptr;
}

CTNTransition* CTNTrackWidget::getModelTransitionAfter(const STNClipViewFields* transitionView) const
{
    if (!m_track || !transitionView)
        return nullptr;
    // The left clip's place in the list serves as its index in the model track, so the two must
    // hold their clips in the same order.
    return m_track->getTransitionBySourceClipIndex(indexOfClipData(transitionView->leftItem));
}

// A view already in the row is left where it is. The caller picks an index that keeps time order;
// one out of range is clamped to the nearest end.
void CTNTrackWidget::insertClipData(int index, const QSharedPointer<CTNClipData>& view)
{
    if (!view || m_clips.views().contains(view))
        return;
    view->ownerTrack = this;
    view->inClipList = true;
    m_clips.insert(index, view);
}

void CTNTrackWidget::insertClipDataSorted(const QSharedPointer<CTNClipData>& view)
{
    if (view)
        insertClipData(getInsertIndexForTime(view->inPoint), view);
}

// The view goes only into the transition list, and inClipList records that.
void CTNTrackWidget::insertTransition(int index, const QSharedPointer<CTNClipData>& view)
{
    if (!view)
        return;
    view->ownerTrack = this;
    view->inClipList = false;
    m_transitionList.insert(std::clamp(index, 0, int(m_transitionList.size())), view);
}

// Inserts with a ripple: the later clips move right by the new clip's length. With clips 0 to 1000
// and 1000 to 3000, a clip of 500 at time 1400 falls in the first half of the second, so it takes
// 1000 to 1500 and the second moves to 1500 to 3500. At time 2500 it goes behind the second, from
// 3000.
void CTNTrackWidget::insertClipDataAtTime(std::int64_t time, const QSharedPointer<CTNClipData>& view)
{
    if (!view || m_clips.views().contains(view))
        return;
    // Read before setTimeRange() gives the view its new times.
    const std::int64_t length = view->shownLength();
    int index;
    std::int64_t start;
    if (CTNClipData* under = getClipDataAtTime(time)) {
        index = indexOfClipData(under);
        const std::int64_t half = under->shownLength() / 2;
        const bool before = time <= under->inPoint + half;
        start = before ? under->inPoint : under->outPoint;
        index += before ? 0 : 1;
    } else if (!m_clips.views().isEmpty() && m_clips.views().first()->inPoint >= time) {
        // Before the first clip the new one starts at 0, not at the time, and the gap is kept:
        // with a first clip at 800, a clip of 500 takes 0 to 500 and the first moves to 1300.
        index = 0;
        start = 0;
    } else {
        // A time in a gap between two clips also comes here, so the clip goes behind the last one
        // and does not fill the gap.
        index = m_clips.views().size();
        start = m_clips.views().isEmpty() ? 0 : m_clips.views().last()->outPoint;
    }
    // The times are set before the insertion, so the view enters the list already in time order.
    view->setTimeRange(start, start + length, true);
    insertClipData(index, view);
    shiftClips(index + 1, m_clips.views().size() - 1, length);
}

// Only the clip list changes: a transition tied to the clip stays until it is removed separately.
void CTNTrackWidget::removeClipData(const QSharedPointer<CTNClipData>& view)
{
    if (view)
        m_clips.removeOne(view);
}

QSharedPointer<CTNClipData> CTNTrackWidget::takeClipDataAt(int index)
{
    return m_clips.takeAt(index);
}

void CTNTrackWidget::sortByInPoint()
{
    m_clips.sortByInPoint();
    // The transitions are their own list and must be sorted as well.
    std::stable_sort(m_transitionList.begin(), m_transitionList.end(),
        [](const QSharedPointer<CTNClipData>& a, const QSharedPointer<CTNClipData>& b) {
            return a->inPoint < b->inPoint;
        });
}

void CTNTrackWidget::clearClipDatas()
{
    m_clips.clear();
    m_transitionList.clear();
}

bool CTNTrackWidget::canPlaceAt(std::int64_t& start, std::int64_t duration, int clipKind) const
{
    // The caller's start is changed too, even when the answer is then false.
    start = std::max<std::int64_t>(start, 0);
    if (!acceptsKind(clipKind))
        return false;
    const std::int64_t end = start + duration;
    for (const CTNRowViews::SSpan& span : m_clips.spansMeeting(start, end)) {
        // The end itself must be free here: with a clip starting at 1000, a range of 500 to 1000
        // is refused, while canMoveClipTo() accepts it because it tests end - 1.
        if (covers(span, start) || covers(span, end))
            return false;
        // Catches a clip lying wholly inside the range, which covers neither of its ends, such as
        // 1000 to 2000 within 0 to 3000.
        if (span.inPoint >= start && span.outPoint <= end)
            return false;
    }
    return true;
}

bool CTNTrackWidget::canMoveClipTo(const CTNClipData* moved, std::int64_t start, std::int64_t end) const
{
    if (!moved || !acceptsClip(*moved))
        return false;
    for (const CTNRowViews::SSpan& span : m_clips.spansMeeting(start, end)) {
        // The moved clip does not block itself, so it can shift by less than its own length.
        if (span.view == moved)
            continue;
        if (covers(span, start) || covers(span, end - 1))
            return false;
        if (span.inPoint >= start && span.outPoint <= end)
            return false;
    }
    return true;
}

// The group is tested as one block from its earliest start to its latest end, at the times its
// views hold now. With 0 to 1000 and 3000 to 4000 in the group, another clip at 1500 to 2500
// refuses it, though it lies in the gap. An empty group fits wherever its kind is accepted.
bool CTNTrackWidget::canPlaceClips(const QList<CTNClipData*>& views, int clipKind) const
{
    if (!acceptsKind(clipKind))
        return false;
    if (views.isEmpty())
        return true;
    std::int64_t spanStart = views.first()->inPoint;
    std::int64_t spanEnd = views.first()->outPoint;
    for (const CTNClipData* view : views) {
        spanStart = std::min<std::int64_t>(spanStart, view->inPoint);
        spanEnd = std::max<std::int64_t>(spanEnd, view->outPoint);
    }
    for (const CTNRowViews::SSpan& other : m_clips.spansMeeting(spanStart, spanEnd)) {
        if (views.contains(other.view))
            continue;
        // The span search also returns clips that only touch the block; the strict comparisons let
        // those pass.
        if (other.inPoint < spanEnd && spanStart < other.outPoint)
            return false;
    }
    return true;
}

void CTNTrackWidget::setClipsMuted(bool muted)
{
    for (const QSharedPointer<CTNClipData>& view : qAsConst(m_clips.views()))
        view->originalSoundOff = muted;
    update();
}

// Spacer rows are never highlighted.
void CTNTrackWidget::setHighlighted(bool on)
{
    if (m_trackType == kTopSpacerRow || m_trackType == kBottomSpacerRow)
        return;
    m_highlighted = on;
}

QList<CTNTimelineFilter*> CTNTrackWidget::timelineFilters() const
{
    QList<CTNTimelineFilter*> fxs;
    // Compares by order, so the row kinds that count depend on how the enum is numbered: a kind
    // moved into or out of this stretch changes which rows report effects.
    if (m_trackType < kCaptionRow || m_trackType > kAdjustmentRow)
        return fxs;
    for (const QSharedPointer<CTNClipData>& view : qAsConst(m_clips.views()))
        for (CTNTimelineFilter* fx : view->modelEffects())
            fxs.append(fx);
    return fxs;
}

// A caption's, compound caption's or sticker's layer is its z value.
bool CTNTrackWidget::setModelObjectsTrackIndex(int index)
{
    for (CTNTimelineFilter* fx : timelineFilters())
        fx->setTrackIndex(index);
    // Tells whether an item's z value changed; the effects set above do not count.
    bool changed = false;
    for (CTNTimelineObj* item : timelineItems()) {
        // Compared before the new value is set, or no change would ever be seen.
        changed = changed || item->getZValue() != index;
        item->setZValue(index);
    }
    return changed;
}

// The row position is saved with the project; the layer must not overwrite it.
void CTNTrackWidget::applyTrackIndexToModelObjects()
{
    for (CTNTimelineFilter* fx : timelineFilters())
        fx->setUiIndex(m_trackIndex);
    for (CTNTimelineObj* item : timelineItems())
        TNEditorSteps::setItemRowPosition(*item, m_trackIndex);
}

// Only caption and sticker rows have such items, and views without one are skipped.
QList<CTNTimelineObj*> CTNTrackWidget::timelineItems() const
{
    QList<CTNTimelineObj*> items;
    if (m_trackType != kCaptionRow && m_trackType != kStickerRow)
        return items;
    for (const QSharedPointer<CTNClipData>& view : qAsConst(m_clips.views()))
        if (CTNTimelineObj* item = view->getTimelineItem())
            items.append(item);
    return items;
}


void CTNTrackWidget::moveEvent(QMoveEvent* event)
{
    // The base class handles the event first, so listeners are told once the move is done.
    QWidget::moveEvent(event);
    if (isMainRow())
        emit mainTrackPosChanged();
}

void CTNTrackWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMainRow())
        emit mainTrackSizeChanged(width());
}

void CTNTrackWidget::on_mainTrackSizeChanged(int width)
{
    // Only the frozen copy follows the main row's width, at a fixed height of 70 pixels; other
    // rows ignore the call.
    if (m_frozen)
        resize(width, 70);
}
