#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include "TNNamedWidget_p.h"

// The page's bottom row, 44 pixels high, with its one button, at least 90 by 28, at the right.
inline QWidget* newBottomButtonBar(QWidget* parent, const char* buttonName, QPushButton*& button)
{
    auto* bar = namedWidget<QWidget>("widget_bottonBtns", parent);
    bar->setFixedHeight(44);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 20, 0);
    layout->addStretch();
    button = namedWidget<QPushButton>(buttonName, bar);
    button->setMinimumSize(90, 28);
    layout->addWidget(button);
    return bar;
}
