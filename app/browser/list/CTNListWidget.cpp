#include "CTNListWidget.h"

#include "CTNBrowserSignalStation.h"
#include "CTNDragRegistry.h"
#include "CTNIconItem.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QString kMoveArrow = QStringLiteral(":/res/images/timeline/cursor_arrow.png");

} // namespace

CTNListWidget::CTNListWidget(QWidget* parent)
    : QListWidget(parent)
{
    // Tiles leave the list by the list's own drag, never by Qt's item dragging.
    setDragEnabled(false);
    connect(this, &CTNListWidget::signalClipAddCancel, CTNBrowserSignalStation::getInstance(),
        &CTNBrowserSignalStation::signalClipAddCancel);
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

QPixmap CTNListWidget::makeDragPixmap(QWidget* tile)
{
    if (!tile)
        return {};
    QPixmap picture = tile->grab(tile->rect());
    QPainter painter(&picture);
    painter.drawPixmap(QRect(0, 0, 15, 15), QPixmap(kMoveArrow));
    return picture;
}

void CTNListWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->pos();
        m_pressedIndex = indexAt(event->pos());
    }
    QListWidget::mousePressEvent(event);
}

void CTNListWidget::mouseMoveEvent(QMouseEvent* event)
{
    const bool dragging = (event->buttons() & Qt::LeftButton) && m_pressedIndex.isValid()
        && (event->pos() - m_pressPos).manhattanLength() > QApplication::startDragDistance();
    CTNIconItem* tile = dragging ? iconItemAt(m_pressedIndex.row()) : nullptr;
    if (tile && !dragTile(tile))
        return;
    m_pressedIndex = QPersistentModelIndex();
    QListWidget::mouseMoveEvent(event);
}

bool CTNListWidget::dragTile(CTNIconItem* tile)
{
    // The list's own copy: the tile may go while the drag runs.
    const STNAssetItemInfo record = tile->itemInfo();
    if (record.type != ITEM_BUILTIN_TRANSITION && record.filePath.isEmpty())
        return false;
    const CTNDragRegistration registration({ &record });
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(CTNDragRegistry::kMimeFormat), registration.payload());
    drag->setMimeData(data);
    drag->setDragCursor(makeDragPixmap(tile), Qt::MoveAction);
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction)
        emit signalClipAddCancel(record.type);
    return true;
}
