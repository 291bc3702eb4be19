// Installs this library's lists for the edit panels before main. Linked as an object into every
// program that links app_browser, since nothing refers to it.
#include "CTNBasePagePanel.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNListWidgetDelegate.h"
#include "ITNBrowserLists.h"

namespace {

// What a material list does with its chosen tile: hands the record to the panel.
class CMaterialApply : public QObject {
public:
    CMaterialApply(std::function<void(const STNAssetItemInfo&)> apply, QObject* list)
        : QObject(list)
        , m_apply(std::move(apply))
    {
        setObjectName(QStringLiteral("materialApply"));
    }
    void apply(const STNAssetItemInfo& info) const { m_apply(info); }

private:
    std::function<void(const STNAssetItemInfo&)> m_apply;
};

class CBrowserLists : public ITNBrowserLists {
public:
    QListWidget* createTileList(QWidget* parent) const override
    {
        auto* list = new CTNListWidget(parent);
        CTNBasePagePanel::initListView(list, QListView::IconMode);
        list->setItemDelegate(new CTNListWidgetDelegate(list));
        // The panels' tiles are choices, not media to drop on the timeline.
        list->setTileDragEnabled(false);
        return list;
    }

    CTNBaseItem* addIconItem(
        QListWidget* list, const QSize& slot, const STNAssetItemInfo& info, bool showCover, bool atFront) const override
    {
        auto* tiles = qobject_cast<CTNListWidget*>(list);
        CTNIconItem* tile = tiles ? tiles->addIconItem(slot, info, showCover, atFront) : nullptr;
        auto* apply = tile ? dynamic_cast<CMaterialApply*>(list->findChild<QObject*>(QStringLiteral("materialApply"))) : nullptr;
        if (apply)
            QObject::connect(tile, &CTNBaseItem::itemClicked, apply, [apply, tile] { apply->apply(tile->itemInfo()); });
        return tile;
    }

    void setSelectedItemWidget(QListWidget* list, CTNBaseItem* tile) const override
    {
        auto* tiles = qobject_cast<CTNListWidget*>(list);
        if (!tiles)
            return;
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

    QListWidget* createMaterialList(
        int materialKind, QWidget* parent, std::function<void(const STNAssetItemInfo&)> onApply) const override
    {
        QListWidget* list = createTileList(parent);
        list->setProperty("materialKind", materialKind);
        new CMaterialApply(std::move(onApply), list);
        return list;
    }

    void refreshMaterialList(QListWidget* list) const override { Q_UNUSED(list); }

    QAbstractItemDelegate* createListDelegate(QObject* parent) const override
    {
        return new CTNListWidgetDelegate(parent);
    }
};

const struct SBrowserStartup {
    SBrowserStartup() { installBrowserLists(&lists); }
    CBrowserLists lists;
} kBrowserStartup;

} // namespace
