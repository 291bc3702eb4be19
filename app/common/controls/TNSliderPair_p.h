#pragma once

class QAbstractSpinBox;
class QFrame;
class QSlider;

// Lays out a slider pair: the slider, stretching, then the spin box of 70 by 20, no margins; the
// pair watches the presses and releases on both.
void layOutSliderPair(QFrame* pair, QSlider* slider, QAbstractSpinBox* spinBox);
