/*
 * Rearranges matrix values without computing on them: transposes, reshapes, cuts out or pastes
 * rectangles, and spreads a vector along a diagonal. Values lie row after row with the channels of
 * an element side by side, so element (r, c) starts at (r * cols + c) * channels, and the copies
 * rely on that. Transposing picks a routine by channel count, while rectangles move one row at a
 * time.
 */
#include "CVxFloatMatrix.h"

#include "CVxMessageLogger.h"

#include <cstring>
#include <xmmintrin.h>

namespace {

void transposeSingleChannel(const float* in, float* out, int rows, int cols)
{
    // Rounds down to multiples of four: a 7 x 10 matrix has rows 0 to 3 and columns 0 to 7 moved
    // in 4 x 4 blocks.
    const int blockRows = rows & ~3;
    const int blockCols = cols & ~3;
    for (int r = 0; r < blockRows; r += 4) {
        for (int c = 0; c < blockCols; c += 4) {
            __m128 row0 = _mm_loadu_ps(in + std::ptrdiff_t(r) * cols + c);
            __m128 row1 = _mm_loadu_ps(in + std::ptrdiff_t(r + 1) * cols + c);
            __m128 row2 = _mm_loadu_ps(in + std::ptrdiff_t(r + 2) * cols + c);
            __m128 row3 = _mm_loadu_ps(in + std::ptrdiff_t(r + 3) * cols + c);
            _MM_TRANSPOSE4_PS(row0, row1, row2, row3);
            // A row of the output is as long as the input has rows, hence the stride of rows here
            // and cols in the loads.
            _mm_storeu_ps(out + std::ptrdiff_t(c) * rows + r, row0);
            _mm_storeu_ps(out + std::ptrdiff_t(c + 1) * rows + r, row1);
            _mm_storeu_ps(out + std::ptrdiff_t(c + 2) * rows + r, row2);
            _mm_storeu_ps(out + std::ptrdiff_t(c + 3) * rows + r, row3);
        }
    }
    for (int r = 0; r < rows; ++r) {
        // Rows covered by blocks lack only their last columns, the rows below lack all: for 7 x
        // 10, rows 0 to 3 copy columns 8 and 9, rows 4 to 6 copy all ten.
        const int firstCol = r < blockRows ? blockCols : 0;
        for (int c = firstCol; c < cols; ++c)
            out[std::ptrdiff_t(c) * rows + r] = in[std::ptrdiff_t(r) * cols + c];
    }
}

// Two-channel elements move as value pairs, two by two.
void transposeTwoChannels(const float* in, float* out, int rows, int cols)
{
    const int blockRows = rows & ~1;
    const int blockCols = cols & ~1;
    for (int r = 0; r < blockRows; r += 2) {
        for (int c = 0; c < blockCols; c += 2) {
            const __m128 top = _mm_loadu_ps(in + (std::ptrdiff_t(r) * cols + c) * 2);
            const __m128 bottom = _mm_loadu_ps(in + (std::ptrdiff_t(r + 1) * cols + c) * 2);
            // With elements A B in top and C D in bottom, movelh gives A C for output row c and
            // movehl gives B D for row c + 1; the swapped arguments of movehl keep B first.
            _mm_storeu_ps(out + (std::ptrdiff_t(c) * rows + r) * 2, _mm_movelh_ps(top, bottom));
            _mm_storeu_ps(out + (std::ptrdiff_t(c + 1) * rows + r) * 2, _mm_movehl_ps(bottom, top));
        }
    }
    for (int r = 0; r < rows; ++r) {
        const int firstCol = r < blockRows ? blockCols : 0;
        for (int c = firstCol; c < cols; ++c) {
            out[(std::ptrdiff_t(c) * rows + r) * 2] = in[(std::ptrdiff_t(r) * cols + c) * 2];
            out[(std::ptrdiff_t(c) * rows + r) * 2 + 1] = in[(std::ptrdiff_t(r) * cols + c) * 2 + 1];
        }
    }
}

// Copies each element whole, so its channels keep their order whatever their number.
void transposeAnyChannels(const float* in, float* out, int rows, int cols, int channels)
{
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            std::memcpy(out + (std::ptrdiff_t(c) * rows + r) * channels, in + (std::ptrdiff_t(r) * cols + c) * channels,
                std::size_t(channels) * sizeof(float));
    }
}

} // namespace

CVxFloatMatrix CVxFloatMatrix::reshape(int newChannels, int newRows) const
{
    CVxFloatMatrix result(*this);
    // Zero keeps the present channel count, as zero keeps the row count below.
    if (newChannels == 0)
        newChannels = m_channels;
    // Width counts values in a row, not elements. For 4 x 6 with one channel, reshape(3, 8) has 24
    // values in total, so the width becomes 3 and each row holds one three-channel element.
    int width = m_cols * m_channels;
    if (newRows != 0 && newRows != m_rows) {
        const int total = m_rows * width;
        if (newRows > total)
            CVxMessageLogger().error("Bad new number of rows");
        width = total / newRows;
        if (width * newRows != total)
            CVxMessageLogger().error("The total number of matrix elements is not divisible by the new number of rows");
        result.m_rows = newRows;
    }
    result.m_cols = width / newChannels;
    result.m_channels = newChannels;
    // Integer division drops the remainder, and multiplying back reveals it: width 7 with 2
    // channels gives 3 columns, and 6 is not 7.
    if (result.m_cols * newChannels != width)
        CVxMessageLogger().error("The total width is not divisible by the new number of channels");
    return result;
}

CVxFloatMatrix CVxFloatMatrix::transposed() const
{
    CVxFloatMatrix result;
    transposeInto(result);
    return result;
}

void CVxFloatMatrix::transposeInto(CVxFloatMatrix& out) const
{
    // The output must be a different matrix, as it takes the swapped shape before any value is
    // read.
    out.create(m_cols, m_rows, m_channels);
    if (isEmpty() || out.isEmpty())
        return;
    if (m_channels == 1)
        transposeSingleChannel(m_data, out.m_data, m_rows, m_cols);
    else if (m_channels == 2)
        transposeTwoChannels(m_data, out.m_data, m_rows, m_cols);
    else
        transposeAnyChannels(m_data, out.m_data, m_rows, m_cols, m_channels);
}

CVxFloatMatrix CVxFloatMatrix::region(const SVxMatrixRect& rect) const
{
    CVxFloatMatrix result;
    // Both edges of the rectangle are inclusive, so left 2 and right 5 make 4 columns. The
    // rectangle must lie inside this matrix, as the copy does not clip it.
    const int rows = rect.bottom - rect.top + 1;
    const int cols = rect.right - rect.left + 1;
    result.create(rows, cols, m_channels);
    if (result.isEmpty())
        return result;
    for (int r = 0; r < rows; ++r)
        std::memcpy(result.at(r, 0), at(rect.top + r, rect.left), std::size_t(cols) * m_channels * sizeof(float));
    return result;
}

void CVxFloatMatrix::copyInto(CVxFloatMatrix& destination, int col, int row) const
{
    if (isEmpty() || destination.isEmpty())
        return;
    // The byte count uses this matrix's channels, so the destination needs the same channel count
    // and room for the whole block from (row, col) on.
    for (int r = 0; r < m_rows; ++r)
        std::memcpy(destination.at(row + r, col), at(r, 0), std::size_t(m_cols) * m_channels * sizeof(float));
}

void CVxFloatMatrix::copyInto(CVxFloatMatrix& destination, const SVxMatrixRect& rect) const
{
    // Only the top left corner is used; right and bottom do not limit what is copied.
    copyInto(destination, rect.left, rect.top);
}

CVxFloatMatrix VxMatDiagonal(CVxFloatMatrix v)
{
    // For a row or column vector this is its length: 1 x 5 and 5 x 1 both give 5.
    const int n = v.rows() + v.cols() - 1;
    CVxFloatMatrix result;
    // The loop below writes only the diagonal, so the other entries must be zeroed first.
    result.zeros(n, n, 1);
    if (result.isEmpty() || v.isEmpty())
        return result;
    for (int i = 0; i < n; ++i)
        *result.at(i, i) = v.ptr()[i];
    return result;
}
