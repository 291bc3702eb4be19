#pragma once

class QImage;
class QLabel;

// Shows the picture in the label, scaled to the label's height (or into it, when the picture is
// taller than the label), with corners rounded by 4 pixels.
void setRoundedCover(QLabel* label, const QImage& image);
