/*
 * Cuts the name's width to the free span first, then centres that width and clamps it inside.
 */
#include "TNTitleBarLayout.h"

#include <QtGlobal>

TNNamePlace projectNamePlace(int middle, int nameWidth, int freeLeft, int freeRight)
{
    TNNamePlace place;
    place.width = qBound(0, nameWidth, qMax(0, freeRight - freeLeft));
    place.left = qBound(freeLeft, middle - place.width / 2, qMax(freeLeft, freeRight - place.width));
    return place;
}
