/*
 * Converts x positions into times on whole frames, and keeps the selection, the footage ids and
 * the time windows that the editor's widgets share. Both x conversions go through snappedTime()
 * and differ just in their origin; updateVisibleRange() builds its windows on them, so zoom and
 * origins must be set before it runs. The selection list holds guarded pointers that turn null
 * when a view dies, so code that walks it must expect nulls.
 */
#include "CTNTimelineWidgetManager.h"

#include "CTNClipData.h"
#include "CTNTrackWidget.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>

std::unique_ptr<CTNTimelineWidgetManager> CTNTimelineWidgetManager::s_instance;

CTNTimelineWidgetManager* CTNTimelineWidgetManager::getInstance()
{
    if (!s_instance) {
        s_instance.reset(new CTNTimelineWidgetManager);
        // The bridge tags a template's footage with the ids the editor hands out.
        installFootageIdSource(s_instance.get());
    }
    return s_instance.get();
}

void CTNTimelineWidgetManager::createInstance()
{
    getInstance();
}

void CTNTimelineWidgetManager::destroyInstance()
{
    // The id source is withdrawn while the object still exists, so that the bridge is not left
    // with a pointer to a destroyed one. A later getInstance() starts again from the default
    // state.
    if (s_instance)
        installFootageIdSource(nullptr);
    s_instance.reset();
}

CTNTimelineWidgetManager::~CTNTimelineWidgetManager() = default;

qint64 CTNTimelineWidgetManager::snappedTime(int x, int origin) const
{
    // Rounds to the nearest frame, then cuts its start to whole milliseconds: with origin 100 and
    // scale 0.1, x 107 is 70 ms or 2.1 frames, hence frame 2 at 66 ms. An x left of the origin
    // gives a negative time.
    const int frame = qRound((x - origin) / m_scale / kFrameMs);
    return static_cast<qint64>(std::trunc(frame * kFrameMs));
}

qint64 CTNTimelineWidgetManager::frameStart(qint64 frame)
{
    return static_cast<qint64>(std::trunc(double(frame) * kFrameMs));
}

qint64 CTNTimelineWidgetManager::frameAt(qint64 ms)
{
    // 66 ms is 1.98 frames, so the floor gives frame 1, although frame 2 starts at 66 (66.67
    // truncated); the check below moves on to it.
    qint64 frame = static_cast<qint64>(std::floor(double(ms) / kFrameMs));
    // Starts are truncated, so the next one may already lie at the time.
    if (frameStart(frame + 1) <= ms)
        ++frame;
    return frame;
}

qint64 CTNTimelineWidgetManager::xToTime(int x) const
{
    return snappedTime(x, m_origin);
}

qint64 CTNTimelineWidgetManager::rowXToTime(int x) const
{
    return snappedTime(x, m_rowOrigin);
}

int CTNTimelineWidgetManager::getDesktopWidth()
{
    return QApplication::desktop()->width();
}

qint64 CTNTimelineWidgetManager::getThumbnailInterval() const
{
    static const QMap<int, qint64> intervals = {
        { 0, 1188000000 },
        { 5, 16500 },
        { 10, 16500 },
        { 15, 16500 },
        { 30, 123750 },
        { 60, 247500 },
        { 150, 495000 },
        { 300, 990000 },
        { 600, 1980000 },
        { 900, 3960000 },
        { 1800, 7920000 },
        { 3600, 14850000 },
        { 9000, 29700000 },
        { 18000, 59400000 },
        { 36000, 118800000 },
        { 54000, 148500000 },
        { 108000, 297000000 },
        { 216000, 594000000 },
    };
    // A step outside the table gets 8250; the initial step of 900 gets 3960000, which is 3.96 s.
    return intervals.value(m_rulerStep, 8250);
}

void CTNTimelineWidgetManager::setAllTracksEmpty(bool isEmpty)
{
    m_allTracksEmpty = isEmpty;
    emit timelineAllTrackIsEmpty(isEmpty);
}

QList<CTNClipData*> CTNTimelineWidgetManager::selection() const
{
    QList<CTNClipData*> views;
    for (const QPointer<CTNClipData>& view : m_selectedClips)
        if (view)
            views.append(view.data());
    return views;
}

// A null view has to be turned away first: it would equal the guarded pointer of a view that died
// while selected.
bool CTNTimelineWidgetManager::isClipSelected(const CTNClipData* view) const
{
    // Asked for every view of a row as it is painted or selected: no list is made.
    return view
        && std::any_of(m_selectedClips.cbegin(), m_selectedClips.cend(),
            [view](const QPointer<CTNClipData>& selected) { return selected.data() == view; });
}

void CTNTimelineWidgetManager::addSelectedClipData(CTNClipData* view)
{
    if (!view)
        return;
    view->selected = true;
    // A view already listed keeps its place and is not added twice, so one removeOne() is enough
    // to take it out.
    if (!isClipSelected(view))
        m_selectedClips.append(view);
}

void CTNTimelineWidgetManager::removeSelectedClipData(CTNClipData* view)
{
    if (!view)
        return;
    view->selected = false;
    m_selectedClips.removeOne(view);
}

void CTNTimelineWidgetManager::clearSelection()
{
    for (const QPointer<CTNClipData>& view : qAsConst(m_selectedClips)) {
        if (!view)
            continue;
        view->selected = false;
        // The frame hid the transitions at both ends of the clip, which reach further out than
        // the frame does: the whole row shows them again.
        if (view->ownerTrack)
            view->ownerTrack->update();
    }
    m_selectedClips.clear();
}

bool CTNTimelineWidgetManager::hasMultipleSelection() const
{
    // Counts living views, since the raw list may still hold nulls. The Ctrl flag alone makes this
    // true, even with nothing selected.
    return selection().size() > 1 || m_ctrlPressed;
}

CTNClipData* CTNTimelineWidgetManager::getSelectedClipData(const CTNTrackWidget* row) const
{
    // Walked in place: the panels ask at every needle step in playback.
    CTNClipData* first = nullptr;
    for (const QPointer<CTNClipData>& view : m_selectedClips) {
        if (!view)
            continue;
        if (view->ownerTrack == row)
            return view.data();
        if (!first)
            first = view.data();
    }
    return first;
}

QString CTNTimelineWidgetManager::newFootageId(const QString& key)
{
    if (key.isEmpty())
        return QString();
    QStringList& ids = m_footageIds[key];
    // Takes the lowest free number: with footage0 and footage2 in use the result is footage1. A
    // list of n ids cannot cover the first n + 1 numbers, so the loop may stop at its size.
    int n = 0;
    while (n < ids.size() && ids.contains(QStringLiteral("footage%1").arg(n)))
        ++n;
    const QString id = QStringLiteral("footage%1").arg(n);
    ids.append(id);
    return id;
}

void CTNTimelineWidgetManager::addFootageId(const QString& key, const QString& id)
{
    if (key.isEmpty())
        return;
    QStringList& ids = m_footageIds[key];
    if (!ids.contains(id))
        ids.append(id);
}

void CTNTimelineWidgetManager::removeFootageId(const QString& key, const QString& id)
{
    // Asked first because operator[] would add an empty list for an unknown key. A removed id can
    // be handed out again by newFootageId().
    if (key.isEmpty() || !m_footageIds.contains(key))
        return;
    m_footageIds[key].removeOne(id);
}

void CTNTimelineWidgetManager::copyFootageIds(const QString& fromKey, const QString& toKey)
{
    m_footageIds[toKey] = m_footageIds.value(fromKey);
}

void CTNTimelineWidgetManager::clearFootageIds()
{
    m_footageIds.clear();
}

void CTNTimelineWidgetManager::updateVisibleRange(QWidget* rowWidget, bool fromStart)
{
    if (!rowWidget)
        return;
    const int width = getDesktopWidth();
    const auto rowX = [rowWidget](int x) { return rowWidget->mapFromParent(QPoint(x, 0)).x(); };
    if (fromStart) {
        m_preloadStart = m_visibleStart = 0;
        m_preloadEnd = m_visibleEnd = rowXToTime(rowX(width));
        return;
    }
    // The preload window reaches three desktop widths past either side of the visible one. With
    // the row at x 0 in its parent, origin 100, scale 0.1 and width 1920, the visible end is (1920
    // - 100) / 0.1 = 18200 ms and the preload end (7680 - 100) / 0.1 = 75800 ms; both starts come
    // out negative and are held at 0.
    m_preloadStart = qMax<qint64>(0, xToTime(rowX(-3 * width)));
    m_preloadEnd = xToTime(rowX(4 * width));
    m_visibleStart = qMax<qint64>(0, xToTime(rowX(0)));
    m_visibleEnd = xToTime(rowX(width));
}

// A kind that is not listed yields an empty list, not an error.
QStringList CTNTimelineWidgetManager::getKeyframeParamNames(int clipKind)
{
    switch (clipKind) {
    case STNClipViewFields::kVideoClip:
        return { "Trans X", "Trans Y", "Scale X", "Scale Y", "Rotation", "Opacity", "Right Gain", "Left Gain",
            "Region Info", "Feather Width", "Filter Intensity" };
    case STNClipViewFields::kAudioClip:
        return { "Right Gain", "Left Gain" };
    case 4:
    case 5:
    case 7:
    case 8:
        return { "Track Opacity", "Caption RotZ", "Caption ScaleX", "Caption ScaleY", "Caption TransX",
            "Caption TransY" };
    case STNClipViewFields::kCompoundCaption:
        return { "Caption RotZ", "Caption ScaleX", "Caption ScaleY", "Caption TransX", "Caption TransY" };
    case STNClipViewFields::kSticker:
        return { "Sticker RotZ", "Sticker Scale", "Sticker TransX", "Sticker TransY" };
    case STNClipViewFields::kTimelineEffect:
    case STNClipViewFields::kTimelineFilter:
        return { "Filter Intensity" };
    default:
        return {};
    }
}
