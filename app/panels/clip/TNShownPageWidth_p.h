#pragma once

#include <QSizePolicy>
#include <QStackedWidget>

// A stack asks only the width of the page it shows: the hidden pages' widths are ignored, so that a
// wide page elsewhere in the stack does not make a narrow property area scroll sideways.
inline void widthByShownPage(QStackedWidget* stack)
{
    const auto follow = [stack](int shown) {
        for (int index = 0; index < stack->count(); ++index) {
            QWidget* page = stack->widget(index);
            QSizePolicy policy = page->sizePolicy();
            policy.setHorizontalPolicy(index == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
            page->setSizePolicy(policy);
        }
    };
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, follow);
    follow(stack->currentIndex());
}
