#pragma once

#include <QPoint>

// The display's own pointer, moved by xdotool while this program runs: what a window system drag
// and drop needs, since Qt's synthesised events never reach the X server's drag exchange.
// Presses the left button at `from`, moves to `to` in steps and releases it there (global
// coordinates), pumping this program's events meanwhile; false when xdotool did not run or end.
bool dragOnDisplay(QPoint from, QPoint to);
