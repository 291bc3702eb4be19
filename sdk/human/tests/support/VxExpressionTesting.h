#pragma once

#include "FaceModelFiles.h"

#include <string>
#include <vector>

inline constexpr int kExpressionTestPoints = 106;
inline constexpr int kExpressionTestModes = 37;

// A model whose modes each move one coordinate of one point by 10, so that the fit is exact:
// expression mode k moves the x of mesh point kExpressionPoint[k], shape mode j the z of point j.
inline constexpr int kExpressionPoint[7] = { 53, 54, 90, 91, 92, 93, 94 };

inline std::vector<float> meshOfMean()
{
    std::vector<float> mesh;
    for (int i = 0; i < kExpressionTestPoints; ++i)
        mesh.insert(mesh.end(), { float(i), float(2 * i), float(100 + i) });
    return mesh;
}

inline std::string expressionModelFile(int basisRows = 3 * kExpressionTestPoints)
{
    std::vector<float> planarMean(3 * kExpressionTestPoints);
    const std::vector<float> mesh = meshOfMean();
    for (int i = 0; i < kExpressionTestPoints; ++i)
        for (int axis = 0; axis < 3; ++axis)
            planarMean[std::size_t(axis * kExpressionTestPoints + i)] = mesh[std::size_t(3 * i + axis)];
    std::vector<float> basis(std::size_t(basisRows) * kExpressionTestModes, 0.0f);
    for (int k = 0; k < 7; ++k)
        basis[std::size_t(kExpressionPoint[k] * kExpressionTestModes + k)] = 10.0f;
    for (int j = 0; j < 30 && 2 * kExpressionTestPoints + j < basisRows; ++j)
        basis[std::size_t((2 * kExpressionTestPoints + j) * kExpressionTestModes + 7 + j)] = 10.0f;
    return FaceModelFiles::record({ 3 * kExpressionTestPoints, 1, 5, planarMean })
        + FaceModelFiles::record({ basisRows, kExpressionTestModes, 5, basis })
        + FaceModelFiles::record({ 1, kExpressionTestModes, 5, std::vector<float>(kExpressionTestModes, 1e6f) });
}
