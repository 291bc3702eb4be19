#pragma once

#include "CMnBackend.h"
#include "CMnCpuBackend.h"
#include "SMnCoreKernels.h"

// The tile shape of the backend's packers and packed products: e rows of A and C, l, h columns of B.
struct SMnMatMulTileShape {
    int e = 0, l = 0, h = 0;
};

inline SMnMatMulTileShape matMulTileShape(const CMnBackend* backend)
{
    SMnMatMulTileShape shape;
    static_cast<const CMnCpuBackend*>(backend)->floatKernels()->matMulTileSizes(&shape.e, &shape.l, &shape.h);
    return shape;
}
