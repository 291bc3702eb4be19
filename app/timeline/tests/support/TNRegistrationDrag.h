#pragma once

// Test-only: a browser payload dragged through the window system's drag and drop exchange, the
// display's pointer moved by xdotool (the tests run under xvfb-run).

#include <QPoint>
#include <Qt>

class CTNDragRegistration;
class QObject;

// The registration's payload dragged from `source` by the pointer, which xdotool presses at the
// first global point, moves in five steps and releases at the second; answers the drag's end. A
// drag never lasts more than 15 s, whatever the display does.
Qt::DropAction dragRegistrationWithPointer(
    QObject* source, const CTNDragRegistration& registration, const QPoint& from, const QPoint& to);
