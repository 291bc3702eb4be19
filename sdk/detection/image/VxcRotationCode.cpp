/*
 * Turns a rotation code into degrees: 3 gives 270, 4 gives 0.
 */
#include "VxcRotationCode.h"

int VxcDegreesOfRotationCode(int rotationCode)
{
    return rotationCode >= 1 && rotationCode <= 3 ? rotationCode * 90 : 0;
}
