#pragma once

#include "STNAssetItemInfo.h"

#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPoint>

class CTNIconItem;

// The grid of tiles that the browser's pages show: each item carries a CTNIconItem made from a
// copy of its record. A tile dragged out carries its record as "clipvideomimedata" for the
// timeline and the preview, registered for the drag's life so that they can resolve it.
//
// Threads: GUI thread only.
class CTNListWidget : public QListWidget {
    Q_OBJECT

public:
    explicit CTNListWidget(QWidget* parent = nullptr);

    // A tile for a copy of the record in a slot of the size, at the row (the end for -1).
    CTNIconItem* addIconItem(const STNAssetItemInfo& info, const QSize& slot, int row);
    // The tile of the row, or null (a row without a tile, or none).
    CTNIconItem* iconItemAt(int row) const;

    // The tile's picture with the move arrow in its corner; null for no tile.
    static QPixmap makeDragPixmap(QWidget* tile);

signals:
    // A tile's drag ended without a drop.
    void signalClipAddCancel(TNItemType itemType);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Runs the drag of the tile until it ends; false when its record cannot be dragged.
    bool dragTile(CTNIconItem* tile);

    QPoint m_pressPos;
    // Follows the item, and reads as invalid once it is gone.
    QPersistentModelIndex m_pressedIndex;
};
