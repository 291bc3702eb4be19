#pragma once

#include <QString>

class CTNComboBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The parts the small settings dialogs share.

// The content's column: the centred title (drags start through it), 8 pixels, the 1-pixel
// separator, then gapAfterSeparator pixels; margins 0, 7, 0, bottomMargin.
QVBoxLayout* addDialogHeading(QWidget* content, const QString& title, int bottomMargin, int gapAfterSeparator);
// A 28-pixel choice box ("common_comboBox") with a list pop-up.
CTNComboBox* makeDialogComboBox(QWidget* parent);
// An 80 by 30 button of the background colour.
QPushButton* makeDialogButton(const QString& text, const char* objectName, const char* background, QWidget* parent);
