#pragma once

// A direction of the plane (a tangent, a normal), single precision. Plain value.
class CVxVector2D {
public:
    float x = 0;
    float y = 0;
};
