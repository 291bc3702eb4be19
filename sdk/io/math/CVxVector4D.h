#pragma once

// A homogeneous point or four-component value, single precision. Plain value.
class CVxVector4D {
public:
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
};
