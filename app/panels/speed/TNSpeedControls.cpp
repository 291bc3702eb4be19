#include "TNSpeedControls.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QStyle>

namespace {

void fineSteps(QDoubleSpinBox* box)
{
    if (box->singleStep() > 0.9)
        box->setSingleStep(0.1);
}

void wholeSteps(QDoubleSpinBox* box)
{
    if (box->singleStep() < 1)
        box->setSingleStep(1);
}

} // namespace

double sliderToMultiple(int value, QDoubleSpinBox* multipleBox)
{
    if (value >= 1 && value <= 400) {
        fineSteps(multipleBox);
        return value / 200.0;
    }
    if (value >= 401 && value <= 600)
        return 2 + (value - 400) * 0.015;
    if (value >= 601 && value <= 800)
        return 5 + (value - 600) * 0.025;
    if (value >= 801 && value <= 1000) {
        wholeSteps(multipleBox);
        return 10 + (value - 800) * 0.45;
    }
    return 0;
}

int multipleToSlider(double multiple, QDoubleSpinBox* multipleBox)
{
    if (multiple > 0 && multiple < 2.1) {
        fineSteps(multipleBox);
        return int(multiple * 200);
    }
    if (multiple > 2 && multiple < 5.1)
        return int((multiple - 2) * 66 + 400);
    if (multiple > 5 && multiple < 10.1)
        return int((multiple - 5) * 40 + 600);
    if (multiple > 10 && multiple < 100.1) {
        wholeSteps(multipleBox);
        return int((multiple - 10) * 2.2222222222222223 + 800);
    }
    return 0;
}

void showCheckedProperty(QAbstractButton* button, bool checked)
{
    button->setProperty("checked", checked);
    button->style()->unpolish(button);
    button->style()->polish(button);
}
