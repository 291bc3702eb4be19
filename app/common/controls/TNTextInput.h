#pragma once

class QWidget;

// Whether the widget takes typed text (a text or line edit, a spin box): keys pressed in it are
// typing, not commands of the window.
bool isTextInput(const QWidget* widget);
