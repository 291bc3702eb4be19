/*
 * Keeps the timeline's rows as one list between two spacers and answers the edit commands'
 * questions about them. The main row's frozen copy is held outside that list, so lookups map it to
 * the main row and clearRows() deletes it separately. Adding or removing a row of media clips also
 * adds or removes its track in the timeline, while other rows have no track behind them.
 */
#include "CTNTrackListWidget.h"

#include "CTNAudioTrack.h"
#include "CTNClipData.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"

#include <algorithm>

namespace {

// Video tracks 0 and 1 are the background and the main track: a new overlay track goes above them.
constexpr int kFirstOverlayTrack = 2;

bool isMediaRow(int kind)
{
    return kind == CTNTrackWidget::kMainRow || kind == CTNTrackWidget::kVideoRow;
}

} // namespace

CTNTrackListWidget::CTNTrackListWidget()
    : m_manager(CTNTimelineWidgetManager::getInstance())
{
}

CTNTrackListWidget::~CTNTrackListWidget()
{
    clearRows();
}

void CTNTrackListWidget::setFrozenShown(bool shown)
{
    if (m_frozen)
        m_frozen->setPinnedShown(shown);
}

CTNTrackWidget* CTNTrackListWidget::trackWidgetAt(int row) const
{
    // The spacers are never handed out: of five rows, only 1 to 3 give a widget.
    return row >= 1 && row + 1 < m_rows.size() ? m_rows[row] : nullptr;
}

CTNTrackWidget* CTNTrackListWidget::mainTrackWidget() const
{
    for (CTNTrackWidget* row : m_rows)
        if (row->getTrackType() == CTNTrackWidget::kMainRow)
            return row;
    return nullptr;
}

CTNTrackWidget* CTNTrackListWidget::otherMainTrackWidget(CTNTrackWidget* row) const
{
    if (!row || row->getTrackType() != CTNTrackWidget::kMainRow)
        return nullptr;
    // Null when the main row has no frozen copy.
    return row == m_frozen ? mainTrackWidget() : m_frozen;
}

int CTNTrackListWidget::rowOfTrackWidget(CTNTrackWidget* row) const
{
    // The null test matters when there is no frozen copy: a null row would equal the null m_frozen
    // and be given the main row's index instead of -1.
    return m_rows.indexOf(row == m_frozen && row ? mainTrackWidget() : row);
}

int CTNTrackListWidget::rowKind(CTNTrackWidget* row) const
{
    return row ? row->getTrackType() : -1;
}

bool CTNTrackListWidget::isRowShown(CTNTrackWidget* row) const
{
    // The frozen copy covers the main row while it is shown.
    if (row && row == mainTrackWidget() && m_frozen)
        return !m_frozen->isPinnedShown();
    return row && row->isPinnedShown();
}

CTNTrack* CTNTrackListWidget::modelTrack(CTNTrackWidget* row) const
{
    return row ? row->getTrack() : nullptr;
}

int CTNTrackListWidget::trackLevel(CTNTrackWidget* row) const
{
    const auto topmostVideo = std::find_if(
        m_rows.cbegin(), m_rows.cend(), [](CTNTrackWidget* widget) { return isMediaRow(widget->getTrackType()); });
    // Levels count upwards from the row just above the topmost media row. With rows spacer,
    // effect, effect, video, main, the topmost media row is 3, so row 2 has level 0, row 1 has
    // level 1 and the video row has -1.
    return int(topmostVideo - m_rows.cbegin()) - 1 - rowOfTrackWidget(row);
}

int CTNTrackListWidget::videoTrackCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(),
        [](CTNTrackWidget* row) { return row->getTrackType() == CTNTrackWidget::kVideoRow; }));
}

int CTNTrackListWidget::audioTrackCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(),
        [](CTNTrackWidget* row) { return row->getTrackType() == CTNTrackWidget::kAudioRow; }));
}

CTNTrackWidget* CTNTrackListWidget::insertTrackRow(int row, const TNClipViewPtr& view, int trackIndex)
{
    // A new row goes between the two spacers, so both must exist.
    if (!view || m_rows.size() < 2)
        return nullptr;
    // Passing false makes a video clip ask for an overlay row, so no second main row is made here.
    const int kind = CTNTrackWidget::rowKindFor(view->kind, false);
    CTNTrack* track = nullptr;
    if (kind == CTNTrackWidget::kVideoRow || kind == CTNTrackWidget::kAudioRow) {
        if (!m_timeline)
            return nullptr;
        const bool video = kind == CTNTrackWidget::kVideoRow;
        // A negative index appends; an index of 0 or 1 is raised to 2, which keeps the background
        // and main tracks in place.
        if (video)
            track = trackIndex < 0 ? static_cast<CTNTrack*>(m_timeline->appendVideoTrack())
                                   : m_timeline->insertVideoTrack(std::max(trackIndex, kFirstOverlayTrack));
        else
            track = trackIndex < 0 ? static_cast<CTNTrack*>(m_timeline->appendAudioTrack())
                                   : m_timeline->insertAudioTrack(trackIndex);
        if (!track)
            return nullptr;
    } else if (kind == -1) {
        // Transitions map to -1, as they have no row of their own.
        return nullptr;
    }
    auto* widget = new CTNTrackWidget(kind);
    widget->setTrack(track);
    m_rows.insert(std::clamp(row, 1, int(m_rows.size()) - 1), widget);
    widget->insertClipData(0, clipDataOf(view));
    return widget;
}

void CTNTrackListWidget::removeEmptyTracks()
{
    // From the bottom up, so that removing a row shifts only rows already looked at. The spacers
    // are left out.
    for (int row = m_rows.size() - 2; row >= 1; --row) {
        CTNTrackWidget* widget = m_rows[row];
        // The main row stays even when it is empty.
        if (widget->getTrackType() == CTNTrackWidget::kMainRow || widget->getClipCount() > 0)
            continue;
        if (CTNTrack* track = widget->getTrack(); track && m_timeline) {
            if (widget->getTrackType() == CTNTrackWidget::kAudioRow)
                m_timeline->removeAudioTrack(track->getTrackIndex());
            else
                m_timeline->removeVideoTrack(track->getTrackIndex());
        }
        m_rows.removeAt(row);
        delete widget;
    }
}

void CTNTrackListWidget::setCurrentTrackWidget(CTNTrackWidget* row)
{
    m_currentRow = row;
}

// The selection is cleared while the views still exist. The rows are made without a parent, so
// they must be deleted here.
void CTNTrackListWidget::clearRows()
{
    m_manager->clearSelection();
    qDeleteAll(m_rows);
    m_rows.clear();
    delete m_frozen;
    m_frozen = nullptr;
}

CTNTrackWidget* CTNTrackListWidget::makeTrackRow(int kind, CTNTrack* track)
{
    auto* widget = new CTNTrackWidget(kind);
    widget->setTrack(track);
    widget->loadClips();
    return widget;
}
