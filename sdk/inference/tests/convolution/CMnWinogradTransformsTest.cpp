/*
 * Checks the Winograd transforms from two sides. The hand-fixed transform functions are turned
 * back into matrices by probing them with unit vectors, and compared with the matrices a builder
 * generates for the same shape. The builder's matrices are then used for a complete small
 * convolution, whose result must equal the directly computed correlation, and its scaling is
 * checked against known values.
 */
#include "CMnMatrix.h"
#include "CMnWinogradBuilder.h"
#include "MnWinogradTransforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The matrix a transform applies, found by feeding it unit vectors: entry (i, k) is output i for
// input k, in every lane.
SMnMatrix appliedMatrix(MnWinogradTransform transform, int inputs, int outputs)
{
    // A transform is linear, so its response to unit vector k is column k of its matrix; hence
    // outputs are the rows and inputs the columns.
    SMnMatrix matrix(outputs, inputs);
    for (int k = 0; k < inputs; ++k) {
        std::vector<float> source(static_cast<std::size_t>(inputs) * 4, 0.0f);
        std::fill(source.begin() + 4 * k, source.begin() + 4 * k + 4, 1.0f);
        // Filled with -7 so that an output the transform fails to write shows up as a wrong entry,
        // where a zero could pass for a real one.
        std::vector<float> destination(static_cast<std::size_t>(outputs) * 4, -7.0f);
        // Both steps are 4 floats, as the elements lie packed one after another with four lanes
        // each.
        transform(source.data(), destination.data(), 4, 4);
        for (int i = 0; i < outputs; ++i) {
            for (int lane = 1; lane < 4; ++lane)
                EXPECT_EQ(destination[4 * i + lane], destination[4 * i]);
            matrix.at(i, k) = destination[4 * i];
        }
    }
    return matrix;
}

void expectNearMatrix(const SMnMatrix& actual, const SMnMatrix& expected, double tolerance)
{
    // Sizes are asserted first because the loop indexes both matrices with the same bounds.
    ASSERT_EQ(actual.rows, expected.rows);
    ASSERT_EQ(actual.columns, expected.columns);
    for (int y = 0; y < actual.rows; ++y)
        for (int x = 0; x < actual.columns; ++x)
            EXPECT_NEAR(actual.at(y, x), expected.at(y, x), tolerance) << y << "," << x;
}

TEST(CMnWinogradTransformsTest, TheFixedTransformsAreTheGeneratedOnesForEveryAllowedShape)
{
    for (int alpha : { 4, 6, 8 }) {
        for (int m = 2; m < alpha; ++m) {
            const MnWinogradTransform output = outputTransformFor(alpha, m);
            // A transform of size alpha serves every split with m + r - 1 = alpha: for alpha 8, m
            // = 6 goes with a kernel of 3 and m = 7 with a kernel of 2.
            const int r = alpha - m + 1;
            if (alpha == 4 && m > 3) {
                EXPECT_EQ(output, nullptr);
                continue;
            }
            SCOPED_TRACE(::testing::Message() << "alpha " << alpha << ", m " << m);
            ASSERT_NE(output, nullptr);
            const CMnWinogradBuilder builder(m, r, 1.0f, true);
            expectNearMatrix(appliedMatrix(output, alpha, m), CMnMatrix::transpose(builder.a()), 1e-4);
            // The input transform is looked up by alpha alone but compared for each m, so the
            // builder must give the same B for all splits of one alpha.
            expectNearMatrix(
                appliedMatrix(inputTransformFor(alpha), alpha, alpha), CMnMatrix::transpose(builder.b()), 1e-3);
        }
    }
    // An output as large as alpha would mean a kernel of 1, and 5 is not a supported alpha; the
    // lookups answer both with null.
    EXPECT_EQ(outputTransformFor(4, 4), nullptr);
    EXPECT_EQ(outputTransformFor(6, 6), nullptr);
    EXPECT_EQ(outputTransformFor(8, 8), nullptr);
    EXPECT_EQ(outputTransformFor(5, 3), nullptr);
    EXPECT_EQ(inputTransformFor(5), nullptr);
}

// A^T [(G g G^T) . (B^T d B)] A is the valid correlation of the window with the kernel.
TEST(CMnWinogradTransformsTest, TheBuiltMatricesComputeTheCorrelationOfAWindow)
{
    for (int m : { 2, 4, 6 }) {
        const int r = 3;
        const CMnWinogradBuilder builder(m, r, 1.0f, true);
        const int alpha = builder.alpha();
        // The window is alpha = m + r - 1 on a side, just enough for m positions of the kernel
        // each way. The fill runs from -1 to 1.5 without symmetry, so swapped rows and columns
        // would show.
        SMnMatrix window(alpha, alpha);
        for (int i = 0; i < alpha * alpha; ++i)
            window.values[static_cast<std::size_t>(i)] = static_cast<float>((i * 7) % 11) * 0.25f - 1.0f;
        const std::vector<float> kernel { 0.5f, -1.0f, 0.25f, 2.0f, 1.0f, -0.5f, 0.75f, 0.0f, -1.5f };
        const SMnMatrix bt = CMnMatrix::transpose(builder.b());
        const SMnMatrix transformedInput = CMnMatrix::product(CMnMatrix::product(bt, window), builder.b());
        SMnMatrix product = builder.transformKernel(kernel.data());
        // Element by element, not a matrix product: this is the step that replaces the sliding
        // multiplications, 16 products for m = 2 where the direct sum takes 4 * 9 = 36.
        for (std::size_t i = 0; i < product.values.size(); ++i)
            product.values[i] *= transformedInput.values[i];
        const SMnMatrix result
            = CMnMatrix::product(CMnMatrix::product(CMnMatrix::transpose(builder.a()), product), builder.a());
        for (int y = 0; y < m; ++y)
            for (int x = 0; x < m; ++x) {
                double expected = 0.0;
                // The kernel is not flipped, which makes this a correlation, as convolution layers
                // compute it.
                for (int ky = 0; ky < r; ++ky)
                    for (int kx = 0; kx < r; ++kx)
                        expected += static_cast<double>(window.at(y + ky, x + kx)) * kernel[ky * r + kx];
                EXPECT_NEAR(result.at(y, x), expected, 1e-3 * std::max(1.0, std::fabs(expected)))
                    << m << ": " << y << "," << x;
            }
    }
}

TEST(CMnWinogradTransformsTest, TheBuilderScalesGByThePointProducts)
{
    const CMnWinogradBuilder f23(2, 3, 1.0f, true);
    // Four rows of three. The rows for the points 1 and -1 are (1, 1, 1) and (1, -1, 1), each
    // divided by 2. The values are exact in binary, so they can be compared without a tolerance.
    const std::vector<float> g23 { 1, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f, 0.5f, 0, 0, 1 };
    EXPECT_EQ(f23.g().values, g23);
    // The first row is divided by the size of the product of the other points: 1 * 1 * 2 * 2 = 4
    // here, and 1 * 1 * 2 * 2 * 3 * 3 = 36 on the next line.
    EXPECT_FLOAT_EQ(CMnWinogradBuilder(4, 3, 1.0f, true).g().at(0, 0), 0.25f);
    EXPECT_FLOAT_EQ(CMnWinogradBuilder(6, 3, 1.0f, true).g().at(0, 0), 1.0f / 36.0f);
    // With the constant term first, (x - 1)(x + 1) = x^2 - 1.
    EXPECT_EQ(CMnMatrix::polynomialProduct(CMnMatrix::polynomialProduct({ 1 }, { -1, 1 }), { 1, 1 }),
        (std::vector<float> { -1, 0, 1 }));
}

} // namespace
