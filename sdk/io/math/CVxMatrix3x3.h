#pragma once

// A 3x3 matrix, single precision, column-major like CVxMatrix4x4: element (row r, column c) is
// values[3 * c + r]. Plain value; default constructed it is the identity.
class CVxMatrix3x3 {
public:
    float values[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
};
