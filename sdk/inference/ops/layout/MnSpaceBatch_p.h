#pragma once

#include "CMnErrorCode.h"
#include "CMnTensor.h"
#include "NetModel_generated.h"

// What SpaceToBatchND and BatchToSpaceND share: their SpaceBatch table and the checks of their
// packed tensors.

struct SSpaceBatchShape {
    int blockHeight = 1;
    int blockWidth = 1;
    // The padding of SpaceToBatchND, the crops of BatchToSpaceND.
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

// Batch, channels, height and width by the tensor's format.
struct SPlaneGeometry {
    int batch = 0;
    int channels = 0;
    int height = 0;
    int width = 0;
};

// ceil(a / d) for d > 0 and any a; integer division rounds toward zero.
inline int spaceBatchCeil(int a, int d)
{
    return a > 0 ? (a + d - 1) / d : -(-a / d);
}

// False, after a log line, without a SpaceBatch table whose blockShape holds 2 int32s and whose
// padding holds 4.
bool readSpaceBatchShape(const MnNet::Op* op, SSpaceBatchShape& shape);

SPlaneGeometry planeGeometry(const CMnTensor& tensor);

// 0 when the blocks are positive, the edges not negative, both tensors packed 4-dimensional of 4-byte
// elements and of equal channels, and the stacked tensor's batch and plane those that the full
// plane gives; else 3 (size error) or 2 for other layouts or element sizes, after a log line.
CMnErrorCode checkSpaceBatch(const char* opName, const SSpaceBatchShape& shape, const CMnTensor& full,
    const CMnTensor& stacked);
