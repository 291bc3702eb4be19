/*
 * Builds tiles, tracks which are selected and turns mouse input into selection changes, menus and
 * drags. A tile's click arrives through sender() and moves the single selection, while presses in
 * multi-select mode gather tiles and their items in two lists. A press notes its point and item, a
 * move beyond the start distance runs dragFrom, which blocks until the drag ends, and a release
 * forgets the pressed item. Several of the list's signals are passed on to the shared signal
 * station.
 */
#include "CTNListWidget.h"

#include "CTNBrowserSignalStation.h"
#include "CTNDragRegistry.h"
#include "CTNIconItem.h"
#include "CTNListWdigetItemTemplate.h"
#include "CTNListWidgetDelegate.h"
#include "CTNListWidgetItemMusic.h"
#include "CTNMsgDialog.h"
#include "CTNReminderWidget.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimelineWidgetManager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <memory>
#include <vector>

namespace {

// Kept as a path because a QPixmap cannot be built before the application object exists, and this
// constant is initialised earlier.
const QString kMoveArrow = QStringLiteral(":/res/images/timeline/arrowCur.png");

// The timeline editor's widgets, over which the cursor is the plain arrow.
bool isTimelineTarget(const QObject* target)
{
    // Matched by exact object name, so renaming one of these widgets changes the drag cursor over
    // it; a child with another name does not count.
    static const QStringList names { QStringLiteral("trackWidget"), QStringLiteral("main_track_frozen"),
        QStringLiteral("trackListWidget") };
    return target && names.contains(target->objectName());
}

// What may leave the list: a built-in transition needs no file, everything else does.
bool isDraggable(const STNAssetItemInfo& record)
{
    return record.type == ITEM_BUILTIN_TRANSITION || !record.filePath.isEmpty();
}

bool isMediaKind(TNItemType type)
{
    return type == ITEM_VIDEO || type == ITEM_AUDIO || type == ITEM_IMAGE;
}

} // namespace

CTNListWidget::CTNListWidget(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tiles leave the list by the list's own drag, never by Qt's item dragging.
    setDragEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Owned by the list's parent, or by the list when it has none.
    setItemDelegate(new CTNListWidgetDelegate(parent ? static_cast<QObject*>(parent) : this));
    setFocusPolicy(Qt::ClickFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Signal-to-signal connections: receivers can listen to the station without knowing the list.
    // multiItemSelected and doubleClickedSpace are not relayed and need a direct connection.
    CTNBrowserSignalStation* station = CTNBrowserSignalStation::getInstance();
    connect(this, &CTNListWidget::signalClipAddCancel, station, &CTNBrowserSignalStation::signalClipAddCancel);
    connect(this, &CTNListWidget::noItemSelected, station, &CTNBrowserSignalStation::noItemSelected);
    connect(this, &CTNListWidget::signalAssetAdd, station, &CTNBrowserSignalStation::signalAssetAdd);
    connect(this, &CTNListWidget::noTimelineItemSelected, station, &CTNBrowserSignalStation::noTimelineItemSelected);
    connect(this, &CTNListWidget::stopPreview, station, &CTNBrowserSignalStation::signalStopPreview);
}

QListWidgetItem* CTNListWidget::addSlot(const QSize& slot, bool insertFirst)
{
    auto* item = new QListWidgetItem;
    item->setSizeHint(slot);
    // Later tiles push earlier ones back: adding A and then B with insertFirst gives import tile,
    // B, A.
    if (insertFirst)
        insertItem(1, item);
    else
        addItem(item);
    return item;
}

void CTNListWidget::setTile(QListWidgetItem* item, QWidget* tile, const QSize& slot)
{
    tile->setSizeIncrement(slot);
    // The view takes ownership of the tile here and deletes it along with its item.
    setItemWidget(item, tile);
}

CTNIconItem* CTNListWidget::addIconItem(const QSize& slot, const STNAssetItemInfo& info, bool showCover, bool insertFirst, bool thumbnailNow)
{
    QListWidgetItem* item = addSlot(slot, insertFirst);
    auto* tile = new CTNIconItem(item, info, this, thumbnailNow);
    tile->setObjectName(QStringLiteral("TNIconItem"));
    if (showCover && (info.type != ITEM_VIDEO || info.missing))
        tile->setThumbnail(info.cover);
    setTile(item, tile, slot);
    // Both slots identify the tile through sender(); called directly they would find none.
    connect(tile, &CTNIconItem::itemClicked, this, &CTNListWidget::on_itemSelectChanged);
    connect(tile, &CTNIconItem::signalbtnAddClicked, this, &CTNListWidget::on_assetAdd);
    return tile;
}

CTNListWidgetItemMusic* CTNListWidget::addMusicItem(const QSize& slot, const STNAssetItemInfo& info)
{
    QListWidgetItem* item = addSlot(slot, false);
    auto* tile = new CTNListWidgetItemMusic(item, info, this);
    tile->setObjectName(QStringLiteral("CTNListWidgetItemMusic"));
    setTile(item, tile, slot);
    connect(tile, &CTNBaseItem::itemClicked, this, &CTNListWidget::on_itemSelectChanged);
    return tile;
}

CTNListWdigetItemTemplate* CTNListWidget::addTemplateItem(const QSize& slot, bool insertFirst)
{
    QListWidgetItem* item = addSlot(slot, insertFirst);
    auto* tile = new CTNListWdigetItemTemplate(item, this);
    setTile(item, tile, slot);
    return tile;
}

CTNBaseItem* CTNListWidget::tileAt(int row) const
{
    // A row out of range gives a null item, so currentRow()'s -1 for "no current item" may be
    // passed in.
    QListWidgetItem* listItem = item(row);
    return listItem ? qobject_cast<CTNBaseItem*>(itemWidget(listItem)) : nullptr;
}

CTNIconItem* CTNListWidget::iconItemAt(int row) const
{
    return qobject_cast<CTNIconItem*>(tileAt(row));
}

// A tile of no kind is refused before anything changes, so the old selection stays. Null deselects
// without a signal, unlike clearSelectedItemWidget.
void CTNListWidget::setSelectedItemWidget(CTNBaseItem* tile)
{
    if (tile && tile->itemType() == ITEM_NONE)
        return;
    if (m_selectedTile)
        m_selectedTile->setSelected(false, false);
    if (tile)
        tile->setSelected(true, false);
    m_selectedTile = tile;
}

void CTNListWidget::clearSelectedItemWidget()
{
    if (m_selectedTile)
        m_selectedTile->setSelected(false, false);
    m_selectedTile = nullptr;
    emit noItemSelected();
}

void CTNListWidget::on_itemSelectChanged()
{
    // Cleared first, because clearing deselects its tiles: done afterwards, it could switch off
    // the tile that was just clicked.
    if (!m_multiSelectMode)
        clearMultiSelection(false);
    if (auto* tile = qobject_cast<CTNBaseItem*>(sender()))
        setSelectedItemWidget(tile);
}

void CTNListWidget::addToMultiSelection(QListWidgetItem* item, CTNBaseItem* tile)
{
    if (!item || !tile || tile->itemType() == ITEM_NONE)
        return;
    if (!m_multiItems.contains(item))
        m_multiItems.append(item);
    // A second Control-click keeps the tile selected.
    if (m_multiTiles.contains(tile))
        return;
    tile->setSelected(true, true);
    m_multiTiles.append(tile);
    emit multiItemSelected(true);
}

// An empty selection returns at once: no signal is sent and multi-select mode stays as it was.
// Otherwise the mode is switched off too, and noItemSelected follows even when keepTileStates
// suppresses multiItemSelected.
void CTNListWidget::clearMultiSelection(bool keepTileStates)
{
    if (m_multiTiles.isEmpty())
        return;
    if (!keepTileStates) {
        for (CTNBaseItem* tile : qAsConst(m_multiTiles))
            tile->setSelected(false, true);
        // The pages still find the tiles in the selection while they hear of its end.
        emit multiItemSelected(false);
    }
    m_multiTiles.clear();
    m_multiItems.clear();
    m_multiSelectMode = false;
    emit noItemSelected();
}

QStringList CTNListWidget::selectedFilePaths() const
{
    QList<const CTNBaseItem*> tiles;
    if (hasMultiSelection()) {
        // Copied one by one, since a QList of plain pointers does not convert to a QList of const
        // pointers.
        for (const CTNBaseItem* tile : m_multiTiles)
            tiles.append(tile);
    } else if (const CTNBaseItem* current = tileAt(currentRow())) {
        tiles.append(current);
    }
    QStringList paths;
    for (const CTNBaseItem* tile : tiles) {
        const QString path = tile->itemInfo().filePath;
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

// Returns early when everything is already selected: with 5 rows and 4 selected tiles, 4 + 1
// equals 5. Otherwise it starts from an empty selection, so that no tile is listed twice, and
// sends one signal for the whole lot where addToMultiSelection sends one per tile.
void CTNListWidget::selectAllItems()
{
    if (count() < 2 || m_multiTiles.size() + 1 == count())
        return;
    clearMultiSelection(false);
    bool added = false;
    for (int row = 1; row < count(); ++row) {
        CTNBaseItem* tile = tileAt(row);
        if (!tile)
            continue;
        tile->setSelected(true, true);
        m_multiTiles.append(tile);
        m_multiItems.append(item(row));
        added = true;
    }
    if (added)
        emit multiItemSelected(true);
}

// The order of the actions matters: showItemMenu picks them by index, and triggerFirstItemAction
// runs the one at index 0.
void CTNListWidget::setItemMenu(QMenu* menu, const QList<QAction*>& actions)
{
    m_itemMenu = menu;
    m_itemActions = actions;
}

void CTNListWidget::triggerFirstItemAction()
{
    if (!m_itemActions.isEmpty())
        m_itemActions.first()->trigger();
}

QPixmap CTNListWidget::makeDragPixmap(QWidget* tile)
{
    if (!tile)
        return {};
    QPixmap picture = tile->grab(tile->rect());
    QPainter painter(&picture);
    painter.drawPixmap(QRect(0, 0, 15, 15), QPixmap(kMoveArrow));
    return picture;
}

QPixmap CTNListWidget::dragCursorOver(const QObject* target, QWidget* tile)
{
    if (isTimelineTarget(target))
        return QPixmap(kMoveArrow).scaled(15, 15, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return makeDragPixmap(tile);
}

void CTNListWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_tileDragEnabled) {
            m_pressPos = event->pos();
            // Noted only while tile dragging is on; otherwise the index stays invalid and
            // mouseMoveEvent starts no drag.
            m_pressedIndex = indexAt(event->pos());
        }
        QListWidgetItem* pressed = itemAt(event->pos());
        // A press on blank space is reported as a null item, which receivers of itemClicked must
        // expect.
        if (!pressed)
            emit itemClicked(nullptr);
        if (m_multiSelectMode) {
            emit stopPreview();
            // The tile selected before joins first, so Control-clicking B after a plain click on A
            // selects both. This has to precede the base class call below, which moves the current
            // item to the pressed one.
            if (m_selectedTile && currentItem())
                addToMultiSelection(currentItem(), m_selectedTile);
            if (CTNBaseItem* tile = pressed ? qobject_cast<CTNBaseItem*>(itemWidget(pressed)) : nullptr) {
                emit noTimelineItemSelected();
                addToMultiSelection(pressed, tile);
            }
        }
    }
    QListWidget::mousePressEvent(event);
}

// Outside multi-select mode the multi-selection ends here rather than in mousePressEvent, so a
// drag begun by that press can still carry all of its tiles.
void CTNListWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_multiSelectMode)
        clearMultiSelection(false);
    QListWidget::mouseReleaseEvent(event);
    m_pressedIndex = QPersistentModelIndex();
}

void CTNListWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class is not called, so itemDoubleClicked comes from here alone and only for video,
    // audio and image tiles in icon mode.
    QListWidgetItem* clicked = itemAt(event->pos());
    if (!clicked) {
        if (count() > 0)
            emit doubleClickedSpace();
        return;
    }
    const CTNBaseItem* tile = qobject_cast<CTNBaseItem*>(itemWidget(clicked));
    if (viewMode() == QListView::IconMode && tile && isMediaKind(tile->itemType()))
        emit itemDoubleClicked(clicked);
}

void CTNListWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The distance is the sum of both axes: with a start distance of 10, a move of 6 across and 5
    // down counts 11 and starts the drag.
    const bool dragging = (event->buttons() & Qt::LeftButton) && m_pressedIndex.isValid()
        && (event->pos() - m_pressPos).manhattanLength() > QApplication::startDragDistance();
    CTNBaseItem* tile = dragging ? tileAt(m_pressedIndex.row()) : nullptr;
    // A refused drag leaves the pressed index valid, so the next move tries again; a finished one
    // resets it, so the same press cannot start a second drag.
    if (tile && !dragFrom(tile))
        return;
    if (tile)
        m_pressedIndex = QPersistentModelIndex();
    QListWidget::mouseMoveEvent(event);
}

// Carries the whole multi-selection if there is one, even when the pressed tile is not part of it,
// and else the pressed tile alone. It returns true for a cancelled drag as well.
bool CTNListWidget::dragFrom(CTNBaseItem* tile)
{
    // The list's own copies: tiles may go while the drag runs.
    std::vector<std::unique_ptr<STNAssetItemInfo>> records;
    if (m_multiTiles.isEmpty()) {
        records.push_back(std::make_unique<STNAssetItemInfo>(tile->itemInfo()));
    } else {
        for (const CTNBaseItem* selected : qAsConst(m_multiTiles))
            records.push_back(std::make_unique<STNAssetItemInfo>(selected->itemInfo()));
    }
    QList<const STNAssetItemInfo*> payload;
    for (const auto& record : records) {
        // One record without its file refuses the whole drag, before any drag state is set.
        if (!isDraggable(*record))
            return false;
        payload.append(record.get());
    }
    m_dragTile = tile;
    // Read before exec, whose event loop may change the selection.
    const bool severalRecords = !m_multiTiles.isEmpty();
    // Declared after the records, so it is destroyed before the copies that its pointers refer to.
    const CTNDragRegistration registration(payload);
    auto* drag = new QDrag(this);
    connect(drag, &QDrag::targetChanged, this, &CTNListWidget::onTargetChanged);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(CTNDragRegistry::kMimeFormat), registration.payload());
    drag->setMimeData(data);
    drag->setDragCursor(makeDragPixmap(tile), Qt::MoveAction);
    // Blocks in a nested event loop until the drop or cancel. Qt deletes the QDrag itself
    // afterwards, so it is not deleted here.
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction) {
        // A cancelled multi-selection is reported as ITEM_OPTION, since its records may differ in
        // type.
        emit signalClipAddCancel(severalRecords ? ITEM_OPTION : records.front()->type);
        const CTNTimelineWidgetManager* timeline = CTNTimelineWidgetManager::getInstance();
        if (timeline && timeline->m_templateEditMode)
            execShortMessage(tr("add asset after exitting template state"), this, false);
    }
    if (m_selectedTile)
        m_selectedTile->setSelected(false, false);
    if (severalRecords)
        clearMultiSelection(false);
    m_dragTile = nullptr;
    return true;
}

void CTNListWidget::onTargetChanged(QObject* target)
{
    auto* drag = qobject_cast<QDrag*>(sender());
    // m_dragTile reads as null once the tile is deleted during the drag; the cursor then keeps its
    // last picture.
    if (!drag || !m_dragTile)
        return;
    drag->setDragCursor(dragCursorOver(target, m_dragTile), Qt::MoveAction);
}

void CTNListWidget::on_assetAdd()
{
    auto* tile = qobject_cast<CTNIconItem*>(sender());
    if (!tile)
        return;
    const STNAssetItemInfo& record = tile->assetInfo();
    // Default captions and built-in transitions can be added without a file; any other record
    // needs a path.
    if (record.type == ITEM_DEFAULT_CAPTION || record.type == ITEM_BUILTIN_TRANSITION || !record.filePath.isEmpty())
        emit signalAssetAdd(&record);
    else
        showReminder(tr("asset is empty!"), this);
}

void CTNListWidget::enterEvent(QEvent* event)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QListWidget::enterEvent(event);
}

void CTNListWidget::leaveEvent(QEvent* event)
{
    // The scroll bar shows only while the pointer is over the list; enterEvent brings it back.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QListWidget::leaveEvent(event);
}

void CTNListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QListWidgetItem* clicked = itemAt(event->pos());
    if (clicked) {
        showItemMenu(qobject_cast<CTNBaseItem*>(itemWidget(clicked)), event->globalPos());
        return;
    }
    // An empty list shows no menu at all.
    if (count() > 0 && m_blankMenu)
        m_blankMenu->exec(event->globalPos());
}

void CTNListWidget::showItemMenu(const CTNBaseItem* tile, const QPoint& at)
{
    if (!m_itemMenu || !tile || m_itemActions.isEmpty())
        return;
    // Taken out one by one: clear() would delete the actions the menu owns.
    for (QAction* action : m_itemMenu->actions())
        m_itemMenu->removeAction(action);
    m_itemMenu->addAction(m_itemActions.at(0));
    const STNAssetItemInfo record = tile->itemInfo();
    // The size checks allow shorter action lists: with two actions, a present file gets only
    // action 0, while a missing one gets 0 and 1.
    if (!record.missing && m_itemActions.size() > 2 && !CTNSDKCommonInterface::isM3u8File(record.filePath))
        m_itemMenu->addAction(m_itemActions.at(2));
    if (record.missing && m_itemActions.size() > 1)
        m_itemMenu->addAction(m_itemActions.at(1));
    m_itemMenu->exec(at);
}
