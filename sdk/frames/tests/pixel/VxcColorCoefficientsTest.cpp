/*
 * Recomputes the fixed-point colour coefficients from the luma weights of each matrix and compares
 * them with the sets the library fills in. RGB to YUV is scaled by 256 and YUV to RGB by 8192.
 * Every value is expected in all of its vector lanes. A second test pins what unknown matrix and
 * range codes fall back to, and the alignment of the sets.
 */
#include "VxcColorCoefficients.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The sets as the rule derives them: constants rounded to five decimals, then truncated from
// constant x 256 + 0.5 (or x 8192 + 0.5) in single precision.
int derived(double constant, float scale)
{
    // Rounding is done in double, and only then does the value narrow to float. Red luma of matrix
    // 1 in video range: 0.299 * 219 / 255 = 0.25679, times 256 is 65.74, plus 0.5 is 66.24, giving
    // 66.
    const float rounded = float(std::round(constant * 100000) / 100000);
    return int(std::trunc(rounded * scale + 0.5f));
}

// The luma weights of red and blue; green is what they leave of 1, so the three always add up to
// 1.
struct SMatrix {
    int code;
    double kr, kb;
};

constexpr SMatrix kMatrices[] = { { 0, 0.2126, 0.0722 }, { 1, 0.299, 0.114 }, { 2, 0.2627, 0.0593 } };

TEST(VxcColorCoefficientsTest, SetsFollowTheDerivationOfEveryMatrixAndRange)
{
    for (const SMatrix& m : kMatrices) {
        const double kg = 1 - m.kr - m.kb;
        for (int range : { 0, 1 }) {
            const bool full = range == 1;
            VxcRgbToYuvCoefficientSet toYuv;
            VxcRgbToYuvCoefficients(m.code, range, &toYuv);
            const double luma = full ? 1 : 219.0 / 255;
            // The weight of blue in U and of red in V. It gives 112 in video range (112.44 + 0.5,
            // truncated) and 127 in full range (127.498 + 0.5, truncated).
            const double c = full ? 0.49804 : 0.43922;
            const int expectedToYuv[9]
                = { derived(m.kr * luma, 256), derived(kg * luma, 256), derived(m.kb * luma, 256),
                      derived(c * m.kr / (1 - m.kb), 256), derived(c * kg / (1 - m.kb), 256), derived(c, 256),
                      derived(c, 256), derived(c * kg / (1 - m.kr), 256), derived(c * m.kb / (1 - m.kr), 256) };
            // In the same order as the expected values, which are magnitudes: terms that lower U
            // or V, such as ur, carry no minus sign.
            const std::int16_t* lanes[9]
                = { toYuv.kr, toYuv.kg, toYuv.kb, toYuv.ur, toYuv.ug, toYuv.ub, toYuv.vr, toYuv.vg, toYuv.vb };
            for (int i = 0; i < 9; ++i) {
                for (int lane = 0; lane < 8; ++lane)
                    EXPECT_EQ(lanes[i][lane], expectedToYuv[i])
                        << "matrix " << m.code << " range " << range << " #" << i;
            }
            for (int lane = 0; lane < 16; ++lane) {
                EXPECT_EQ(toYuv.lumaOffset[lane], full ? 0 : 16);
                EXPECT_EQ(toYuv.chromaOffset[lane], 128);
            }

            VxcYuvToRgbCoefficientSet toRgb;
            VxcYuvToRgbCoefficients(m.code, range, &toRgb);
            // Stretches chroma back to the RGB range. For matrix 1 in video range, V to R is 2 *
            // 0.701 * 255 / 224 = 1.59603, which times 8192 gives 13075.
            const double s = full ? 256.0 / 255 : 255.0 / 224;
            int expectedToRgb[5] = { derived(full ? 1 : 255.0 / 219, 8192), derived(2 * (1 - m.kr) * s, 8192),
                derived(2 * m.kb * (1 - m.kb) / kg * s, 8192), derived(2 * m.kr * (1 - m.kr) / kg * s, 8192),
                derived(2 * (1 - m.kb) * s, 8192) };
            // This one set was held with fewer decimals: V to R 1.581.
            if (m.code == 0 && full)
                expectedToRgb[1] = 12952;
            // The exception above is a difference of one unit: the rule's 1.58098 would give
            // 12951, while 1.581 gives 12952.
            const std::int16_t* rgbLanes[5] = { toRgb.ys, toRgb.vr, toRgb.ug, toRgb.vg, toRgb.ub };
            for (int i = 0; i < 5; ++i) {
                for (int lane = 0; lane < 8; ++lane)
                    EXPECT_EQ(rgbLanes[i][lane], expectedToRgb[i])
                        << "matrix " << m.code << " range " << range << " #" << i;
            }
            EXPECT_EQ(toRgb.lumaOffset[7], full ? 0 : 16);
            EXPECT_EQ(toRgb.chromaOffset[7], 128);
        }
    }
}

TEST(VxcColorCoefficientsTest, UnknownCodesPickBt601AndVideoRange)
{
    VxcRgbToYuvCoefficientSet bt601;
    VxcRgbToYuvCoefficients(1, 0, &bt601);
    for (int matrix : { 3, -1, 99 }) {
        // Only code 1 means full range; 2 and -5 must act like 0.
        for (int range : { 0, 2, -5 }) {
            VxcRgbToYuvCoefficientSet set;
            VxcRgbToYuvCoefficients(matrix, range, &set);
            EXPECT_EQ(set.kr[0], bt601.kr[0]) << matrix;
            EXPECT_EQ(set.lumaOffset[0], 16) << range;
            VxcYuvToRgbCoefficientSet toRgb;
            VxcYuvToRgbCoefficients(matrix, range, &toRgb);
            EXPECT_EQ(toRgb.vr[0], 13075) << matrix;
        }
    }
    // The chroma amplitude keeps full-range U and V inside a byte: 127, not 128.
    VxcRgbToYuvCoefficientSet full;
    VxcRgbToYuvCoefficients(1, 1, &full);
    // With 128, a pure blue of 255 would add 127.5 to the offset of 128, and rounding that up
    // would give 256.
    EXPECT_EQ(full.ub[0], 127);
    EXPECT_EQ(full.vr[0], 127);
    // Lanes are aligned for the vector kernels.
    EXPECT_EQ(alignof(VxcRgbToYuvCoefficientSet), 16u);
    EXPECT_EQ(alignof(VxcYuvToRgbCoefficientSet), 16u);
}

} // namespace
