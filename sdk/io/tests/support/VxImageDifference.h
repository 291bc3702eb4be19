#pragma once

#include <QImage>

// How far two pictures are apart as a viewer sees them: the mean of |a - b| over the colour
// channels of every pixel, 0 to 255; 255 when the sizes differ or a picture is null.
double VxMeanColourDifference(const QImage& a, const QImage& b);
// The mean colour level of the picture, 0 (black) to 255.
double VxMeanColourLevel(const QImage& image);
