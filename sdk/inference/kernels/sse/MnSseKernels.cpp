/*
 * Points the int8 and core function tables at the SSE kernels by plain pointer assignment. Entries
 * not assigned here keep what the table already held, so the portable kernels must be filled in
 * first.
 */
#include "MnSseKernels_p.h"

#include "MnSseFloatKernels_p.h"
#include "MnSseInt8Kernels_p.h"
#include "MnSsePackedMatMul_p.h"

void installSseInt8Kernels(SMnInt8Kernels& table)
{
    table.floatToInt8C4 = MnSse::floatToInt8C4;
    table.reluInt8 = MnSse::reluInt8;
    table.addInt8C4 = MnSse::addInt8C4;
    table.depthwiseInt8Unit = MnSse::depthwiseInt8Unit;
    table.depthwiseInt8Line = MnSse::depthwiseInt8Line;
    table.depthwiseInt8Line3x3 = MnSse::depthwiseInt8Line3x3;
    table.int8ToFloatC4 = MnSse::int8ToFloatC4;
}

void installSseCoreKernels(SMnCoreKernels& table)
{
    table.addBias = MnSse::addBias;
    table.addBiasRelu = MnSse::addBiasRelu;
    table.addBiasRelu6 = MnSse::addBiasRelu6;
    table.packC4 = MnSse::packC4;
    table.unpackC4 = MnSse::unpackC4;
    table.copyC4 = MnSse::copyC4;
    table.expNegative = MnSse::expNegative;
    // The tile sizes, packers and products from here to packedMatMulRemain must change together:
    // packMatMulA lays out tiles of 12 rows, and packedMatMul steps 12 floats per depth through
    // them without checking.
    table.matMulTileSizes = MnSse::matMulTileSizes;
    table.packMatMulA = MnSse::packMatMulA;
    table.packMatMulB = MnSse::packMatMulB;
    table.packedMatMul = MnSse::packedMatMul;
    table.packedMatMulRemain = MnSse::packedMatMulRemain;
    table.reduceMin8 = MnSse::reduceMin8;
    table.reduceMax8 = MnSse::reduceMax8;
    table.leakyRelu = MnSse::leakyRelu;
    table.preluC4 = MnSse::preluC4;
    table.relu6 = MnSse::relu6;
    table.softmax = MnSse::softmax;
}
