#pragma once

#include <cstdint>
#include <vector>

// The shared block behind one or more matrix handles. The count is a plain integer: every handle
// of one block stays on one thread.
struct SVxMatrixStorage {
    std::int32_t refCount;
    void* memory;
};

// An inclusive rectangle: columns left to right, rows top to bottom.
struct SVxMatrixRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// Methods of CVxFloatMatrix::solve: 3 is Cholesky, every other value LU.
enum EVxMatDecomposition { VxMatLu = 0, VxMatDecompositionCholesky = 3 };

// A small dense matrix of floats: row-major, channels interleaved, no row padding, over 64-byte
// aligned storage. A handle is value-like but shallow: copies share the storage, and deep copies
// come only from clone, copyTo and createFrom. create keeps the storage (even a shared one) when
// the sizes already match, so callers hand fresh or unshared outputs to the operations that fill
// one. Sizes, indices and rectangles are the caller's to get right.
//
// Files: CVxFloatMatrix.cpp (storage and access), _shape.cpp (reshape, transpose, blocks),
// _arithmetic.cpp (element-wise and reductions), _product.cpp, _solve.cpp, _svd.cpp.
class CVxFloatMatrix {
public:
    CVxFloatMatrix() = default;
    CVxFloatMatrix(const CVxFloatMatrix& other);
    CVxFloatMatrix& operator=(const CVxFloatMatrix& other);
    ~CVxFloatMatrix();

    // A 1 x size header over the vector's own buffer; owns nothing.
    static CVxFloatMatrix fromVector(std::vector<float>& values);

    // Uninitialised contents; logs "VxAlignedMalloc failed" and stays empty when allocation fails.
    void create(int rows, int cols, int channels = 1);
    void createFrom(int rows, int cols, int channels, const float* source);
    void zeros(int rows, int cols, int channels = 1);
    void setIdentity(int n);
    CVxFloatMatrix clone() const;
    // Releases the destination when this matrix is empty.
    void copyTo(CVxFloatMatrix& destination) const;
    void release();

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int channels() const { return m_channels; }
    float* ptr(int i = 0) const { return m_data + std::ptrdiff_t(i) * m_channels; }
    float* at(int row, int col) const { return m_data + (std::ptrdiff_t(row) * m_cols + col) * m_channels; }
    bool isEmpty() const { return !m_data; }
    std::int64_t valueCount() const { return std::int64_t(m_rows) * m_cols * m_channels; }

    // A header sharing the data; 0 keeps the channels or the rows. Mismatched sizes are logged
    // and truncated.
    CVxFloatMatrix reshape(int newChannels, int newRows) const;
    CVxFloatMatrix transposed() const;
    // transposed into out's kept storage; out must not share this matrix's.
    void transposeInto(CVxFloatMatrix& out) const;
    CVxFloatMatrix region(const SVxMatrixRect& rect) const;
    // Places this matrix at element (row, col) of destination.
    void copyInto(CVxFloatMatrix& destination, int col, int row) const;
    // Single channel; only the rectangle's left and top are read.
    void copyInto(CVxFloatMatrix& destination, const SVxMatrixRect& rect) const;

    CVxFloatMatrix& addInPlace(CVxFloatMatrix other);
    void multiplyElements(CVxFloatMatrix other, CVxFloatMatrix& out) const;
    float determinant3x3() const;
    float mean() const;
    void minMax(float* minimum, float* maximum) const;
    float distance(const CVxFloatMatrix& other) const;

    // Solves this * X = B. This matrix's storage is overwritten by the factorisation. False when
    // the matrix is singular (or not positive definite for Cholesky); X then holds partial values.
    bool solve(const CVxFloatMatrix& b, CVxFloatMatrix& x, int method);
    // solve's Cholesky path in two halves, for a matrix that many right-hand sides share: the factor
    // once, then solveCholeskyFactored on the factor for each B, with solve's results to the bit.
    // This matrix stays as it is. False (and an empty factor) when it is not positive definite, or
    // is 2 x 2, which solve takes another way.
    bool choleskyFactor(CVxFloatMatrix& factor) const;
    void solveCholeskyFactored(const CVxFloatMatrix& b, CVxFloatMatrix& x) const;
    // This = U * diag(W) * Vt by one-sided Jacobi rotations; U and Vt are square.
    void svd(CVxFloatMatrix& w, CVxFloatMatrix& u, CVxFloatMatrix& vt) const;

private:
    std::int32_t m_cols = 0;
    std::int32_t m_rows = 0;
    std::int32_t m_channels = 1;
    float* m_data = nullptr;
    SVxMatrixStorage* m_storage = nullptr;

    void shareFrom(const CVxFloatMatrix& other);
};

CVxFloatMatrix VxMatAdd(CVxFloatMatrix a, CVxFloatMatrix b);
CVxFloatMatrix VxMatSubtract(CVxFloatMatrix a, CVxFloatMatrix b);
// The Into forms write the same values into out, keeping its storage when its size matches, for
// loops that would otherwise allocate a result every step. out may be one of the inputs.
void VxMatAddInto(const CVxFloatMatrix& a, const CVxFloatMatrix& b, CVxFloatMatrix& out);
void VxMatSubtractInto(const CVxFloatMatrix& a, const CVxFloatMatrix& b, CVxFloatMatrix& out);
// m scaled by x.
CVxFloatMatrix VxMatScale(float x, CVxFloatMatrix m);
// out = x / m element by element.
void VxMatDivideScalar(float x, CVxFloatMatrix m, CVxFloatMatrix& out);
// Single-channel m x k by k x n; nothing is allocated when m and n are both 0.
CVxFloatMatrix VxMatMultiply(CVxFloatMatrix a, CVxFloatMatrix b);
// VxMatMultiply into out's kept storage; out must share neither input's storage.
void VxMatMultiplyInto(const CVxFloatMatrix& a, const CVxFloatMatrix& b, CVxFloatMatrix& out);
// rows x rows-transposed, to the bit what VxMatMultiply gives for it, read from rows alone; six rows
// (the rigid fit's Hessian) take dot products of contiguous rows and the symmetry their sums share,
// any other count the product with the transposed copy.
void VxMatGramInto(const CVxFloatMatrix& rows, CVxFloatMatrix& out);
// The determinant of a 3 x 3 block read through m(row, col), expanded along the first row: the
// one formula of determinant3x3 and of the fit's plain rotation rows.
template <typename At> float VxDeterminant3x3(const At& m)
{
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0))
        + m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}
// Square matrix with a row or column vector on its diagonal.
CVxFloatMatrix VxMatDiagonal(CVxFloatMatrix v);
