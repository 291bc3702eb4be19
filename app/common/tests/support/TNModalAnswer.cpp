#include "TNModalAnswer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

void answerNext(std::function<QWidget*()> find, const char* what, std::function<void(QWidget*)> answer, int deadlineMs)
{
    auto* poll = new QTimer(qApp);
    const QDeadlineTimer deadline(deadlineMs);
    QObject::connect(
        poll, &QTimer::timeout, [poll, deadline, find = std::move(find), what, answer = std::move(answer)] {
            QWidget* modal = find();
            const bool shown = modal && modal->windowHandle() && modal->windowHandle()->isExposed();
            if (!shown && !deadline.hasExpired())
                return;
            poll->deleteLater();
            poll->stop();
            if (!shown) {
                ADD_FAILURE() << "no " << what << " was shown";
                return;
            }
            answer(modal);
        });
    poll->start(5);
}

} // namespace

void answerNextModal(std::function<void(QWidget* modal)> answer, int deadlineMs)
{
    answerNext(&QApplication::activeModalWidget, "modal window", std::move(answer), deadlineMs);
}

void answerNextModalOfClass(const char* className, std::function<void(QWidget* modal)> answer, int deadlineMs)
{
    answerNext(
        [className] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal->inherits(className) ? modal : nullptr;
        },
        className, std::move(answer), deadlineMs);
}

void answerNextPopup(std::function<void(QWidget* popup)> answer, int deadlineMs)
{
    answerNext(&QApplication::activePopupWidget, "pop-up", std::move(answer), deadlineMs);
}
