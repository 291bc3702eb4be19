#pragma once

// A point of the plane, single precision. Plain value.
class CVxPointF {
public:
    float x = 0;
    float y = 0;
};
