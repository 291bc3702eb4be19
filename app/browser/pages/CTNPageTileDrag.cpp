#include "CTNPageTileDrag.h"

#include "CTNBaseItem.h"
#include "CTNDragRegistry.h"
#include "CTNListWidget.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

CTNPageTileDrag::CTNPageTileDrag(QWidget* tile, QObject* parent)
    : QObject(parent)
    , m_tile(tile)
{
    tile->installEventFilter(this);
}

bool CTNPageTileDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tile) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton)
                m_pressPos = press->pos();
        } else if (event->type() == QEvent::MouseMove) {
            auto* move = static_cast<QMouseEvent*>(event);
            if ((move->buttons() & Qt::LeftButton)
                && (move->pos() - m_pressPos).manhattanLength() > QApplication::startDragDistance())
                runDrag();
        }
    }
    return QObject::eventFilter(watched, event);
}

void CTNPageTileDrag::runDrag()
{
    const auto* tile = qobject_cast<CTNBaseItem*>(m_tile);
    if (!tile || m_drag)
        return;
    // The drag's own copy, held until the drag has ended.
    const STNAssetItemInfo record = tile->itemInfo();
    const CTNDragRegistration registration({ &record });
    auto* drag = new QDrag(this);
    m_drag = drag;
    connect(drag, &QDrag::targetChanged, this, &CTNPageTileDrag::onTargetChanged);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(CTNDragRegistry::kMimeFormat), registration.payload());
    drag->setMimeData(data);
    drag->setDragCursor(CTNListWidget::makeDragPixmap(m_tile), Qt::MoveAction);
    const Qt::DropAction result = drag->exec(Qt::MoveAction);
    m_drag = nullptr;
    if (result == Qt::IgnoreAction)
        emit signalClipAddCancel(record.type);
}

void CTNPageTileDrag::onTargetChanged(QObject* target)
{
    if (!m_drag)
        return;
    m_drag->setDragCursor(CTNListWidget::dragCursorOver(target, m_tile), Qt::MoveAction);
}
