#include "CTNDoubleSpinBox.h"

CTNDoubleSpinBox::CTNDoubleSpinBox(QWidget* parent)
    : TTNDragSpinBox<QDoubleSpinBox>(parent)
{
    setFixedSize(65, 20);
}

void CTNDoubleSpinBox::applyDrag(int dx, Qt::KeyboardModifiers modifiers)
{
    const double step = modifiers == Qt::ShiftModifier ? singleStep() * 10 : singleStep();
    // The base is what the number shows now, so a drag back from a clamped end acts at once.
    setValue(valueFromText(lineEdit()->text()) + step * dx);
}

void CTNDoubleSpinBox::afterCommit()
{
    lineEdit()->deselect();
}

void CTNDoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    TTNDragSpinBox<QDoubleSpinBox>::focusOutEvent(event);
    lineEdit()->deselect();
}
