#pragma once

#include "SMnCoreKernels.h"
#include "SMnInt8Kernels.h"
#include "SMnMatrixKernels.h"

#include <cmath>
#include <cstdint>

// The portable entries of the kernel tables: the reference forms that define each entry's meaning.
void fillPortableFloatKernels(SMnCoreKernels& table);
void fillPortableInt8Kernels(SMnInt8Kernels& table);
void fillPortableMatrixKernels(SMnMatrixKernels& table);

// The engine's exponential: x clamped to [-87, 87], split into k ln 2 + r, a fifth-order polynomial
// of r times 2^k built from its exponent bits.
float engineExp(float x);

// The int8 output rule: rounded half away from zero, clamped to [-127, 127].
inline std::int8_t int8FromAccumulator(std::int32_t accumulator, std::int32_t bias, float scale)
{
    const float value = static_cast<float>(accumulator + bias) * scale;
    if (value < -127.0f)
        return -127;
    if (value > 127.0f)
        return 127;
    return static_cast<std::int8_t>(std::copysign(std::trunc(std::fabs(value) + 0.5f), value));
}
