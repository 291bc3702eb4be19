/*
 * Builds HDR10+ parameters with a chosen knee, turns them into a 4096-entry tone curve and
 * compares entries with values worked out by hand. The checks cover the line below the knee, the
 * Bezier part above it and the inputs that give no curve. The binomial rows and the HDR decision
 * for a list of display outputs are checked separately, on plain values.
 */
#include "VxHdr10PlusToneCurve.h"
#include "VxDisplayOutputs.h"
#include "VxIsHdrDisplay.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The knee lies at kneeNumerator / 4095 across and half of that up, halved as an integer, so 4095
// gives 2047 and not 2047.5. The anchors rise from 135 / 1023 to 939 / 1023, which keeps the
// Bezier part from ever falling.
AVHDRPlusColorTransformParams toneMapping(int kneeNumerator)
{
    AVHDRPlusColorTransformParams params = {};
    params.tone_mapping_flag = 1;
    params.knee_point_x = { kneeNumerator, 4095 };
    params.knee_point_y = { kneeNumerator / 2, 4095 };
    const int anchors[9] = { 135, 317, 406, 495, 584, 672, 761, 850, 939 };
    params.num_bezier_curve_anchors = 9;
    for (int i = 0; i < 9; ++i)
        params.bezier_curve_anchors[i] = { anchors[i], 1023 };
    return params;
}

// The pointer reads the curve's own buffer, so it is good only while the curve lives and keeps its
// data.
const float* entries(const SVxToneCurve& curve)
{
    return reinterpret_cast<const float*>(curve.data.constData());
}

TEST(VxHdr10PlusToneCurveTest, WithoutAKneeTheCurveIsOneBezierFromZeroToOne)
{
    const AVHDRPlusColorTransformParams params = toneMapping(0);
    SVxToneCurve curve;
    ASSERT_TRUE(VxHdr10PlusToneCurve(&params, &curve));
    EXPECT_EQ(curve.width, 4096);
    EXPECT_EQ(curve.height, 1);
    // One row of 4096 floats of 4 bytes each is 16384 bytes.
    EXPECT_EQ(curve.rowStride, 16384);
    EXPECT_EQ(entries(curve)[0], 0.0f);
    EXPECT_NEAR(entries(curve)[4095], 1.0f, 1e-6);
    for (int i = 1; i < 4096; ++i)
        ASSERT_GE(entries(curve)[i], entries(curve)[i - 1]) << i;
}

TEST(VxHdr10PlusToneCurveTest, AKneeAtTheEndMakesTheCurveAStraightLine)
{
    const AVHDRPlusColorTransformParams params = toneMapping(4095);
    SVxToneCurve curve;
    ASSERT_TRUE(VxHdr10PlusToneCurve(&params, &curve));
    // With the knee at x = 1 the line covers the whole table and ends at 2047 / 4095, about
    // 0.49988, not at 1.
    const double slope = (2047.0 / 4095.0) / 1.0;
    for (const int i : { 1, 1000, 4095 })
        EXPECT_NEAR(entries(curve)[i], slope * i / 4095.0, 1e-6) << i;
}

TEST(VxHdr10PlusToneCurveTest, AKneeInTheMiddleJoinsTheLineAndTheCurve)
{
    const AVHDRPlusColorTransformParams params = toneMapping(1000);
    SVxToneCurve curve;
    ASSERT_TRUE(VxHdr10PlusToneCurve(&params, &curve));
    // Entry 999 is still on the line of slope one half and entry 1000 is the knee itself, 500 /
    // 4095. A gap or a shift by one entry at the joint would show here.
    EXPECT_NEAR(entries(curve)[999], 500.0 / 4095.0 / (1000.0 / 4095.0) * 999.0 / 4095.0, 1e-6);
    EXPECT_NEAR(entries(curve)[1000], 500.0 / 4095.0, 1e-6);
    EXPECT_NEAR(entries(curve)[4095], 1.0f, 1e-6);
}

TEST(VxHdr10PlusToneCurveTest, ParametersWithoutToneMappingGiveNoCurve)
{
    AVHDRPlusColorTransformParams params = toneMapping(0);
    params.tone_mapping_flag = 0;
    SVxToneCurve curve;
    // A stale width shows that a refusal also resets the curve it was given.
    curve.width = 7;
    EXPECT_FALSE(VxHdr10PlusToneCurve(&params, &curve));
    EXPECT_EQ(curve.width, 0);
    params = toneMapping(0);
    params.num_bezier_curve_anchors = 0;
    EXPECT_FALSE(VxHdr10PlusToneCurve(&params, &curve));
    EXPECT_FALSE(VxHdr10PlusToneCurve(nullptr, &curve));
}

TEST(VxHdr10PlusToneCurveTest, BinomialRowsArePascalsTriangle)
{
    float row[5];
    VxBinomialRow(5, row);
    EXPECT_EQ(std::vector<float>(row, row + 5), (std::vector<float> { 1, 4, 6, 4, 1 }));
    // The shorter row reuses the buffer, so only its first two entries are compared.
    VxBinomialRow(2, row);
    EXPECT_EQ(std::vector<float>(row, row + 2), (std::vector<float> { 1, 1 }));
}

TEST(VxIsHdrDisplayTest, OnlyTheFirstOutputsColourSpaceCounts)
{
    const SVxDisplayOutput hdr { true, true, VxDisplayColorSpacePq2020 };
    const SVxDisplayOutput sdr { true, true, VxDisplayColorSpaceOther };
    // This output and the next carry the PQ colour space too, but with flags cleared, and the
    // value must then not count. An undescribed output turns the answer to false even behind an
    // HDR one.
    const SVxDisplayOutput undescribed { false, false, VxDisplayColorSpacePq2020 };
    const SVxDisplayOutput unknownSpace { true, false, VxDisplayColorSpacePq2020 };
    EXPECT_TRUE(VxIsHdrFirstOutput({ hdr, sdr }));
    EXPECT_FALSE(VxIsHdrFirstOutput({ sdr, hdr }));
    EXPECT_FALSE(VxIsHdrFirstOutput({ hdr, undescribed }));
    EXPECT_FALSE(VxIsHdrFirstOutput({ unknownSpace }));
    EXPECT_FALSE(VxIsHdrFirstOutput({}));
    // This platform reports no outputs.
    EXPECT_FALSE(VxIsHdrDisplay());
}

} // namespace
