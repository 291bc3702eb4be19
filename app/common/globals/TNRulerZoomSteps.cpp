#include "TNRulerZoomSteps.h"

const QVector<int>& rulerZoomSteps()
{
    static const QVector<int> steps { 0, 216000, 108000, 54000, 36000, 18000, 9000, 3600, 1800, 900, 600, 300, 150, 60,
        30, 15, 10 };
    return steps;
}
