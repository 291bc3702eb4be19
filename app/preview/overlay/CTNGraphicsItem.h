#pragma once

#include "STNGraphicsItemInfo.h"

#include <QGraphicsItem>
#include <QObject>

// The base of the items laid over the picture: what object an item edits and where it stands.
// The items only report geometry through their signals; the monitor turns the reports into
// parameter changes.
//
// Threads: GUI thread only.
class CTNGraphicsItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    static constexpr int kType = QGraphicsItem::UserType + 1;

    // Places the item's centre at (x, y) with that size; scale is the object's current scale.
    virtual void setItemRect(float x, float y, float width, float height, double scale) = 0;
    virtual void setItemInfo(const STNGraphicsItemInfo& info) = 0;
    virtual STNGraphicsItemInfo itemInfo() const = 0;
    // The model object the item edits; not owned.
    virtual void setItemData(void* data) = 0;
    virtual void* itemData() const = 0;

    int type() const override { return kType; }
};
