#pragma once

// A rotation as a quaternion; not kept normalised. Plain value.
class CVxQuaternion {
public:
    float scalar = 1;
    float x = 0;
    float y = 0;
    float z = 0;
};
