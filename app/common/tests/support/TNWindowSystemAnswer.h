#pragma once

#include <QRect>

#include <functional>

class QWidget;

// A window's state and geometry change as the program asks the window system and again as it
// answers, later, in the order of the requests: the answer to an earlier request would undo a later
// one that the widget took at once. Runs the request and waits until the window system has told the
// top-level window of that geometry, so that what it answered before has reached the window too;
// false when no answer came. The request must change the window's geometry.
bool answeredWithGeometry(QWidget* window, const std::function<void()>& request, QRect geometry);
