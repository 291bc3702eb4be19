#pragma once

#include "ITNCanvasMapping.h"

#include <QPointer>

class CVxLiveWindowWidget;

// The canvas mapping of the program: the live window's own, which follows its size, fill mode and
// the connected timeline's resolution. A live window that went maps every point to itself.
//
// Threads: GUI thread only.
class CTNLiveWindowMapping : public ITNCanvasMapping {
public:
    explicit CTNLiveWindowMapping(CVxLiveWindowWidget* liveWindow);

    QPointF canvasToView(const QPointF& canvas) const override;
    QPointF viewToCanvas(const QPointF& view) const override;

private:
    QPointer<CVxLiveWindowWidget> m_liveWindow;
};
