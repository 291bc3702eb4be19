/*
 * Exercises the float matrix and the free functions that work on it, from handle sharing and
 * reshaping up to products, transposes and per-thread block reuse. Inputs are small literals with
 * hand-worked results, or random matrices from fixed seeds, so a failure repeats with the same
 * values. Products are first held to a double-precision reference; later tests then compare one
 * route to a result with another, such as a single row against the whole product, and those
 * comparisons are exact.
 */
#include "CVxFloatMatrix.h"
#include "LoggerTest.h"
#include "VxMatrixTesting.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <cstring>
#include <thread>

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class CVxFloatMatrixTest : public LoggerTest { };

TEST_F(CVxFloatMatrixTest, ReshapeKeepsTheDataAndLogsSizesThatDoNotDivide)
{
    // Sizes that do not divide are logged but still applied with truncating division: six floats
    // in four rows give 6 / 4 = 1 column, two floats in three rows give 0 columns, and three
    // floats in two channels give 1. Zero new rows keeps the row count. The last case folds
    // channels as well, 4 x 2 x 2 = 16 floats in one row.
    const struct {
        int rows, cols, channels;
        int newChannels, newRows;
        int expectRows, expectCols, expectChannels;
        const char* message; // null: nothing is logged
    } cases[] = {
        { 2, 3, 1, 1, 0, 2, 3, 1, nullptr },
        { 2, 3, 1, 1, 3, 3, 2, 1, nullptr },
        { 2, 3, 1, 1, 4, 4, 1, 1, "The total number of matrix elements is not divisible by the new number of rows" },
        { 1, 3, 1, 2, 0, 1, 1, 2, "The total width is not divisible by the new number of channels" },
        { 1, 2, 1, 1, 3, 3, 0, 1, "Bad new number of rows" },
        { 4, 2, 2, 1, 1, 1, 16, 1, nullptr },
    };
    for (const auto& c : cases) {
        CVxFloatMatrix m;
        m.zeros(c.rows, c.cols, c.channels);
        CVxFloatMatrix reshaped;
        const std::string log = debugOutputOf([&] { reshaped = m.reshape(c.newChannels, c.newRows); });
        EXPECT_EQ(reshaped.rows(), c.expectRows) << c.rows << "x" << c.cols << " to " << c.newRows;
        EXPECT_EQ(reshaped.cols(), c.expectCols) << c.rows << "x" << c.cols << " to " << c.newRows;
        EXPECT_EQ(reshaped.channels(), c.expectChannels);
        // The result is another view of the same storage, even for the sizes that were logged.
        EXPECT_EQ(reshaped.ptr(), m.ptr());
        if (c.message)
            EXPECT_THAT(log, HasSubstr(c.message));
        else
            EXPECT_THAT(log, IsEmpty());
    }
}

TEST_F(CVxFloatMatrixTest, InterleavedPointsBecomePlanarAndBack)
{
    std::vector<float> points = { 1, 10, 100, 2, 20, 200 };
    // Two x, y, z points are viewed as 2 x 3, transposed to 3 x 2 (1 2 / 10 20 / 100 200) and then
    // flattened into one column, so all x come first, then all y, then all z.
    const CVxFloatMatrix planar = CVxFloatMatrix::fromVector(points).reshape(1, 2).transposed().reshape(1, 6);
    ASSERT_EQ(planar.rows(), 6);
    EXPECT_EQ(std::vector<float>(planar.ptr(), planar.ptr() + 6), (std::vector<float> { 1, 2, 10, 20, 100, 200 }));
    const CVxFloatMatrix back = planar.reshape(1, 3).transposed();
    EXPECT_EQ(std::vector<float>(back.ptr(), back.ptr() + 6), points);
}

TEST_F(CVxFloatMatrixTest, HandlesShareStorageUntilACopyIsAskedFor)
{
    CVxFloatMatrix a;
    a.zeros(3, 4);
    CVxFloatMatrix shared = a;
    // Asking for the size it already has must not detach the handle: the write below through one
    // handle has to show in the other.
    a.create(3, 4, 1);
    EXPECT_EQ(a.ptr(), shared.ptr()) << "create with the current sizes keeps the storage";
    *a.at(1, 2) = 5;
    EXPECT_EQ(*shared.at(1, 2), 5.0f);
    const CVxFloatMatrix copy = a.clone();
    *a.at(1, 2) = 6;
    EXPECT_EQ(*copy.at(1, 2), 5.0f);
    // Four values instead of twelve need another block, so this handle lets go of the shared one,
    // which still holds the 6 written last.
    a.create(2, 2, 1);
    EXPECT_NE(a.ptr(), shared.ptr());
    EXPECT_EQ(*shared.at(1, 2), 6.0f) << "the other handle keeps the old storage";
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a.ptr()) % 64, 0u);
    CVxFloatMatrix& alias = a;
    // This handle is now the sole owner of its block, so an assignment that released the old
    // storage before taking the new would free what it is about to keep.
    a = alias;
    EXPECT_FALSE(a.isEmpty());

    std::vector<float> values = { 1, 2, 3 };
    // The view points straight into the vector, so the vector must outlive it, and releasing the
    // view must neither free nor alter the values.
    CVxFloatMatrix view = CVxFloatMatrix::fromVector(values);
    EXPECT_EQ(view.ptr(), values.data());
    view.release();
    EXPECT_TRUE(view.isEmpty());
    EXPECT_EQ(values, (std::vector<float> { 1, 2, 3 }));

    CVxFloatMatrix empty;
    empty.copyTo(a);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_TRUE(empty.clone().isEmpty());
}

TEST_F(CVxFloatMatrixTest, ProductMatchesADoubleReferenceOverEveryRemainder)
{
    // Between them the column counts leave every remainder by four: 7 leaves 3, 6 leaves 2, 5
    // leaves 1 and 4 leaves 0. The inner sizes do so too.
    const struct {
        int m, k, n;
    } shapes[] = { { 3, 5, 7 }, { 1, 1, 1 }, { 6, 212, 6 }, { 4, 3, 4 }, { 5, 9, 5 }, { 2, 17, 8 }, { 30, 30, 30 } };
    unsigned seed = 1;
    for (const auto& s : shapes) {
        const CVxFloatMatrix a = randomMatrix(s.m, s.k, seed++);
        const CVxFloatMatrix b = randomMatrix(s.k, s.n, seed++);
        const CVxFloatMatrix product = VxMatMultiply(a, b);
        ASSERT_EQ(product.rows(), s.m);
        ASSERT_EQ(product.cols(), s.n);
        for (int i = 0; i < s.m; ++i) {
            for (int j = 0; j < s.n; ++j) {
                // The mask rounds the column count down to a multiple of four. With 3 x 5 x 7,
                // columns 0 to 3 may be off by 1e-5 * 5 = 5e-5, as float error grows with the
                // length of the sum, while columns 4 to 6 must be within 1e-6.
                const double expected = referenceProduct(a, b, i, j);
                // Columns past the last full group of four are summed in double precision.
                const double tolerance = j >= (s.n & ~3) ? 1e-6 : 1e-5 * s.k;
                EXPECT_NEAR(*product.at(i, j), expected, tolerance) << s.m << "x" << s.k << "x" << s.n;
            }
        }
    }
    EXPECT_TRUE(VxMatMultiply(CVxFloatMatrix(), CVxFloatMatrix()).isEmpty());
}

// Rows may be computed together, but each row's sums must come out as that row's product alone
// does, to the bit: the fits compare results across frames and threads.
TEST_F(CVxFloatMatrixTest, EachRowOfAProductIsThatRowsProductToTheBit)
{
    const struct {
        int m, k, n;
    } shapes[] = { { 2, 212, 6 }, { 3, 5, 7 }, { 5, 9, 13 }, { 36, 212, 36 }, { 7, 1, 8 }, { 3, 318, 30 },
        { 2, 31, 14 }, { 3, 30, 318 } };
    unsigned seed = 40;
    for (const auto& s : shapes) {
        const CVxFloatMatrix a = randomMatrix(s.m, s.k, seed++);
        const CVxFloatMatrix b = randomMatrix(s.k, s.n, seed++);
        const CVxFloatMatrix product = VxMatMultiply(a, b);
        for (int i = 0; i < s.m; ++i) {
            CVxFloatMatrix row;
            // Takes row i as k consecutive floats, which relies on the values of a row lying side
            // by side in storage.
            row.createFrom(1, s.k, 1, a.at(i, 0));
            const CVxFloatMatrix alone = VxMatMultiply(row, b);
            for (int j = 0; j < s.n; ++j)
                ASSERT_EQ(*product.at(i, j), *alone.at(0, j))
                    << s.m << "x" << s.k << "x" << s.n << " at " << i << ", " << j;
        }
    }
}

// The rigid fit takes its Hessian from Jt alone; a step must not change by a bit for it. Six rows
// over every tail of the four-wide sums, a row of negative zeros among them, and row counts that
// take the product with the copy.
TEST_F(CVxFloatMatrixTest, AGramMatrixIsTheProductWithTheTransposeToTheBit)
{
    const struct {
        int rows, k;
    } shapes[] = { { 6, 1 }, { 6, 2 }, { 6, 3 }, { 6, 4 }, { 6, 5 }, { 6, 7 }, { 6, 212 }, { 6, 213 }, { 6, 318 },
        { 5, 212 }, { 7, 9 } };
    unsigned seed = 90;
    for (const auto& s : shapes) {
        CVxFloatMatrix rows = randomMatrix(s.rows, s.k, seed++);
        // Sums of zeros show where a sum starts: begun from +0 it ends as +0, but begun from its
        // first product it can stay -0. Both routes must agree on that sign.
        for (int p = 0; p < s.k; ++p)
            *rows.at(2, p) = -0.0f;
        const CVxFloatMatrix expected = VxMatMultiply(rows, rows.transposed());
        CVxFloatMatrix gram;
        VxMatGramInto(rows, gram);
        ASSERT_EQ(gram.rows(), s.rows);
        ASSERT_EQ(gram.cols(), s.rows);
        for (int i = 0; i < s.rows; ++i) {
            for (int j = 0; j < s.rows; ++j) {
                // The bits are compared as integers because a float comparison counts -0 and +0 as
                // equal and would miss a changed sign.
                std::uint32_t got, want;
                std::memcpy(&got, gram.at(i, j), sizeof got);
                std::memcpy(&want, expected.at(i, j), sizeof want);
                ASSERT_EQ(got, want) << s.rows << "x" << s.k << " at " << i << ", " << j;
            }
        }
    }
}

TEST_F(CVxFloatMatrixTest, TransposeMovesWholeElementsForAnyChannelCount)
{
    for (int channels : { 1, 2, 3 }) {
        for (const auto& [rows, cols] :
            { std::pair { 5, 7 }, std::pair { 4, 4 }, std::pair { 1, 9 }, std::pair { 9, 2 } }) {
            CVxFloatMatrix m;
            m.create(rows, cols, channels);
            // Each float holds its own index, so a misplaced value cannot pass for another. With 5
            // x 7 and three channels, element (1, 2) holds (1 * 7 + 2) * 3 = 27, then 28 and 29,
            // and these must arrive at (2, 1) in that order.
            for (std::int64_t i = 0; i < m.valueCount(); ++i)
                m.ptr()[i] = float(i);
            const CVxFloatMatrix t = m.transposed();
            ASSERT_EQ(t.rows(), cols);
            ASSERT_EQ(t.cols(), rows);
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    for (int k = 0; k < channels; ++k)
                        ASSERT_EQ(t.at(c, r)[k], m.at(r, c)[k]) << channels << " channels, " << rows << "x" << cols;
                }
            }
        }
    }
}

TEST_F(CVxFloatMatrixTest, ElementWiseOperationsCoverEveryTailLength)
{
    // The lengths fall on and around multiples of four and sixteen; 37, for example, is 2 * 16 + 4
    // + 1.
    for (int count : { 1, 3, 4, 15, 16, 17, 37 }) {
        const CVxFloatMatrix a = randomMatrix(1, count, 11);
        const CVxFloatMatrix b = randomMatrix(1, count, 12);
        const CVxFloatMatrix sum = VxMatAdd(a, b);
        const CVxFloatMatrix difference = VxMatSubtract(a, b);
        const CVxFloatMatrix scaled = VxMatScale(3.0f, a);
        CVxFloatMatrix product;
        a.multiplyElements(b, product);
        CVxFloatMatrix reciprocal;
        VxMatDivideScalar(1.0f, b, reciprocal);
        // Adding in place writes to the handle's storage, so it works on a clone; otherwise the
        // values read from the first operand below would already be sums.
        CVxFloatMatrix accumulated = a.clone();
        accumulated.addInPlace(b);
        for (int i = 0; i < count; ++i) {
            const float x = a.ptr()[i];
            const float y = b.ptr()[i];
            EXPECT_EQ(sum.ptr()[i], x + y);
            EXPECT_EQ(difference.ptr()[i], x - y);
            EXPECT_EQ(scaled.ptr()[i], x * 3.0f);
            EXPECT_EQ(product.ptr()[i], x * y);
            EXPECT_EQ(reciprocal.ptr()[i], 1.0f / y);
            EXPECT_EQ(accumulated.ptr()[i], x + y);
        }
    }
}

// The fits reuse one output across their steps: an output of the right size keeps its block, a
// stale one of another size is remade, and either way the values are those of the returning forms.
TEST_F(CVxFloatMatrixTest, IntoFormsFillKeptOutputsWithTheReturnedValues)
{
    const struct {
        int m, k, n;
    } shapes[] = { { 1, 318, 30 }, { 36, 212, 36 }, { 5, 9, 13 }, { 7, 1, 1 } };
    unsigned seed = 70;
    // Declared outside the loop so that each shape meets the outputs left by the one before: the
    // first pass has to resize the product, the second finds it the right size and must keep its
    // pointer.
    CVxFloatMatrix product, sum, difference, transposed;
    for (const auto& s : shapes) {
        const CVxFloatMatrix a = randomMatrix(s.m, s.k, seed++);
        const CVxFloatMatrix b = randomMatrix(s.k, s.n, seed++);
        const CVxFloatMatrix other = randomMatrix(s.m, s.k, seed++);
        for (int pass = 0; pass < 2; ++pass) {
            const float* kept = product.ptr();
            VxMatMultiplyInto(a, b, product);
            if (pass == 1)
                EXPECT_EQ(product.ptr(), kept) << s.m << "x" << s.k << "x" << s.n;
            VxMatAddInto(a, other, sum);
            VxMatSubtractInto(a, other, difference);
            a.transposeInto(transposed);
            // Both arrays keep the same order, so the index printed on failure names the
            // operation: 0 product, 1 sum, 2 difference, 3 transpose.
            const CVxFloatMatrix expected[] = { VxMatMultiply(a, b), VxMatAdd(a, other), VxMatSubtract(a, other),
                a.transposed() };
            const CVxFloatMatrix* actual[] = { &product, &sum, &difference, &transposed };
            for (int which = 0; which < 4; ++which) {
                ASSERT_EQ(actual[which]->rows(), expected[which].rows()) << which;
                ASSERT_EQ(actual[which]->cols(), expected[which].cols()) << which;
                for (std::int64_t i = 0; i < expected[which].valueCount(); ++i)
                    ASSERT_EQ(actual[which]->ptr()[i], expected[which].ptr()[i]) << which << " at " << i;
            }
        }
    }
    // An output may be an input of the element-wise forms.
    CVxFloatMatrix accumulated = matrixOf(1, 5, { 1, 2, 3, 4, 5 });
    VxMatAddInto(accumulated, matrixOf(1, 5, { 10, 20, 30, 40, 50 }), accumulated);
    expectMatricesNear(accumulated, matrixOf(1, 5, { 11, 22, 33, 44, 55 }), 0);
    // The output still holds the 7 x 1 product of the last shape, and empty operands must clear
    // it.
    VxMatMultiplyInto(CVxFloatMatrix(), CVxFloatMatrix(), product);
    EXPECT_TRUE(product.isEmpty());
}

TEST_F(CVxFloatMatrixTest, ReductionsAndBlocks)
{
    // With every value below zero, a maximum search that started from 0 would wrongly answer 0.
    // The mean is -10.5 / 4, and the distance further down is sqrt(3 * 3 + 4 * 4) = 5.
    const CVxFloatMatrix negative = matrixOf(2, 2, { -4, -1.5f, -3, -2 });
    float low = 0, high = 0;
    negative.minMax(&low, &high);
    EXPECT_EQ(low, -4.0f);
    EXPECT_EQ(high, -1.5f);
    EXPECT_FLOAT_EQ(negative.mean(), -2.625f);
    EXPECT_FLOAT_EQ(negative.distance(matrixOf(2, 2, { -4, -1.5f, 0, 2 })), 5.0f);
    EXPECT_FLOAT_EQ(matrixOf(3, 3, { 2, 0, 1, 1, 3, 2, 1, 1, 2 }).determinant3x3(), 6.0f);

    const CVxFloatMatrix m = matrixOf(3, 4, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 });
    const CVxFloatMatrix block = m.region({ 1, 1, 2, 2 });
    expectMatricesNear(block, matrixOf(2, 2, { 5, 6, 9, 10 }), 0);
    CVxFloatMatrix target;
    target.zeros(3, 3);
    // The first field is the column offset, so the block lands in columns 1 and 2 of rows 0 and 1.
    // The zero width and height do not limit the copy; its extent comes from the block.
    block.copyInto(target, SVxMatrixRect { 1, 0, 0, 0 });
    expectMatricesNear(target, matrixOf(3, 3, { 0, 5, 6, 0, 9, 10, 0, 0, 0 }), 0);

    expectMatricesNear(VxMatDiagonal(matrixOf(1, 3, { 1, 2, 3 })), matrixOf(3, 3, { 1, 0, 0, 0, 2, 0, 0, 0, 3 }), 0);
    expectMatricesNear(VxMatDiagonal(matrixOf(2, 1, { 4, 5 })), matrixOf(2, 2, { 4, 0, 0, 5 }), 0);
    CVxFloatMatrix identity;
    identity.setIdentity(3);
    expectMatricesNear(identity, matrixOf(3, 3, { 1, 0, 0, 0, 1, 0, 0, 0, 1 }), 0);
}

TEST_F(CVxFloatMatrixTest, EachThreadKeepsAndReturnsItsOwnFreedBlocks)
{
    // Blocks a worker thread frees wait in that thread's list and go back when the thread ends; a
    // leak here would be reported at exit.
    const auto churn = [] {
        for (int round = 0; round < 50; ++round) {
            const CVxFloatMatrix a = randomMatrix(6, 9, unsigned(round));
            const CVxFloatMatrix product = VxMatMultiply(a, a.transposed());
            ASSERT_EQ(product.rows(), 6);
        }
    };
    std::thread first(churn);
    std::thread second(churn);
    churn();
    first.join();
    second.join();
    // A matrix made on one thread may be dropped on another.
    CVxFloatMatrix handedOver = randomMatrix(4, 4, 3);
    // The clone is made here, moved into the closure and released by the worker, so its block is
    // freed on a thread that did not allocate it. The original has its own storage and must stay
    // filled.
    std::thread([moved = handedOver.clone()]() mutable { moved.release(); }).join();
    EXPECT_FALSE(handedOver.isEmpty());
}
