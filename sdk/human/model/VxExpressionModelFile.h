#pragma once

#include "CVxFloatMatrix.h"
#include "CVxString.h"

#include <cstddef>

// The three matrices of an expression shape model file: a 318 x 1 mean (106 points, planar x, y,
// z), a 318 x 37 basis (7 expression modes, then 30 shape modes) and a 1 x 37 variance row.
struct SVxExpressionModelMatrices {
    CVxFloatMatrix mean;
    CVxFloatMatrix basis;
    CVxFloatMatrix variances;
};

// Every record must be stored with exactly these sizes: the fit indexes the basis by them, so a
// file of other sizes is refused, not fitted. false leaves matrices unchanged.
bool readExpressionModelBytes(const unsigned char* data, std::size_t size, SVxExpressionModelMatrices& matrices);
// The same over a regular file; logs why a file cannot be read.
bool readExpressionModelFile(const CVxString& path, SVxExpressionModelMatrices& matrices);
