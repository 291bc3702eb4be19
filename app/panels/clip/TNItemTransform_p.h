#pragma once

#include "CTNEditPanelWidgetManager.h"
#include "CTNIntSlider.h"
#include "CTNSpinBox.h"

#include <QObject>
#include <QPointF>
#include <QSignalBlocker>

// Shows the item's transform in its rotate, zoom and position controls without their change
// notices. The angle is the item's own, as the slider and the preview write it, so that a refresh
// shows what was set.
inline void showItemTransform(CTNEditPanelWidgetManager* manager, int kind, QObject* item, CTNIntSlider* rotate,
    CTNIntSlider* zoom, CTNSpinBox* x, CTNSpinBox* y)
{
    const QSignalBlocker quietRotate(rotate);
    const QSignalBlocker quietZoom(zoom);
    const QSignalBlocker quietX(x);
    const QSignalBlocker quietY(y);
    float scale = 1;
    float negRotation = 0;
    QPointF translation;
    manager->getObjTransform(kind, item, scale, negRotation, translation);
    float rotation = -negRotation;
    if (rotation < 0)
        rotation += 360;
    rotate->setValue(int(rotation));
    zoom->setValue(int(scale * 100));
    x->setValue(int(translation.x()));
    y->setValue(int(translation.y()));
}
