/*
 * Plain loops over small dense matrices and coefficient rows, used to derive the Winograd
 * matrices. The functions return new values and leave their arguments alone; sizes are not
 * checked, so callers must pass matching ones.
 */
#include "CMnMatrix.h"

namespace CMnMatrix {

// Needs a.columns == b.rows; the result is a.rows x b.columns.
SMnMatrix product(const SMnMatrix& a, const SMnMatrix& b)
{
    SMnMatrix c(a.rows, b.columns);
    for (int y = 0; y < a.rows; ++y)
        for (int x = 0; x < b.columns; ++x) {
            float sum = 0.0f;
            for (int k = 0; k < a.columns; ++k)
                sum += a.at(y, k) * b.at(k, x);
            c.at(y, x) = sum;
        }
    return c;
}

SMnMatrix transpose(const SMnMatrix& a)
{
    SMnMatrix c(a.columns, a.rows);
    for (int y = 0; y < c.rows; ++y)
        for (int x = 0; x < c.columns; ++x)
            c.at(y, x) = a.at(x, y);
    return c;
}

// v needs an entry for each row, and none may be zero.
SMnMatrix divideRows(const SMnMatrix& a, const std::vector<float>& v)
{
    SMnMatrix c = a;
    for (int y = 0; y < c.rows; ++y)
        for (int x = 0; x < c.columns; ++x)
            c.at(y, x) /= v[static_cast<std::size_t>(y)];
    return c;
}

SMnMatrix multiplyRows(const SMnMatrix& a, const std::vector<float>& v)
{
    SMnMatrix c = a;
    for (int y = 0; y < c.rows; ++y)
        for (int x = 0; x < c.columns; ++x)
            c.at(y, x) *= v[static_cast<std::size_t>(y)];
    return c;
}

// Degrees add, so two rows of 2 give 3: {-1, 1} times {1, 1} is {-1, 0, 1}.
std::vector<float> polynomialProduct(const std::vector<float>& a, const std::vector<float>& b)
{
    std::vector<float> c(a.size() + b.size() - 1, 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i)
        for (std::size_t j = 0; j < a.size(); ++j)
            c[i + j] += a[j] * b[i];
    return c;
}

} // namespace CMnMatrix
