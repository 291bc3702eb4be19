#pragma once

#include "CVxVector3D.h"

#include <cstdint>

// One light of the frame as the lit shaders read it, in the numbering of their light block.
struct SVxStoryboard3DEvaluatedLight {
    enum EType : std::int32_t { Directional = 0, Point = 1 };

    std::int32_t type = Directional;
    CVxVector3D colour;
    CVxVector3D position; // point lights
    CVxVector3D direction; // directional lights
    // Quadratic, linear and constant coefficient.
    CVxVector3D attenuation { 0, 0, 1 };
};
