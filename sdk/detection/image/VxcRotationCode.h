#pragma once

// Rotation codes 1, 2 and 3 stand for 90, 180 and 270 degrees; any other code for 0.
int VxcDegreesOfRotationCode(int rotationCode);
