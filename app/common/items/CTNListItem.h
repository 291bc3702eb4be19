#pragma once

#include "STNAssetItemInfo.h"

#include <QObject>
#include <QTreeWidgetItem>

// A row of the media page's tree: the column texts and a full copy of the record it stands for;
// its item type is the record's kind.
//
// Threads: GUI thread only.
class CTNListItem : public QObject, public QTreeWidgetItem {
    Q_OBJECT

public:
    CTNListItem(const STNAssetItemInfo& info, QTreeWidget* parent, const QStringList& columns);

    const STNAssetItemInfo& assetInfo() const { return m_info; }
    TNItemType itemType() const { return m_info.type; }

private:
    STNAssetItemInfo m_info;
};
