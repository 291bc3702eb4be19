#pragma once

#include <functional>

class QWidget;

// Answers the next modal window from inside its exec(): once one is shown and exposed, `answer` is
// called with it on the GUI thread. Without one before the deadline the test fails and nothing is
// called (the exec() under test then keeps running, so a test should not rely on it ending).
void answerNextModal(std::function<void(QWidget* modal)> answer, int deadlineMs = 60000);

// The same for the next modal window that inherits the class of that name (as QObject::inherits
// tells): others shown before it, such as a waiting dialog, are passed over.
void answerNextModalOfClass(const char* className, std::function<void(QWidget* modal)> answer, int deadlineMs = 60000);

// The same for the next pop-up (a menu), which runs its own event loop as a modal window does.
void answerNextPopup(std::function<void(QWidget* popup)> answer, int deadlineMs = 60000);
