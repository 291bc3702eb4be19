/*
 * Gives the slider the spare width beside a fixed spin box; the layout makes both children of the
 * pair, whose eventFilter then sees their events first.
 */
#include "TNSliderPair_p.h"

#include <QAbstractSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QSlider>

void layOutSliderPair(QFrame* pair, QSlider* slider, QAbstractSpinBox* spinBox)
{
    slider->setSizePolicy(QSizePolicy::Expanding, slider->sizePolicy().verticalPolicy());
    spinBox->setFixedSize(70, 20);
    auto* layout = new QHBoxLayout(pair);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slider);
    layout->addWidget(spinBox);
    slider->installEventFilter(pair);
    spinBox->installEventFilter(pair);
}
