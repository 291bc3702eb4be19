/*
 * Supplies the one-dimensional Winograd transforms as function pointers, each working on four
 * channels at once. One template multiplies samples by a constant table; the input tables are
 * written out and the output tables computed at compile time. Callers look up a function by alpha,
 * and by m for the output, then apply it along rows and columns to transform a square.
 */
#include "MnWinogradTransforms.h"

#include <array>

namespace {

// The finite points in the order the builder takes them.
constexpr int kWinogradPoints[7] = { 0, 1, -1, 2, -2, 3, -3 };

// Exponent 0 gives 1 for base 0 too, which the first output row needs.
constexpr int winogradPower(int base, int exponent)
{
    int value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= base;
    return value;
}

template <int Alpha> using WinogradTable = std::array<std::array<float, Alpha>, Alpha>;

// A row gives one transformed value from four samples. Signs, scale and point order must agree
// with the builder's B at step 1 with divideInG, since the kernels are transformed by the matching
// G.
constexpr WinogradTable<4> kInputTransform4 { {
    { 1, 0, -1, 0 },
    { 0, 1, 1, 0 },
    { 0, -1, 1, 0 },
    { 0, -1, 0, 1 },
} };

constexpr WinogradTable<6> kInputTransform6 { {
    { 4, 0, -5, 0, 1, 0 },
    { 0, -4, -4, 1, 1, 0 },
    { 0, 4, -4, -1, 1, 0 },
    { 0, -2, -1, 2, 1, 0 },
    { 0, 2, -1, -2, 1, 0 },
    { 0, 4, 0, -5, 0, 1 },
} };

constexpr WinogradTable<8> kInputTransform8 { {
    { 36, 0, -49, 0, 14, 0, -1, 0 },
    { 0, 36, 36, -13, -13, 1, 1, 0 },
    { 0, -36, 36, 13, -13, -1, 1, 0 },
    { 0, 18, 9, -20, -10, 2, 1, 0 },
    { 0, -18, 9, 20, -10, -2, 1, 0 },
    { 0, 12, 4, -15, -5, 3, 1, 0 },
    { 0, -12, 4, 15, -5, -3, 1, 0 },
    { 0, -36, 0, 49, 0, -14, 0, 1 },
} };

// Output i is the sum of a[k]^i * s_k over the finite points, plus s_(alpha - 1) for the last.
template <int Alpha, int M> constexpr std::array<std::array<float, Alpha>, M> outputTable()
{
    std::array<std::array<float, Alpha>, M> table {};
    for (int i = 0; i < M; ++i) {
        // Entry k = 3 of row i = 3 is 2^3 = 8; the point at infinity contributes to the last
        // output alone.
        for (int k = 0; k < Alpha - 1; ++k)
            table[i][k] = static_cast<float>(winogradPower(kWinogradPoints[k], i));
        table[i][Alpha - 1] = i == M - 1 ? 1.0f : 0.0f;
    }
    return table;
}

// The loops have constant bounds and coefficients: the compiler unrolls them and drops the zero
// terms.
template <int Alpha, int Outputs, const std::array<std::array<float, Alpha>, Outputs>& Table>
void winogradTransform(const float* source, float* destination, int sourceStep, int destinationStep)
{
    // Steps count floats, not groups of four. The samples are loaded before anything is written.
    float s[Alpha][4];
    for (int k = 0; k < Alpha; ++k)
        for (int lane = 0; lane < 4; ++lane)
            s[k][lane] = source[k * sourceStep + lane];
    for (int i = 0; i < Outputs; ++i) {
        float sum[4] = {};
        for (int k = 0; k < Alpha; ++k)
            if (Table[i][k] != 0.0f)
                for (int lane = 0; lane < 4; ++lane)
                    sum[lane] += Table[i][k] * s[k][lane];
        for (int lane = 0; lane < 4; ++lane)
            destination[i * destinationStep + lane] = sum[lane];
    }
}

// A reference template argument needs an object with static storage, so the computed table lives
// here as a static member.
template <int Alpha, int M> struct SWinogradOutput {
    static constexpr std::array<std::array<float, Alpha>, M> table = outputTable<Alpha, M>();
    static constexpr MnWinogradTransform function = winogradTransform<Alpha, M, table>;
};

} // namespace

// An alpha without a table yields null, which callers must not call.
MnWinogradTransform inputTransformFor(int alpha)
{
    switch (alpha) {
    case 4:
        return winogradTransform<4, 4, kInputTransform4>;
    case 6:
        return winogradTransform<6, 6, kInputTransform6>;
    case 8:
        return winogradTransform<8, 8, kInputTransform8>;
    default:
        return nullptr;
    }
}

// The arrays start at m = 2, so alpha 6 with m 4 takes alpha6[2], the transform for a kernel of 6
// - 4 + 1 = 3. The upper bound alpha - 1 keeps the kernel at 2 or more; other pairs give null,
// which selectWinogradUnit uses to skip a size.
MnWinogradTransform outputTransformFor(int alpha, int m)
{
    static constexpr MnWinogradTransform alpha4[]
        = { SWinogradOutput<4, 2>::function, SWinogradOutput<4, 3>::function };
    static constexpr MnWinogradTransform alpha6[] = { SWinogradOutput<6, 2>::function, SWinogradOutput<6, 3>::function,
        SWinogradOutput<6, 4>::function, SWinogradOutput<6, 5>::function };
    static constexpr MnWinogradTransform alpha8[]
        = { SWinogradOutput<8, 2>::function, SWinogradOutput<8, 3>::function, SWinogradOutput<8, 4>::function,
              SWinogradOutput<8, 5>::function, SWinogradOutput<8, 6>::function, SWinogradOutput<8, 7>::function };
    if (alpha == 4 && m >= 2 && m <= 3)
        return alpha4[m - 2];
    if (alpha == 6 && m >= 2 && m <= 5)
        return alpha6[m - 2];
    if (alpha == 8 && m >= 2 && m <= 7)
        return alpha8[m - 2];
    return nullptr;
}
