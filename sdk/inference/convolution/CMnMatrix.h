#pragma once

#include <vector>

// A small dense float matrix, rows one after another, for building transforms.
struct SMnMatrix {
    int rows = 0;
    int columns = 0;
    std::vector<float> values;

    SMnMatrix() = default;
    SMnMatrix(int rowCount, int columnCount)
        : rows(rowCount)
        , columns(columnCount)
        , values(static_cast<std::size_t>(rowCount) * columnCount, 0.0f)
    {
    }
    float& at(int y, int x) { return values[static_cast<std::size_t>(y) * columns + x]; }
    float at(int y, int x) const { return values[static_cast<std::size_t>(y) * columns + x]; }
};

namespace CMnMatrix {

// a x b, summed in increasing k.
SMnMatrix product(const SMnMatrix& a, const SMnMatrix& b);
SMnMatrix transpose(const SMnMatrix& a);
// Row y divided by, or multiplied with, v[y].
SMnMatrix divideRows(const SMnMatrix& a, const std::vector<float>& v);
SMnMatrix multiplyRows(const SMnMatrix& a, const std::vector<float>& v);
// The product of two polynomials given as coefficient rows, lowest power first.
std::vector<float> polynomialProduct(const std::vector<float>& a, const std::vector<float>& b);

} // namespace CMnMatrix
