#pragma once

#include <QString>

class CTNDoubleSpinBox;
class CTNSlider;
class QAbstractButton;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the constant speed page and the sound page's speed page share.

// The speed slider of both: 1 to 1000 in four bands, 200 for 1x,
// 400 for 2x, 600 for 5x, 800 for 10x and 1000 for 100x. The multiple's spin box steps by 0.1 in
// the lowest band and by 1 in the highest, which both conversions set on it.

// 0 outside 1..1000.
double sliderToMultiple(int value, QDoubleSpinBox* multipleBox);
// Truncated; 0 outside (0, 100.1). The second band's factor 66 is the pages' own and not quite
// the inverse of the slider's 0.015 (4x gives 532, which reads back as 3.98).
int multipleToSlider(double multiple, QDoubleSpinBox* multipleBox);

// The pitch button's "checked" property follows its state, and its style is applied again so that
// the style sheet's rules on the property draw it.
void showCheckedProperty(QAbstractButton* button, bool checked);

// The rows of a speed page, top to bottom: a line, the title, the slider and the multiple, the
// clip's length, an arrow and the new length, a line, and the pitch button ("Paraphonia").
struct SSpeedRowNames {
    const char* firstLine;
    const char* secondLine;
    const char* timeText;
    QString title;
    QString timeTitle;
    QString pitchTitle;
};
struct SSpeedRows {
    CTNSlider* slider = nullptr;
    CTNDoubleSpinBox* multiple = nullptr;
    QLabel* clipTime = nullptr;
    CTNDoubleSpinBox* time = nullptr;
    QPushButton* pitch = nullptr;
};
SSpeedRows addSpeedRows(QWidget* owner, QVBoxLayout* rows, const SSpeedRowNames& names);
// The rows at their start: 1x over a 15-second clip, the pitch following the speed; the new
// length up to longestSeconds. Answers the clip length shown (15).
double initSpeedRows(const SSpeedRows& rows, double longestSeconds, const QString& multipleSuffix);
