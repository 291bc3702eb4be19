#include "CTNListWidget.h"

#include "CTNIconItem.h"

CTNListWidget::CTNListWidget(QWidget* parent)
    : QListWidget(parent)
{
}

CTNIconItem* CTNListWidget::addIconItem(const STNAssetItemInfo& info, const QSize& slot, int row)
{
    auto* item = new QListWidgetItem;
    item->setSizeHint(slot);
    if (row < 0 || row > count())
        addItem(item);
    else
        insertItem(row, item);
    auto* tile = new CTNIconItem(item, info, this);
    setItemWidget(item, tile);
    return tile;
}

CTNIconItem* CTNListWidget::iconItemAt(int row) const
{
    QListWidgetItem* listItem = item(row);
    return listItem ? qobject_cast<CTNIconItem*>(itemWidget(listItem)) : nullptr;
}
