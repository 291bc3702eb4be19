/*
 * Makes matrices from a seed or from given values, and checks results element by element, with a
 * plain double-precision product as the reference.
 */
#pragma once

#include "CVxFloatMatrix.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

// A single-channel matrix of seeded values in [-1, 1].
inline CVxFloatMatrix randomMatrix(int rows, int cols, unsigned seed)
{
    // The generator is local, so equal sizes and seeds give equal matrices whatever ran before.
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> values(-1.0f, 1.0f);
    CVxFloatMatrix m;
    m.create(rows, cols, 1);
    for (std::int64_t i = 0; i < m.valueCount(); ++i)
        m.ptr()[i] = values(generator);
    return m;
}

// Only the pointer is passed on, so values must hold at least rows * cols floats.
inline CVxFloatMatrix matrixOf(int rows, int cols, const std::vector<float>& values)
{
    CVxFloatMatrix m;
    m.createFrom(rows, cols, 1, values.data());
    return m;
}

// The product in double precision, element (i, j) of a * b.
inline double referenceProduct(const CVxFloatMatrix& a, const CVxFloatMatrix& b, int i, int j)
{
    double sum = 0;
    for (int k = 0; k < a.cols(); ++k)
        sum += double(*a.at(i, k)) * double(*b.at(k, j));
    return sum;
}

inline void expectMatricesNear(const CVxFloatMatrix& actual, const CVxFloatMatrix& expected, float tolerance)
{
    // A size mismatch ends this helper before any element is read, but the calling test goes on.
    ASSERT_EQ(actual.rows(), expected.rows());
    ASSERT_EQ(actual.cols(), expected.cols());
    for (int r = 0; r < actual.rows(); ++r) {
        for (int c = 0; c < actual.cols(); ++c)
            EXPECT_NEAR(*actual.at(r, c), *expected.at(r, c), tolerance) << "at " << r << ", " << c;
    }
}
