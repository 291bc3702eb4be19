#pragma once

#include <Qt>

class QScrollBar;
class QWidget;

// The floating bars of the scroll widgets: each mirrors a hidden real bar of its widget.

// A bar named "hover_scrollbar", hidden until its widget shows it.
QScrollBar* makeHoverScrollBar(Qt::Orientation orientation, QWidget* parent);
// The hover bar takes the real bar's new range and page step.
void mirrorScrollRange(QScrollBar* hover, const QScrollBar* base, int min, int max);
// The hover bar follows the real bar's value without moving it back.
void followScrollValue(QScrollBar* hover, int value);
