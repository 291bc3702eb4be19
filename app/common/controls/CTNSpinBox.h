#pragma once

#include "TTNDragSpinBox.h"

#include <QSpinBox>

// An integer spin box whose number is changed by dragging the mouse sideways across it: one single
// step per pixel. startTracking and endTracking frame a gesture, so that the panels make one
// undoable edit of it.
//
// Threads: GUI thread only.
class CTNSpinBox : public TTNDragSpinBox<QSpinBox> {
    Q_OBJECT

public:
    explicit CTNSpinBox(QWidget* parent = nullptr);

signals:
    void startTracking();
    void endTracking();
    // A listener that shows a menu for the right click sets isShown.
    void showFunctionMenu(bool& isShown);

protected:
    void trackingStarted() override { emit startTracking(); }
    void trackingEnded() override { emit endTracking(); }
    void functionMenuAsked(bool& isShown) override { emit showFunctionMenu(isShown); }
    void applyDrag(int dx, Qt::KeyboardModifiers modifiers) override;
};
