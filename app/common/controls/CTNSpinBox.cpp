#include "CTNSpinBox.h"

CTNSpinBox::CTNSpinBox(QWidget* parent)
    : TTNDragSpinBox<QSpinBox>(parent)
{
    setFixedHeight(20);
}

void CTNSpinBox::applyDrag(int dx, Qt::KeyboardModifiers)
{
    // The base is what the number shows now, so a drag back from a clamped end acts at once.
    setValue(valueFromText(lineEdit()->text()) + singleStep() * dx);
}
