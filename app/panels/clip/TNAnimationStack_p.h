#pragma once

#include <QStackedWidget>
#include <QWidget>

#include "TNNamedWidget_p.h"

// The stack of the In, Loop and Out animation pages on the page, in the order their tabs index.
inline QStackedWidget* animationStack(QWidget* page, QWidget*& in, QWidget*& loop, QWidget*& out)
{
    auto* stack = namedWidget<QStackedWidget>("stackedWidget_Animation", page);
    in = namedWidget<QWidget>("pageAnimation_In", nullptr);
    loop = namedWidget<QWidget>("pageAnimation_Loop", nullptr);
    out = namedWidget<QWidget>("pageAnimation_Out", nullptr);
    for (QWidget* animationPage : { in, loop, out })
        stack->addWidget(animationPage);
    return stack;
}
