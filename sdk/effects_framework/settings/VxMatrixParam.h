#pragma once

#include <cstdint>

class CVxMatrix4x4;
class IVxEffectSettings;

// Writes the matrix as the 16 floats of a float-array parameter, row by row: effects read such a
// parameter as a general matrix (CVxMatrix4x4 from 16 floats), which takes its values in rows. The
// matrix's own storage is by columns and would reach them transposed.
void VxSetMatrixParam(IVxEffectSettings* settings, std::int32_t id, const CVxMatrix4x4& matrix);
