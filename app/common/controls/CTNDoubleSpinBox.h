#pragma once

#include "TTNDragSpinBox.h"

#include <QDoubleSpinBox>

// The floating-point drag spin box: one single step per pixel, ten with Shift alone held.
//
// Threads: GUI thread only.
class CTNDoubleSpinBox : public TTNDragSpinBox<QDoubleSpinBox> {
    Q_OBJECT

public:
    explicit CTNDoubleSpinBox(QWidget* parent = nullptr);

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
    void afterCommit() override;
    void focusOutEvent(QFocusEvent* event) override;
};
