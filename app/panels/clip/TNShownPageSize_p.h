#pragma once

#include <QSizePolicy>
#include <QStackedWidget>

// A stack asks only the size of the page it shows: the hidden pages' sizes are ignored, so that a
// wide or tall page elsewhere in the stack neither makes a narrow property area scroll sideways
// nor a short page scroll at all.
inline void sizeByShownPage(QStackedWidget* stack)
{
    const auto follow = [stack](int shown) {
        for (int index = 0; index < stack->count(); ++index) {
            const QSizePolicy::Policy policy = index == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            stack->widget(index)->setSizePolicy(policy, policy);
        }
    };
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, follow);
    follow(stack->currentIndex());
}
