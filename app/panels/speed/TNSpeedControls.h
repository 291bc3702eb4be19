#pragma once

class QAbstractButton;
class QDoubleSpinBox;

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
