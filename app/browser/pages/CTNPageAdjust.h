#pragma once

#include "CTNBasePagePanel.h"
#include "STNAssetItemInfo.h"

class CTNIconItem;

// The browser's "Adjust" tab: one tile, the adjustment, that the user drags to the timeline or
// adds with its button.
//
// Threads: GUI thread only.
class CTNPageAdjust : public CTNBasePagePanel {
    Q_OBJECT

public:
    explicit CTNPageAdjust(QWidget* parent);

    CTNIconItem* adjustTile() const { return m_adjustTile; }
    int getPageType() override { return 1; }

signals:
    void signalAssetAdd(const STNAssetItemInfo* info);
    void signalClipAddCancel(TNItemType itemType);

public slots:
    void on_btnAddClicked();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    CTNIconItem* m_adjustTile = nullptr;
};
