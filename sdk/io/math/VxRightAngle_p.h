#pragma once

struct SVxSineCosine {
    float sine;
    float cosine;
};

// Sine and cosine of the angles (degrees) that rotations keep exact, so that right-angle turns of
// integer coordinates stay integer: 90, 270, -90, -270 and 180. False for any other angle.
inline bool VxRightAngleSineCosine(float angle, SVxSineCosine& result)
{
    if (angle == 90.0f || angle == -270.0f) {
        result = { 1.0f, 0.0f };
        return true;
    }
    if (angle == 270.0f || angle == -90.0f) {
        result = { -1.0f, 0.0f };
        return true;
    }
    if (angle == 180.0f) {
        result = { 0.0f, -1.0f };
        return true;
    }
    return false;
}
