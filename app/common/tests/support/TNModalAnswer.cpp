#include "TNModalAnswer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

void answerNextModal(std::function<void(QWidget* modal)> answer, int deadlineMs)
{
    auto* poll = new QTimer(qApp);
    const QDeadlineTimer deadline(deadlineMs);
    QObject::connect(poll, &QTimer::timeout, [poll, deadline, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool shown = modal && modal->windowHandle() && modal->windowHandle()->isExposed();
        if (!shown && !deadline.hasExpired())
            return;
        poll->deleteLater();
        poll->stop();
        if (!shown) {
            ADD_FAILURE() << "no modal window was shown";
            return;
        }
        answer(modal);
    });
    poll->start(5);
}
