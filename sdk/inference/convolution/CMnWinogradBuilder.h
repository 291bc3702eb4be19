#pragma once

#include "CMnMatrix.h"

// The matrices of Winograd's minimal filtering F(m, r) from the interpolation points 0, s, -s, 2s,
// -2s, ... and infinity: A (alpha x m) for the output transform, B (alpha x alpha) for the input
// transform and G (alpha x r) for the kernel, alpha = m + r - 1. With divideInG the point products
// scale G instead of B.
class CMnWinogradBuilder {
public:
    CMnWinogradBuilder(int m, int r, float step, bool divideInG);

    const SMnMatrix& a() const { return m_a; }
    const SMnMatrix& b() const { return m_b; }
    const SMnMatrix& g() const { return m_g; }
    int alpha() const { return m_alpha; }

    // G g G^T of one r x r kernel, alpha x alpha.
    SMnMatrix transformKernel(const float* kernel) const;

private:
    int m_alpha;
    int m_r;
    SMnMatrix m_a;
    SMnMatrix m_b;
    SMnMatrix m_g;
};
