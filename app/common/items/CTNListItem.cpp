#include "CTNListItem.h"

CTNListItem::CTNListItem(const STNAssetItemInfo& info, QTreeWidget* parent, const QStringList& columns)
    : QTreeWidgetItem(parent, columns, 0)
    , m_info(info)
{
}
