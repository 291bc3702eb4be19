/*
 * Decomposes a matrix A into u · diag(w) · vt, with u and vt full square matrices, by one-sided
 * Jacobi rotations. svd lays the shorter side of A out as rows of q, VxMatJacobiSvd turns those
 * rows until they are orthogonal and applies the same turns to v, and the row lengths become the
 * singular values. The sort then puts the values in descending order and moves the rows of q and v
 * with them. Last, the rows are finished from the top down, because completeRow needs unit rows
 * above the one it makes up.
 */
#include "CVxFloatMatrix.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <optional>
#include <utility>

namespace {

constexpr double kSvdOrthogonalEnough = 2.3841858e-07; // 2^-22
constexpr float kSvdCompletionScaleFloor = 2.3841858e-05f;
constexpr int kSvdMinimumSweeps = 30;
constexpr int kSvdCompletionAttempts = 100;

// Park-Miller minimal standard generator; only the sign of the completion rows depends on it.
class CSvdSignGenerator {
public:
    CSvdSignGenerator()
    {
        m_state = std::uint32_t(std::time(nullptr)) & 0x7fffffffu;
        // Both values are dead ends: 0 stays 0, and 0x7fffffff equals the modulus, so the next
        // step would give 0 for good.
        if (m_state == 0 || m_state == 0x7fffffffu)
            m_state = 1;
    }
    bool nextNegative()
    {
        m_state = std::uint32_t((std::uint64_t(m_state) * 16807u) % 0x7fffffffu);
        return (m_state >> 8) & 1u;
    }

private:
    std::uint32_t m_state;
};

float* svdRow(CVxFloatMatrix& m, int row)
{
    return m.at(row, 0);
}

double svdDot(const float* a, const float* b, int length)
{
    // A product of two floats fits a double exactly, so only the additions round.
    double sum = 0;
    for (int k = 0; k < length; ++k)
        sum += double(a[k]) * b[k];
    return sum;
}

// Rotates rows i and j of q (length l) and of v (length s) until every pair is orthogonal enough.
void VxMatJacobiSvd(CVxFloatMatrix& q, CVxFloatMatrix& v, std::vector<double>& norms, int s, int l)
{
    for (int i = 0; i < s; ++i)
        norms[std::size_t(i)] = svdDot(svdRow(q, i), svdRow(q, i), l);
    const int maxSweeps = std::max(l, kSvdMinimumSweeps);
    for (int sweep = 0; sweep < maxSweeps; ++sweep) {
        bool rotated = false;
        for (int i = 0; i < s - 1; ++i) {
            for (int j = i + 1; j < s; ++j) {
                float* rowI = svdRow(q, i);
                float* rowJ = svdRow(q, j);
                double a = norms[std::size_t(i)];
                double b = norms[std::size_t(j)];
                double p = svdDot(rowI, rowJ, l);
                // This bounds the cosine between the rows, so the scale of the matrix does not
                // matter. The comparison must include equality: with a zero row both sides are 0,
                // and two zero rows would otherwise reach a division by gamma = 0.
                if (std::fabs(p) <= kSvdOrthogonalEnough * std::sqrt(a * b))
                    continue;
                p *= 2;
                const double beta = a - b;
                const double gamma = std::hypot(p, beta);
                double c;
                double sn;
                // Each branch takes the root of a sum of non-negative terms, so the divisor below
                // it stays well away from 0. Rows (2,0) and (1,0) have a = 4, b = 1 and dot 2: p =
                // 4, beta = 3, gamma = 5, c = 0.894, sn = 0.447, and the rows become (2.236,0) and
                // (0,0).
                if (beta < 0) {
                    sn = std::sqrt((gamma - beta) * 0.5 / gamma);
                    c = p / (gamma * sn * 2);
                } else {
                    c = std::sqrt((gamma + beta) / (gamma * 2));
                    sn = p / (gamma * c * 2);
                }
                // The squared lengths are summed again from the rounded floats, so norms keeps
                // matching the stored rows.
                a = 0;
                b = 0;
                for (int k = 0; k < l; ++k) {
                    const float t0 = float(c * rowI[k] + sn * rowJ[k]);
                    const float t1 = float(-sn * rowI[k] + c * rowJ[k]);
                    rowI[k] = t0;
                    rowJ[k] = t1;
                    a += double(t0) * t0;
                    b += double(t1) * t1;
                }
                norms[std::size_t(i)] = a;
                norms[std::size_t(j)] = b;
                float* vI = svdRow(v, i);
                float* vJ = svdRow(v, j);
                for (int k = 0; k < s; ++k) {
                    const float t0 = float(c * vI[k] + sn * vJ[k]);
                    const float t1 = float(-sn * vI[k] + c * vJ[k]);
                    vI[k] = t0;
                    vJ[k] = t1;
                }
                rotated = true;
            }
        }
        if (!rotated)
            break;
    }
}

void sortBySingularValue(CVxFloatMatrix& q, CVxFloatMatrix& v, std::vector<float>& values, int s, int l)
{
    for (int i = 0; i < s - 1; ++i) {
        int largest = i;
        for (int j = i + 1; j < s; ++j) {
            if (values[std::size_t(j)] > values[std::size_t(largest)])
                largest = j;
        }
        if (largest == i)
            continue;
        // The value and both rows move together, or the factors would no longer multiply back to
        // the matrix. norms is not reordered and is stale from here on.
        std::swap(values[std::size_t(i)], values[std::size_t(largest)]);
        std::swap_ranges(svdRow(q, i), svdRow(q, i) + l, svdRow(q, largest));
        std::swap_ranges(svdRow(v, i), svdRow(v, i) + s, svdRow(v, largest));
    }
}

// A row without a singular value of its own gets a unit vector orthogonal to the rows above it.
void completeRow(CVxFloatMatrix& q, int row, int l, std::optional<CSvdSignGenerator>& signs)
{
    // Seeded once per decomposition, and only for one that needs completing.
    if (!signs)
        signs.emplace();
    float* target = svdRow(q, row);
    double norm = 0;
    for (int attempt = 0; attempt < kSvdCompletionAttempts && norm <= FLT_MIN; ++attempt) {
        const float magnitude = 1.0f / float(l);
        for (int k = 0; k < l; ++k)
            target[k] = signs->nextNegative() ? -magnitude : magnitude;
        // The second pass removes what rounding in the first left along the earlier rows.
        for (int pass = 0; pass < 2; ++pass) {
            for (int earlier = 0; earlier < row; ++earlier) {
                const float* other = svdRow(q, earlier);
                const float projection = float(svdDot(target, other, l));
                double absoluteSum = 0;
                for (int k = 0; k < l; ++k) {
                    target[k] -= projection * other[k];
                    absoluteSum += std::fabs(target[k]);
                }
                // A candidate that nearly vanishes lies in the span of the earlier rows; it is
                // zeroed, which leaves norm at 0 and brings on another attempt.
                const float scale = absoluteSum > kSvdCompletionScaleFloor ? float(1.0 / absoluteSum) : 0.0f;
                for (int k = 0; k < l; ++k)
                    target[k] *= scale;
            }
        }
        norm = std::sqrt(svdDot(target, target, l));
    }
    // If every attempt failed, the row ends up all zeros.
    const float scale = norm > FLT_MIN ? float(1.0 / norm) : 0.0f;
    for (int k = 0; k < l; ++k)
        target[k] *= scale;
}

} // namespace

void CVxFloatMatrix::svd(CVxFloatMatrix& w, CVxFloatMatrix& u, CVxFloatMatrix& vt) const
{
    const int m = m_rows;
    const int n = m_cols;
    const int s = std::min(m, n);
    const int l = std::max(m, n);
    w.create(s, 1, 1);
    if (isEmpty() || w.isEmpty())
        return;
    const CVxFloatMatrix working = m < n ? *this : transposed();
    CVxFloatMatrix q;
    q.zeros(l, l, 1);
    CVxFloatMatrix v;
    v.setIdentity(s);
    if (q.isEmpty() || v.isEmpty() || working.isEmpty())
        return;
    working.copyInto(q, 0, 0);

    std::vector<double> norms(std::size_t(s), 0.0);
    VxMatJacobiSvd(q, v, norms, s, l);
    std::vector<float> values(static_cast<std::size_t>(s));
    for (int i = 0; i < s; ++i)
        values[std::size_t(i)] = float(std::sqrt(norms[std::size_t(i)]));
    sortBySingularValue(q, v, values, s, l);

    std::optional<CSvdSignGenerator> signs;
    for (int i = 0; i < l; ++i) {
        // For a 2 by 3 matrix s is 2 and l is 3, so the third row has no value and is completed.
        const float value = i < s ? values[std::size_t(i)] : 0.0f;
        if (value <= FLT_MIN) {
            completeRow(q, i, l, signs);
            continue;
        }
        float* row = svdRow(q, i);
        const float reciprocal = 1.0f / value;
        for (int k = 0; k < l; ++k)
            row[k] *= reciprocal;
    }
    for (int i = 0; i < s; ++i)
        w.ptr()[i] = values[std::size_t(i)];
    // The rows satisfy working = vᵀ · diag(w) · q. A wide matrix is working itself; otherwise
    // working is its transpose, so the two factors change places.
    if (m < n) {
        u = v.transposed();
        vt = q;
        return;
    }
    u = q.transposed();
    vt = v;
}
