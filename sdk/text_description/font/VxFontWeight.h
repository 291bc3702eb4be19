#pragma once

// The two weight scales of fonts: Qt's 0-99 (Normal 50, Bold 75) and the 100-900 scale of font files
// and style sheets. Each maps a range of the one scale onto one step of the other.
int VxQtWeightToCssWeight(int weight);
int VxCssWeightToQtWeight(int weight);
