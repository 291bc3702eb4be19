#pragma once

#include "STNAssetItemInfo.h"

#include <QFrame>

// The base of the list tiles (drafts, templates, music, materials, template clip holders). A tile
// reports the user's action by its signals and leaves the work to the list that owns it.
//
// Threads: GUI thread only.
class CTNBaseItem : public QFrame {
    Q_OBJECT

public:
    explicit CTNBaseItem(QWidget* parent);

    // Selects or checks the tile (for a draft tile: its list's manage mode); unless silent, the
    // tile may report the change.
    virtual void setSelected(bool selected, bool silent) = 0;
    // The record the tile stands for.
    virtual STNAssetItemInfo itemInfo() const = 0;

    TNItemType itemType() const { return m_itemType; }

signals:
    void itemClicked();
    void itemPressed();

protected:
    TNItemType m_itemType = ITEM_NONE;
};
