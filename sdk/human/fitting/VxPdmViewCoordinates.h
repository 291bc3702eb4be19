#pragma once

#include <array>
#include <vector>

// Turns a fit from the model frame (y down, z away from the camera) into a y-up frame looking
// along -z: the y and z of every x, y, z triple, ty, tz and the angles a1 and a2 change sign (0
// becomes -0). Applying it twice restores the values.
void toViewCoordinates(std::vector<float>& points, std::array<float, 3>& translation, std::array<float, 3>& rotation);
