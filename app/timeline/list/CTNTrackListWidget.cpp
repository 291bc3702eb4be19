/*
 * Keeps the timeline's rows as list items paired with row widgets, between a top and a bottom
 * spacer that frame the rest. Rows come in through insertRow and leave through removeEmptyRows;
 * their callers then renumber, so that row numbers and layers in the model follow the list order.
 * Lookups go through a cached vector of row widgets, which is marked stale when the item model
 * changes or a row gets its widget. The main row exists twice, in the list and as a pinned copy
 * outside it, so changes to its track or views must reach both.
 */
#include "CTNTrackListWidget.h"

#include "CTNRubberBand.h"
#include "CTNRubberWidget.h"
#include "CTNTrackListWidgetItem.h"

#include "CTNAudioTrack.h"
#include "CTNClipData.h"
#include "CTNCmdAddClip.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Video tracks 0 and 1 are the background and the main track: a new overlay track goes above them.
constexpr int kFirstOverlayTrack = 2;
constexpr int kRowSpacing = 2;
// What the spacers and the list's frame take beside the rows, and the least a spacer keeps.
constexpr int kSpacerBase = 78;
constexpr int kMinSpacerHeight = 40;
const QColor kInsertLineColor(0x43, 0x88, 0xff);

// The rows paint their own background and highlight; the view's hover and selection panels
// would show through the spacers and around the rows.
class RowItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override { }
};

// The row kinds that end the layered area: renumberLayers and trackLevel both count from the
// topmost such row. The main row is one of them and stays in the list, so a search for one always
// succeeds there.
bool isMediaRow(int kind)
{
    return kind == CTNTrackWidget::kMainRow || kind == CTNTrackWidget::kVideoRow;
}

} // namespace

CTNTrackListWidget::CTNTrackListWidget(QWidget* parent)
    : QListWidget(parent)
    , m_manager(CTNTimelineWidgetManager::getInstance())
    , m_mainTrackItem(new CTNTrackListWidgetItem(CTNTrackWidget::kMainRow))
    , m_topSpacerItem(new CTNTrackListWidgetItem(CTNTrackWidget::kTopSpacerRow))
    , m_bottomSpacerItem(new CTNTrackListWidgetItem(CTNTrackWidget::kBottomSpacerRow))
{
    // Connected before the first item goes in, so that each structural change marks the cached row
    // vector stale. A cache that missed a removal would hand out deleted row widgets.
    QAbstractItemModel* rows = model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &CTNTrackListWidget::rowsChanged);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &CTNTrackListWidget::rowsChanged);
    connect(rows, &QAbstractItemModel::rowsMoved, this, &CTNTrackListWidget::rowsChanged);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &CTNTrackListWidget::rowsChanged);
    connect(rows, &QAbstractItemModel::modelReset, this, &CTNTrackListWidget::rowsChanged);
    // This order is what the rest relies on: row 0 and row count() - 1 are the spacers, and loops
    // over the real rows run from 1 to count() - 2.
    addItem(m_topSpacerItem);
    addItem(m_mainTrackItem);
    addItem(m_bottomSpacerItem);
    m_topSpacerWidget = new CTNTrackWidget(CTNTrackWidget::kTopSpacerRow);
    m_mainTrackWidget = new CTNTrackWidget(CTNTrackWidget::kMainRow);
    // The list itself is the parent, not the viewport, and no item belongs to this widget. It
    // therefore does not scroll with the rows, and loops over the rows never meet it.
    m_frozenMainTrackWidget = new CTNTrackWidget(CTNTrackWidget::kMainRow, this);
    m_frozenMainTrackWidget->setFrozen(true);
    m_frozenMainTrackWidget->hide();
    m_frozenMainTrackWidget->setObjectName(QStringLiteral("main_track_frozen"));
    // Parked below the list's lower edge while it is not pinned.
    m_frozenMainTrackWidget->move(0, height() + 10);
    m_frozenMainTrackWidget->setPinnedShown(false);
    m_bottomSpacerWidget = new CTNTrackWidget(CTNTrackWidget::kBottomSpacerRow);
    setRowWidget(m_topSpacerItem, m_topSpacerWidget);
    setRowWidget(m_mainTrackItem, m_mainTrackWidget);
    setRowWidget(m_bottomSpacerItem, m_bottomSpacerWidget);
    connect(m_mainTrackWidget, &CTNTrackWidget::mainTrackSizeChanged, m_frozenMainTrackWidget,
        &CTNTrackWidget::on_mainTrackSizeChanged);
    // After the copy took the new width: it is kept inside the viewport.
    connect(m_mainTrackWidget, &CTNTrackWidget::mainTrackSizeChanged, this, &CTNTrackListWidget::onMainTrackPosChanged);
    connect(m_mainTrackWidget, &CTNTrackWidget::mainTrackPosChanged, this, &CTNTrackListWidget::onMainTrackPosChanged);
    // The range changes as well when rows come, go or change height, without the scroll value
    // having to move, so both signals lead to the same update.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CTNTrackListWidget::onVerScrollBarChanged);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &CTNTrackListWidget::onVerScrollBarChanged);

    // A view does not take ownership of its delegate, so the list is given as its parent to have
    // it deleted along with the list.
    setItemDelegate(new RowItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setSpacing(kRowSpacing);
    viewport()->setObjectName(QStringLiteral("trackListWidget"));
    verticalScrollBar()->setMinimumHeight(10);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_dragPreviewWidget = new CTNRubberWidget(this);
    m_dragPreviewWidget->hide();
    m_rubberBand = new CTNRubberBand(this);
    m_rubberBand->hide();
    // Events sent to the pinned copy pass through the list's eventFilter first, as the copy is a
    // widget of its own beside the rows.
    m_frozenMainTrackWidget->installEventFilter(this);
}

CTNTrackListWidget::~CTNTrackListWidget()
{
    // QListWidget empties its model after this part of the list is gone.
    disconnect(model(), nullptr, this, nullptr);
    m_manager->clearSelection();
}

void CTNTrackListWidget::setFrozenShown(bool shown)
{
    m_frozenMainTrackWidget->setPinnedShown(shown);
}

CTNTrackWidget* CTNTrackListWidget::rowWidget(int row) const
{
    const QVector<CTNTrackWidget*>& rows = rowsInOrder();
    return row >= 0 && row < rows.size() ? rows[row] : nullptr;
}

// Filled on demand, so several changes in a row cost one rebuild. The reference points at the
// member itself: a later call after a change refills the same vector, so it should not be held
// across inserts or removals.
const QVector<CTNTrackWidget*>& CTNTrackListWidget::rowsInOrder() const
{
    if (!m_rowsInOrderStale)
        return m_rowsInOrder;
    m_rowsInOrder.clear();
    for (int row = 0; row < count(); ++row)
        m_rowsInOrder.append(static_cast<CTNTrackListWidgetItem*>(item(row))->trackWidget());
    m_rowsInOrderStale = false;
    return m_rowsInOrder;
}

QList<CTNTrackWidget*> CTNTrackListWidget::rowWidgets() const
{
    QList<CTNTrackWidget*> rows;
    for (int row = 0; row < count(); ++row)
        rows.append(rowWidget(row));
    return rows;
}

// Answers null for the spacers too, unlike rowWidget. With five rows in the list, just 1 to 3 give
// a widget.
CTNTrackWidget* CTNTrackListWidget::trackWidgetAt(int row) const
{
    return row >= 1 && row + 1 < count() ? rowWidget(row) : nullptr;
}

CTNTrackWidget* CTNTrackListWidget::mainTrackWidget() const
{
    return m_mainTrackWidget;
}

// Both main widgets are made with kMainRow, so the kind test lets either one in and the comparison
// then picks its twin.
CTNTrackWidget* CTNTrackListWidget::otherMainTrackWidget(CTNTrackWidget* row) const
{
    if (!row || row->getTrackType() != CTNTrackWidget::kMainRow)
        return nullptr;
    return row == m_frozenMainTrackWidget ? m_mainTrackWidget : m_frozenMainTrackWidget;
}

// The pinned copy has no item and the walk would end at -1 for it, so it is answered first with
// the main row's number. A widget that is not in the list, or null, gives -1.
int CTNTrackListWidget::rowOfTrackWidget(CTNTrackWidget* row) const
{
    if (row == m_frozenMainTrackWidget)
        return QListWidget::row(m_mainTrackItem);
    for (int index = 0; index < count(); ++index)
        if (rowWidget(index) == row)
            return index;
    return -1;
}

int CTNTrackListWidget::rowKind(CTNTrackWidget* row) const
{
    return row ? row->getTrackType() : -1;
}

bool CTNTrackListWidget::isRowShown(CTNTrackWidget* row) const
{
    // The frozen copy covers the main row while it is shown.
    if (row && row == m_mainTrackWidget)
        return !m_frozenMainTrackWidget->isPinnedShown();
    return row && row->isPinnedShown();
}

CTNTrack* CTNTrackListWidget::modelTrack(CTNTrackWidget* row) const
{
    return row ? row->getTrack() : nullptr;
}

// Counts upwards from the topmost media row. With the spacer at 0, captions at 1, stickers at 2
// and the main row at 3, stickers get 3 - 1 - 2 = 0 and captions 1. The topmost media row itself
// gets -1 and rows below it less. For rows above the media rows this matches the numbers
// renumberLayers hands out.
int CTNTrackListWidget::trackLevel(CTNTrackWidget* row) const
{
    const QList<CTNTrackWidget*> rows = rowWidgets();
    const auto topmostVideo = std::find_if(
        rows.cbegin(), rows.cend(), [](CTNTrackWidget* widget) { return isMediaRow(widget->getTrackType()); });
    return int(topmostVideo - rows.cbegin()) - 1 - rowOfTrackWidget(row);
}

// The main row has a kind of its own and is not counted, so a timeline with nothing but the main
// row answers 0.
int CTNTrackListWidget::videoTrackCount() const
{
    const QList<CTNTrackWidget*> rows = rowWidgets();
    return int(std::count_if(rows.cbegin(), rows.cend(),
        [](CTNTrackWidget* row) { return row->getTrackType() == CTNTrackWidget::kVideoRow; }));
}

int CTNTrackListWidget::audioTrackCount() const
{
    const QList<CTNTrackWidget*> rows = rowWidgets();
    return int(std::count_if(rows.cbegin(), rows.cend(),
        [](CTNTrackWidget* row) { return row->getTrackType() == CTNTrackWidget::kAudioRow; }));
}

CTNTrackWidget* CTNTrackListWidget::insertTrackRow(int row, const TNClipViewPtr& view, int trackIndex)
{
    return insertTrackForClip(row, clipDataOf(view), trackIndex);
}

// Only the row numbers are brought up to date. A caller that adds a row above the media rows has
// to call renumberLayers as well, as CTNSpeechCaptionRows::renumberRows does.
CTNTrackWidget* CTNTrackListWidget::insertTrackRow(int row, int kind)
{
    CTNTrackWidget* widget = insertRow(row, kind, nullptr);
    renumberRows();
    return widget;
}

CTNTrackWidget* CTNTrackListWidget::insertTrackForClip(int row, const QSharedPointer<CTNClipData>& clip, int trackIndex)
{
    return insertTrackForClips(row, { clip }, trackIndex);
}

CTNTrackWidget* CTNTrackListWidget::insertTrackForClips(
    int row, QList<QSharedPointer<CTNClipData>> clips, int trackIndex)
{
    // The list was passed by value, so dropping null entries leaves the caller's list alone. It
    // must happen before first() is read for the kind.
    clips.removeAll(nullptr);
    if (clips.isEmpty())
        return nullptr;
    // The first view decides for all of them; a kind that maps to no row falls back to a video
    // row.
    int kind = CTNTrackWidget::rowKindFor(clips.first()->kind, false);
    if (kind < 0)
        kind = CTNTrackWidget::kVideoRow;
    CTNTrack* track = nullptr;
    // A track the timeline cannot make leaves the row without one: the row still shows the views.
    if (m_timeline && kind == CTNTrackWidget::kVideoRow)
        track = trackIndex < 0 ? static_cast<CTNTrack*>(m_timeline->appendVideoTrack())
                               : m_timeline->insertVideoTrack(std::max(trackIndex, kFirstOverlayTrack));
    else if (m_timeline && kind == CTNTrackWidget::kAudioRow)
        track = trackIndex < 0 ? static_cast<CTNTrack*>(m_timeline->appendAudioTrack())
                               : m_timeline->insertAudioTrack(trackIndex);
    CTNTrackWidget* widget = insertRow(row, kind, track);
    // The views take positions 0, 1, 2 and so on in the order given. Nothing sorts them by time
    // here, so the caller supplies them in order.
    for (int index = 0; index < clips.size(); ++index)
        widget->insertClipData(index, clips[index]);
    renumberRows();
    // Layers count up from the first video row: an audio row put above it moves them as well.
    renumberLayers();
    return widget;
}

// Any row number is accepted: in a list of three rows the clamp allows 1 and 2, so 0 becomes 1 and
// 99 becomes 2, just before the bottom spacer. The item has to be in the list before setRowWidget,
// because a view attaches widgets only to items it holds.
CTNTrackWidget* CTNTrackListWidget::insertRow(int row, int kind, CTNTrack* track)
{
    auto* item = new CTNTrackListWidgetItem(kind);
    auto* widget = new CTNTrackWidget(kind);
    widget->setTrack(track);
    // Between the spacers, which stay first and last.
    insertItem(std::clamp(row, 1, count() - 1), item);
    setRowWidget(item, widget);
    return widget;
}

// The widget is stored twice: the view shows it in the row, and the item hands it to rowsInOrder.
// The cache is marked stale again because a rebuild between inserting the item and this call would
// have stored the item without its widget.
void CTNTrackListWidget::setRowWidget(CTNTrackListWidgetItem* item, CTNTrackWidget* widget)
{
    setItemWidget(item, widget);
    item->setTrackWidget(widget);
    rowsChanged();
}

void CTNTrackListWidget::removeEmptyTracks(bool removeModelTracks)
{
    removeEmptyRows(removeModelTracks, nullptr);
}

// Positions and track indexes are noted for the full list before anything is removed, so that
// restoreEmptyRows can put them back. The test must match the one in removeEmptyRows, or rows
// would go without a record. A row without a model track is recorded with index -1.
QList<ITNTimelineEditor::SEmptyRow> CTNTrackListWidget::takeEmptyRows()
{
    QList<SEmptyRow> taken;
    for (int row = 1; row < count() - 1; ++row) {
        const CTNTrackWidget* widget = rowWidget(row);
        if (widget->getTrackType() != CTNTrackWidget::kMainRow && widget->getClipCount() == 0)
            taken.append(
                { row, widget->getTrackType(), widget->getTrack() ? widget->getTrack()->getTrackIndex() : -1 });
    }
    removeEmptyTracks(true);
    return taken;
}

void CTNTrackListWidget::restoreEmptyRows(const QList<SEmptyRow>& rows)
{
    if (rows.isEmpty())
        return;
    // The tracks first, each kind's in the order of their indexes, so that each lands at its own;
    // then the rows in their order, which was the list's.
    QList<int> byTrack;
    for (int at = 0; at < rows.size(); ++at)
        byTrack.append(at);
    // Video and audio entries are sorted together, which does no harm as each kind keeps its own
    // ascending order. Entries with -1 come first and are skipped below.
    std::stable_sort(
        byTrack.begin(), byTrack.end(), [&rows](int a, int b) { return rows[a].trackIndex < rows[b].trackIndex; });
    QVector<CTNTrack*> tracks(rows.size(), nullptr);
    for (const int at : qAsConst(byTrack)) {
        const SEmptyRow& empty = rows[at];
        if (!m_timeline || empty.trackIndex < 0)
            continue;
        if (empty.kind == CTNTrackWidget::kVideoRow)
            tracks[at] = m_timeline->insertVideoTrack(empty.trackIndex);
        else if (empty.kind == CTNTrackWidget::kAudioRow)
            tracks[at] = m_timeline->insertAudioTrack(empty.trackIndex);
    }
    // Ascending order makes the recorded positions right again. If rows 1 and 3 were taken,
    // inserting at 1 first moves the former row 2 back to 2, and then 3 is the correct place for
    // the second one.
    for (int at = 0; at < rows.size(); ++at)
        insertRow(rows[at].row, rows[at].kind, tracks[at]);
    updateSpacerRows();
    renumberRows();
    renumberLayers();
}

void CTNTrackListWidget::removeEmptyRows(bool removeModelTracks, const QSet<CTNTrackWidget*>* among)
{
    const int rowsBefore = count();
    // The row number advances only past rows that stay: after a removal the next row has moved
    // into the same number. count() is read anew on each pass for the same reason.
    for (int row = 1; row < count() - 1;) {
        CTNTrackWidget* widget = rowWidget(row);
        if (widget->getTrackType() == CTNTrackWidget::kMainRow || widget->getClipCount() > 0
            || (among && !among->contains(widget))) {
            ++row;
            continue;
        }
        if (CTNTrack* track = widget->getTrack(); track && m_timeline && removeModelTracks) {
            // insertTrackForClips and restoreEmptyRows give model tracks just to video and audio
            // rows, so a track on a row that is not audio is removed as a video track.
            if (widget->getTrackType() == CTNTrackWidget::kAudioRow)
                m_timeline->removeAudioTrack(track->getTrackIndex());
            else
                m_timeline->removeVideoTrack(track->getTrackIndex());
        }
        // takeItem passes ownership of the item to the caller, and the view no longer shows the
        // row when its widget is deleted.
        delete takeItem(row);
        delete widget;
    }
    updateSpacerRows();
    if (count() != rowsBefore) {
        renumberRows();
        renumberLayers();
    }
}

// Clearing the views first is what makes the other rows count as empty, so removeEmptyTracks then
// takes them all. The pinned copy is outside the loop and is cleared separately.
void CTNTrackListWidget::resetTracks(bool removeModelTracks)
{
    m_manager->clearSelection();
    for (int row = 1; row < count() - 1; ++row)
        rowWidget(row)->clearClipDatas();
    m_frozenMainTrackWidget->clearClipDatas();
    // Released first: the renumbering of the rows left must not write into the track.
    setMainTrack(nullptr);
    removeEmptyTracks(removeModelTracks);
    m_manager->setAllTracksEmpty(true);
}

void CTNTrackListWidget::setMainTrack(CTNTrack* track)
{
    m_mainTrackWidget->setTrack(track);
    m_frozenMainTrackWidget->setTrack(track);
}

void CTNTrackListWidget::updateSpacerRows()
{
    // The free height is split between both spacers on top of their minimum. In a list 500 high
    // with three rows and a main row hint of 60, the rows take 6 + 78 + 60 = 144, so each spacer
    // gets 356 / 2 + 40 = 218. Once the rows fill the list, both stay at 40.
    int rowsHeight = 2 * count() + kSpacerBase;
    for (int row = 1; row < count() - 1; ++row)
        rowsHeight += item(row)->sizeHint().height();
    const int spacerHeight
        = rowsHeight < height() ? int((height() - rowsHeight) * 0.5 + kMinSpacerHeight) : kMinSpacerHeight;
    const QSize size(viewport()->width() - 4, spacerHeight);
    m_topSpacerItem->setSizeHint(size);
    m_bottomSpacerItem->setSizeHint(size);
}

// Asking for the line with no row, or with one outside the list, hides it. The pinned copy
// resolves to the main row, so the line is then placed at that row's position in the list.
void CTNTrackListWidget::setInsertLine(bool visible, int side, CTNTrackWidget* row)
{
    const bool wasVisible = m_insertLineVisible;
    const QLine was = m_insertLine;
    m_insertLineVisible = visible;
    if (visible) {
        const int index = row ? rowOfTrackWidget(row) : -1;
        if (index < 0) {
            m_insertLineVisible = false;
        } else {
            const QRect rect = visualItemRect(item(index));
            m_insertLine = side == 1 ? QLine(0, rect.bottom() + 2, rect.right(), rect.bottom() + 2)
                                     : QLine(0, rect.top() - 3, rect.right(), rect.top() - 3);
        }
    }
    // Only the line's own band repaints: a drag moves it at every step.
    const auto band = [this](const QLine& line) {
        // One pixel of margin on either side of the line: for a row whose top is 100 the line lies
        // at y 97 and the band covers 96 to 98.
        return QRect(0, std::min(line.y1(), line.y2()) - 1, viewport()->width(), std::abs(line.dy()) + 3);
    };
    // A moved line needs both updates, the old band to erase it and the new one to draw it; a line
    // that stayed where it was needs neither.
    if (wasVisible && (!m_insertLineVisible || was != m_insertLine))
        viewport()->update(band(was));
    if (m_insertLineVisible && (!wasVisible || was != m_insertLine))
        viewport()->update(band(m_insertLine));
}

void CTNTrackListWidget::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (!m_insertLineVisible)
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(QBrush(kInsertLineColor), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(m_insertLine);
}

void CTNTrackListWidget::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    updateSpacerRows();
}

// A row with a model track passes its number on through the track. A row without one has to write
// it to the model objects of its views instead.
void CTNTrackListWidget::renumberRows()
{
    for (int row = 1; row < count() - 1; ++row) {
        CTNTrackWidget* widget = rowWidget(row);
        widget->setTrackIndex(row);
        if (CTNTrack* track = widget->getTrack())
            track->setUiIndex(row);
        else
            widget->applyTrackIndexToModelObjects();
    }
}

void CTNTrackListWidget::renumberLayers()
{
    int firstMediaRow = 1;
    while (firstMediaRow < count() - 1 && !isMediaRow(rowWidget(firstMediaRow)->getTrackType()))
        ++firstMediaRow;
    // Must be taken before the loop below, which changes the layers these pairs record.
    const TNCaptionPairs before = captionPairs();
    int layer = 0;
    bool captionsMoved = false;
    // Walks upwards from the row just above the first media row, which gets layer 0. The call
    // stands left of the || so that it still runs for the remaining rows once one has reported a
    // move.
    for (int row = firstMediaRow - 1; row >= 1; --row)
        captionsMoved = rowWidget(row)->setModelObjectsTrackIndex(layer++) || captionsMoved;
    // The clips' lists name their captions by layer: a caption row given another one would lose
    // its bindings.
    if (captionsMoved)
        renameCaptionPairs(before);
}

// The member is a guarded pointer that turns null when its row is deleted, so the old row can be
// tested and unhighlighted here even if it was removed meanwhile. Passing null leaves no row
// current.
void CTNTrackListWidget::setCurrentTrackWidget(CTNTrackWidget* row)
{
    if (m_currentTrackWidget == row)
        return;
    if (m_currentTrackWidget) {
        m_currentTrackWidget->setHighlighted(false);
        m_currentTrackWidget->update();
    }
    m_currentTrackWidget = row;
    if (row) {
        row->setHighlighted(true);
        row->update();
    }
}

// The pressed clip is merely forgotten, while the dragged views and pending commands are held by
// shared pointers and are destroyed here if nothing else holds them.
void CTNTrackListWidget::resetGestureState()
{
    if (!m_dragPreviewWidget->isHidden())
        m_dragPreviewWidget->hide();
    m_clipMoved = false;
    m_trimming = false;
    m_dropOntoClip = false;
    m_pressedClip.clear();
    m_dragClip.reset();
    m_dragPendingList.clear();
    m_dropFileList.clear();
}

void CTNTrackListWidget::updateCaptionRows()
{
    for (int row = 1; row < count() - 1; ++row)
        if (CTNTrackWidget* widget = rowWidget(row); widget->getTrackType() == CTNTrackWidget::kCaptionRow)
            widget->update();
}

void CTNTrackListWidget::refreshAllRowIcons(bool requestIcons)
{
    for (int row = 1; row < count() - 1; ++row)
        rowWidget(row)->refreshVisibleIcons(requestIcons);
    // The pinned copy is not among the list's rows and has to be refreshed on its own.
    m_frozenMainTrackWidget->refreshVisibleIcons(requestIcons);
    viewport()->update();
}
