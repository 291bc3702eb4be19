#include "CTNTreeWidget.h"

#include "CTNListItem.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

CTNTreeWidget::CTNTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
}

void CTNTreeWidget::clearItems()
{
    while (topLevelItemCount() > 0)
        takeTopLevelItem(0);
}

void CTNTreeWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (QTreeWidgetItem* item = itemAt(event->pos())) {
            m_dragStart = event->pos();
            m_pressedItem = item;
        }
    }
    QTreeWidget::mousePressEvent(event);
}

void CTNTreeWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (QTreeWidgetItem* item = itemAt(event->pos())) {
        emit itemDoubleClicked(item, 0);
        return;
    }
    if (topLevelItemCount() > 0)
        emit doubleClickedSpace();
}

void CTNTreeWidget::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton)
        && (event->pos() - m_dragStart).manhattanLength() > QApplication::startDragDistance()) {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setData(QString(), QByteArray());
        drag->setMimeData(data);
        const QPixmap picture;
        drag->setPixmap(picture);
        drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
        drag->exec(Qt::CopyAction);
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CTNTreeWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->pos());
    if (!item) {
        if (m_blankMenu)
            m_blankMenu->exec(event->globalPos());
        return;
    }
    auto* media = dynamic_cast<CTNListItem*>(item);
    if (!m_itemMenu || !media)
        return;
    const TNItemType type = media->itemType();
    if (type == ITEM_VIDEO || type == ITEM_AUDIO || type == ITEM_IMAGE)
        m_itemMenu->exec(event->globalPos());
}
