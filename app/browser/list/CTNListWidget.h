#pragma once

#include "STNAssetItemInfo.h"

#include <QListWidget>

class CTNIconItem;

// The grid of tiles that the browser's pages show: each item carries a CTNIconItem made from a
// copy of its record.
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
};
