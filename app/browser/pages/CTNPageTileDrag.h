#pragma once

#include "STNAssetItemInfo.h"

#include <QObject>
#include <QPoint>

class QEvent;
class QWidget;

// The drag of a page's own tile that no tile list carries (the adjustment, the default caption):
// a press and a move past the drag distance drag a copy of the tile's record as
// "clipvideomimedata"; over the timeline's tracks the cursor is the small arrow. A drag that
// nothing takes is reported with the record's kind.
//
// Threads: GUI thread only.
class CTNPageTileDrag : public QObject {
    Q_OBJECT

public:
    // Watches the tile's mouse events; owned by `parent`.
    CTNPageTileDrag(QWidget* tile, QObject* parent);

signals:
    void signalClipAddCancel(TNItemType itemType);

public slots:
    void onTargetChanged(QObject* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runDrag();

    QWidget* m_tile;
    QPoint m_pressPos;
    class QDrag* m_drag = nullptr;
};
