#include "LayerReference.h"
#include "MnConvolutionChooser.h"
#include "NaiveConvolution.h"
#include "NetRun.h"
#include "OpenCvPeerTrunk.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class CMnDetectorTrunkTest : public ::testing::Test {
protected:
    void SetUp() override { setConvolutionAlgorithmForTesting(makeNaiveConvolution); }
    void TearDown() override { setConvolutionAlgorithmForTesting(nullptr); }
};

TEST_F(CMnDetectorTrunkTest, ATrunkGivesOpenCvsOutputsWithTheSameBitsAtEveryThreadCount)
{
    const std::vector<int> dims { 1, 3, 32, 30 };
    STrunk trunk(dims);
    trunk.convolution(3, 2, 16, false);
    trunk.prelu();
    trunk.convolution(3, 1, 0, true);
    trunk.convolution(1, 1, 24, false);
    trunk.prelu();
    trunk.maxPool();
    trunk.convolution(3, 2, 0, true);
    trunk.convolution(1, 1, 10, false);
    trunk.sigmoid();
    const std::vector<std::uint8_t> net = trunk.engine.outputs({ "out" }).finish();

    const std::vector<float> input = seededFloats(static_cast<std::size_t>(3 * 32 * 30), 77, 0.0f, 1.0f);
    trunk.peer.setInput(cv::Mat(4, dims.data(), CV_32F, const_cast<float*>(input.data())).clone());
    const cv::Mat expected = trunk.peer.forward();
    ASSERT_EQ(expected.dims, 4);
    const std::vector<int> expectedShape { expected.size[0], expected.size[1], expected.size[2], expected.size[3] };

    std::vector<float> first;
    for (int threads : { 1, 2, 4 }) {
        const SNetRun<float> run = runNet(net, dims, input, threads);
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        ASSERT_EQ(run.shape, expectedShape);
        const float* peer = expected.ptr<float>();
        for (std::size_t i = 0; i < run.values.size(); ++i)
            ASSERT_NEAR(run.values[i], peer[i], 1e-4) << i;
        if (first.empty())
            first = run.values;
        EXPECT_EQ(std::memcmp(first.data(), run.values.data(), first.size() * sizeof(float)), 0) << threads;
    }
}

} // namespace
