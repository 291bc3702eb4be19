#pragma once

#include "STNAssetItemInfo.h"

#include <QList>
#include <QListWidget>
#include <QPoint>
#include <QPointer>

class CTNBaseItem;
class CTNIconItem;
class CTNListWdigetItemTemplate;
class CTNListWidgetItemMusic;
class QAction;
class QMenu;

// The grid of tiles that the browser's pages and material lists show: each item carries a tile
// made from a copy of its record. It keeps the single selection and the multi-selection (tiles
// added while Control is held), runs the pages' menus, relays a tile's add button, and drags tiles
// out as "clipvideomimedata" for the timeline and the preview, their records registered for the
// drag's life so that the targets can resolve them.
//
// The selection holds tiles it does not own: a page that deletes a tile clears the selection first.
//
// Threads: GUI thread only.
class CTNListWidget : public QListWidget {
    Q_OBJECT

public:
    explicit CTNListWidget(QWidget* parent = nullptr);

    // A tile for a copy of the record in a slot of the size, behind row 0 (the import tile) when
    // insertFirst, else at the end. With showCover the record's cover is shown at once, except for
    // a present video, which waits for its thumbnail (asked for at once unless thumbnailNow is off).
    CTNIconItem* addIconItem(const QSize& slot, const STNAssetItemInfo& info, bool showCover, bool insertFirst, bool thumbnailNow = true);
    // A music tile for a copy of the record, at the end.
    CTNListWidgetItemMusic* addMusicItem(const QSize& slot, const STNAssetItemInfo& info);
    // A template tile, placed as addIconItem places its tiles; it is never selected.
    CTNListWdigetItemTemplate* addTemplateItem(const QSize& slot, bool insertFirst);
    // The tile of the row, or null (a row without a tile, or none).
    CTNBaseItem* tileAt(int row) const;
    CTNIconItem* iconItemAt(int row) const;

    void setSelectedItemWidget(CTNBaseItem* tile);
    CTNBaseItem* selectedItemWidget() const { return m_selectedTile; }
    // Deselects and forgets the selected tile; reports noItemSelected even when there was none.
    void clearSelectedItemWidget();

    void addToMultiSelection(QListWidgetItem* item, CTNBaseItem* tile);
    // keepTileStates leaves the tiles alone (a page that has just deleted them).
    void clearMultiSelection(bool keepTileStates);
    // Every tile but the import tile of row 0.
    void selectAllItems();
    bool hasMultiSelection() const { return !m_multiTiles.isEmpty(); }
    const QList<CTNBaseItem*>& multiSelectedTiles() const { return m_multiTiles; }
    const QList<QListWidgetItem*>& multiSelectedItems() const { return m_multiItems; }
    // The files of the multi-selection, or else of the current tile; tiles without a file left out.
    QStringList selectedFilePaths() const;
    // On while the user holds Control over a page with a tile list.
    void setMultiSelectMode(bool on) { m_multiSelectMode = on; }
    bool isMultiSelectMode() const { return m_multiSelectMode; }
    void setTileDragEnabled(bool enabled) { m_tileDragEnabled = enabled; }

    // Not owned. The item menu is rebuilt from the actions on each right click: action 0 always,
    // 1 for a missing file, 2 for a present file that is not a playlist.
    void setBlankMenu(QMenu* menu) { m_blankMenu = menu; }
    void setItemMenu(QMenu* menu, const QList<QAction*>& actions);
    // The browser's Delete key.
    void triggerFirstItemAction();
    // At a point of the viewport.
    bool hasItemAt(const QPoint& point) const { return itemAt(point) != nullptr; }

    // The tile's picture with the move arrow in its corner; null for no tile.
    static QPixmap makeDragPixmap(QWidget* tile);
    // The cursor of a drag of the tile over target: the plain move arrow over the timeline editor.
    static QPixmap dragCursorOver(const QObject* target, QWidget* tile);

signals:
    void doubleClickedSpace();
    // A tile's drag ended without a drop.
    void signalClipAddCancel(TNItemType itemType);
    void noItemSelected();
    // The record is the tile's own, valid during the emission.
    void signalAssetAdd(const STNAssetItemInfo* info);
    void multiItemSelected(bool selected);
    void noTimelineItemSelected();
    void stopPreview();

public slots:
    void onTargetChanged(QObject* target);
    void on_itemSelectChanged();
    void on_assetAdd();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A new item with the slot's size hint, behind row 0 when insertFirst, else at the end.
    QListWidgetItem* addSlot(const QSize& slot, bool insertFirst);
    void setTile(QListWidgetItem* item, QWidget* tile, const QSize& slot);
    // Runs the drag from the tile until it ends; false when a record cannot be dragged.
    bool dragFrom(CTNBaseItem* tile);
    void showItemMenu(const CTNBaseItem* tile, const QPoint& at);

    QMenu* m_blankMenu = nullptr;
    QMenu* m_itemMenu = nullptr;
    QList<QAction*> m_itemActions;
    QPoint m_pressPos;
    // Follows the item, and reads as invalid once it is gone.
    QPersistentModelIndex m_pressedIndex;
    // The drag's nested event loop may outlive the tile.
    QPointer<CTNBaseItem> m_dragTile;
    CTNBaseItem* m_selectedTile = nullptr;
    QList<CTNBaseItem*> m_multiTiles;
    bool m_tileDragEnabled = true;
    bool m_multiSelectMode = false;
    QList<QListWidgetItem*> m_multiItems;
};

