#pragma once

#include "ETNMaterialListType.h"
#include "STNAssetItemInfo.h"

#include <QSize>

#include <functional>

class CTNBaseItem;
class QAbstractItemDelegate;
class QListWidget;
class QObject;
class QPixmap;
class QWidget;

// The browser's lists as the edit panels show them (mask and background tiles, the animation
// materials): the browser, a layer above, makes them and installs its answer at start-up.
class ITNBrowserLists {
public:
    virtual ~ITNBrowserLists() = default;

    // An empty grid of tiles, laid out as the browser's grids are.
    virtual QListWidget* createTileList(QWidget* parent) const = 0;
    // A tile for a copy of the record in a slot of the size, last in the grid or, atFront, behind
    // its leading tile (the browser's grids lead with the tile that adds); clicking it selects it
    // in its grid. Null for a list that this interface did not make.
    virtual CTNBaseItem* addIconItem(
        QListWidget* list, const QSize& slot, const STNAssetItemInfo& info, bool showCover, bool atFront) const = 0;
    // The tile alone is selected; null deselects.
    virtual void setSelectedItemWidget(QListWidget* list, CTNBaseItem* tile) const = 0;
    virtual void setCoverPixmap(CTNBaseItem* tile, const QPixmap& pixmap) const = 0;

    // The material server's list of the type in apply mode: a "none" tile,
    // then the materials, whose packages are downloaded when chosen. A chosen tile hands its
    // record to onApply (the "none" tile's record names no file); onLoaded runs whenever the
    // tiles of the materials received so far are made. showNames puts each material's name under
    // its tile (tiles that show a sample of their own text go without).
    virtual QWidget* createMaterialList(ETNMaterialListType listType, QWidget* parent,
        std::function<void(const STNAssetItemInfo&)> onApply, std::function<void()> onLoaded, bool showNames) const = 0;
    // The list's page was shown: a list that knows no materials yet asks for them, with a toast
    // over it when it cannot.
    virtual void refreshMaterialList(QWidget* list) const = 0;

    // The delegate of the browser's grids, for a list the panel fills with items of its own: an
    // item's widget fills its slot.
    virtual QAbstractItemDelegate* createListDelegate(QObject* parent) const = 0;
};

void installBrowserLists(const ITNBrowserLists* lists);
// Null until installed.
const ITNBrowserLists* browserLists();
