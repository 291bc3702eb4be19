#pragma once

#include <functional>

class QWidget;

// Answers the next modal window from inside its exec(): once one is shown and exposed, `answer` is
// called with it on the GUI thread. Without one before the deadline the test fails and nothing is
// called (the exec() under test then keeps running, so a test should not rely on it ending).
void answerNextModal(std::function<void(QWidget* modal)> answer, int deadlineMs = 60000);
