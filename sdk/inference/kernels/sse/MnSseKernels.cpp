#include "MnSseKernels_p.h"

#include "MnSsePackedMatMul_p.h"

void installSseInt8Kernels(CMnInt8Kernels& /*table*/)
{
}

void installSseMatrixKernels(CMnMatrixKernels& /*table*/)
{
}

void installSseCoreKernels(CMnFloatKernels& table)
{
    table.packC4 = MnSse::packC4;
    table.matMulTileSizes = MnSse::matMulTileSizes;
    table.packMatMulA = MnSse::packMatMulA;
    table.packMatMulB = MnSse::packMatMulB;
    table.packedMatMul = MnSse::packedMatMul;
    table.packedMatMulRemain = MnSse::packedMatMulRemain;
}
