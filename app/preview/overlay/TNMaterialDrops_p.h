#pragma once

#include "CTNDragRegistry.h"

// The drops of browser materials on the monitor and on its overlay, for either's drag events: a
// drag is accepted, as a move, only with the format from a drag of this program, and a drop
// answers the one record it carries through the drag registry.
namespace TNMaterialDrops {

template <typename DragEvent> void enter(DragEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    event->setAccepted(CTNDragRegistry::acceptsDrag(event->mimeData(), event->source()));
}

template <typename DragEvent> void move(DragEvent* event)
{
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

// Null, the drop ignored, when it carries no record of a running drag.
template <typename DropEvent> const STNAssetItemInfo* take(DropEvent* event)
{
    const STNAssetItemInfo* record = CTNDragRegistry::resolveDrop(event->mimeData(), event->source());
    if (record)
        event->acceptProposedAction();
    else
        event->ignore();
    return record;
}

} // namespace TNMaterialDrops
