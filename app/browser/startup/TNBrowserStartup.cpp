// Installs this library's lists for the edit panels before main. Linked as an object into every
// program that links app_browser, since nothing refers to it.
#include "CTNAssetInfoHelper.h"
#include "CTNBasePagePanel.h"
#include "CTNEffectListWidget.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNListWidgetDelegate.h"
#include "ITNBrowserLists.h"

namespace {

// The edit panels hold their lists as QListWidget or QWidget, so the methods that take a list or a
// tile first cast it back to this library's class. Given an object of another class they do
// nothing, or return null where a tile is asked for.
class CBrowserLists : public ITNBrowserLists {
public:
    QListWidget* createTileList(QWidget* parent) const override
    {
        auto* list = new CTNListWidget(parent);
        CTNBasePagePanel::initListView(list, QListView::IconMode);
        // setItemDelegate takes no ownership, so the list is made the delegate's parent and
        // deletes it.
        list->setItemDelegate(new CTNListWidgetDelegate(list));
        // The panels' tiles are choices, not media to drop on the timeline.
        list->setTileDragEnabled(false);
        return list;
    }

    CTNBaseItem* addIconItem(
        QListWidget* list, const QSize& slot, const STNAssetItemInfo& info, bool showCover, bool atFront) const override
    {
        auto* tiles = qobject_cast<CTNListWidget*>(list);
        return tiles ? tiles->addIconItem(slot, info, showCover, atFront) : nullptr;
    }

    void setSelectedItemWidget(QListWidget* list, CTNBaseItem* tile) const override
    {
        auto* tiles = qobject_cast<CTNListWidget*>(list);
        if (!tiles)
            return;
        // A null tile means that nothing is selected, which the list has a separate call for.
        if (tile)
            tiles->setSelectedItemWidget(tile);
        else
            tiles->clearSelectedItemWidget();
    }

    void setCoverPixmap(CTNBaseItem* tile, const QPixmap& pixmap) const override
    {
        if (auto* icon = qobject_cast<CTNIconItem*>(tile))
            icon->setThumbnail(pixmap);
    }

    // The list is the context object of both connections, so they end with it. Whatever the two
    // callbacks capture must live as long as the list does.
    QWidget* createMaterialList(ETNMaterialListType listType, QWidget* parent,
        std::function<void(const STNAssetItemInfo&)> onApply, std::function<void()> onLoaded,
        bool showNames) const override
    {
        auto* list = new CTNEffectListWidget(CTNAssetInfoHelper::getMaterialType(listType), parent, showNames, true);
        QObject::connect(list, &CTNEffectListWidget::signalApplyEffect, list, std::move(onApply));
        QObject::connect(list, &CTNEffectListWidget::signalGetAssetsFinish, list, std::move(onLoaded));
        return list;
    }

    void refreshMaterialList(QWidget* list) const override
    {
        if (auto* materials = qobject_cast<CTNEffectListWidget*>(list))
            materials->ensureLoaded();
    }

    QAbstractItemDelegate* createListDelegate(QObject* parent) const override
    {
        return new CTNListWidgetDelegate(parent);
    }
};

// The member is built before the constructor body runs, so the pointer installed is to a finished
// object. It stays valid until static objects are destroyed at exit.
const struct SBrowserStartup {
    SBrowserStartup() { installBrowserLists(&lists); }
    CBrowserLists lists;
} kBrowserStartup;

} // namespace
