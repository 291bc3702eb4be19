#pragma once

class QImage;

// The mean absolute difference of two pictures' red, green and blue levels (0 to 255) over every
// pixel. Not a number when they are empty or not of one size, so that no comparison with it holds.
double meanChannelDifference(const QImage& a, const QImage& b);
