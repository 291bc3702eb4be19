#pragma once

#include <QPoint>

#include <functional>

// The display's own pointer, moved by xdotool while this program runs: what a window system drag
// and drop needs, since Qt's synthesised events never reach the X server's drag exchange.
// Presses the left button at `from`, moves to `to` in steps and releases it there (global
// coordinates), pumping this program's events meanwhile; false when xdotool did not run or end.
// `whileHeld`, when given, runs once the pointer rests at `to` with the button still down: inside
// the drag's own event loop, where it sees what the drag shows before the drop. The release waits
// for the drag to start.
bool dragOnDisplay(QPoint from, QPoint to, const std::function<void()>& whileHeld = {});

// The same gesture for a widget that follows the pointer itself, with no window system drag.
bool slideOnDisplay(QPoint from, QPoint to);

// Moves the display's pointer to `to` (global coordinates) with no button held, pumping this
// program's events until the move is done: where it rests decides what hovering shows.
bool movePointerOnDisplay(QPoint to);
