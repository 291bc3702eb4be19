/*
 * Derives the Winograd matrices for a block size and kernel size from interpolation points. The
 * constructor builds A and G as power tables and B from Lagrange polynomials, then may move the
 * divisors from B into G; transformKernel applies G to a kernel from both sides.
 */
#include "CMnWinogradBuilder.h"

#include <cmath>

namespace {

// n x alpha: row p holds the p-th powers of the finite points, the last column the point at
// infinity, which only the highest power sees.
SMnMatrix winogradPowerTable(const std::vector<float>& points, int n, int alpha)
{
    SMnMatrix table(n, alpha);
    for (int p = 0; p < n; ++p) {
        // Row 0 is set to ones directly, the point 0 included.
        for (int i = 0; i < alpha - 1; ++i)
            table.at(p, i) = p == 0 ? 1.0f : std::pow(points[static_cast<std::size_t>(i)], static_cast<float>(p));
        table.at(p, alpha - 1) = p == n - 1 ? 1.0f : 0.0f;
    }
    return table;
}

// Lagrange's basis over the finite points, extended by the point at infinity.
SMnMatrix winogradInputMatrix(const std::vector<float>& points, int alpha)
{
    const int n = alpha - 1;
    SMnMatrix basis(n, n);
    std::vector<float> scale(static_cast<std::size_t>(n), 1.0f);
    for (int i = 0; i < n; ++i) {
        std::vector<float> polynomial { 1.0f };
        for (int j = 0; j < n; ++j) {
            if (j == i)
                continue;
            // Multiplies in the factor (x - points[j]). scale[i] gathers the value of the same
            // product at points[i], so the points must be distinct or the division below is by
            // zero.
            polynomial = CMnMatrix::polynomialProduct(polynomial, { -points[static_cast<std::size_t>(j)], 1.0f });
            scale[static_cast<std::size_t>(i)]
                *= points[static_cast<std::size_t>(i)] - points[static_cast<std::size_t>(j)];
        }
        for (int k = 0; k < n; ++k)
            basis.at(i, k) = polynomial[static_cast<std::size_t>(k)];
    }
    const SMnMatrix lagrange = CMnMatrix::transpose(CMnMatrix::divideRows(basis, scale));
    SMnMatrix reduction(n, alpha);
    for (int i = 0; i < n; ++i) {
        reduction.at(i, i) = 1.0f;
        // The finite points only fix polynomials below degree n, so the last column subtracts what
        // x^n leaves at them. For points 0, 1, -1 it becomes 0, -1, 0, and the corner set later
        // adds the 1.
        reduction.at(i, n) = -std::pow(points[static_cast<std::size_t>(i)], static_cast<float>(n));
    }
    const SMnMatrix product = CMnMatrix::product(lagrange, reduction);
    SMnMatrix result(alpha, alpha);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < alpha; ++x)
            result.at(y, x) = product.at(y, x);
    result.at(n, n) = 1.0f;
    return result;
}

} // namespace

CMnWinogradBuilder::CMnWinogradBuilder(int m, int r, float step, bool divideInG)
    : m_alpha(m + r - 1)
    , m_r(r)
{
    std::vector<float> points(static_cast<std::size_t>(m_alpha), 0.0f);
    float sign = 1.0f;
    for (int i = 0; i + 1 < m_alpha; ++i) {
        // With step 1 and alpha 4 this gives 0, 1, -1, 2; the last entry is unused, as that column
        // stands for infinity.
        points[static_cast<std::size_t>(i) + 1] = sign * static_cast<float>(1 + i / 2) * step;
        sign = -sign;
    }
    m_a = CMnMatrix::transpose(winogradPowerTable(points, m, m_alpha));
    std::vector<float> scale(static_cast<std::size_t>(m_alpha), 1.0f);
    for (int i = 0; i < m_alpha - 1; ++i)
        for (int j = 0; j < m_alpha - 1; ++j)
            if (j != i)
                scale[static_cast<std::size_t>(i)]
                    *= points[static_cast<std::size_t>(i)] - points[static_cast<std::size_t>(j)];
    // Keeps the first input row positive: for alpha 4 the product is -1, and the flip yields 1, 0,
    // -1, 0 as in the fixed table. G is divided by the same value, so the result is unchanged.
    if (scale[0] < 0)
        scale[0] = -scale[0];
    m_g = CMnMatrix::transpose(winogradPowerTable(points, r, m_alpha));
    const SMnMatrix input = winogradInputMatrix(points, m_alpha);
    if (divideInG) {
        // The factors cancel between G and B, leaving whole numbers in B at step 1. For alpha 4
        // and r 3 the row of point 1 in G becomes 0.5, 0.5, 0.5.
        m_g = CMnMatrix::divideRows(m_g, scale);
        m_b = CMnMatrix::transpose(CMnMatrix::multiplyRows(CMnMatrix::transpose(input), scale));
    } else {
        m_b = input;
    }
}

// Reads r * r floats, row by row.
SMnMatrix CMnWinogradBuilder::transformKernel(const float* kernel) const
{
    SMnMatrix k(m_r, m_r);
    k.values.assign(kernel, kernel + m_r * m_r);
    return CMnMatrix::product(CMnMatrix::product(m_g, k), CMnMatrix::transpose(m_g));
}
