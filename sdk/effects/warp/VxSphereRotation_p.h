#pragma once

#include <array>

// A 3 x 3 matrix stored column after column, as a std140 mat3 takes it.
using VxMatrix3 = std::array<float, 9>;

// The turn of a panorama's sphere: about the x axis by -pitch x pitchSign degrees, then about the
// y axis by -yaw degrees (right-handed, each new turn multiplied on the right). Turns within
// 0.00001 degrees are left out.
VxMatrix3 VxSphereRotation(float yaw, float pitch, float pitchSign);
