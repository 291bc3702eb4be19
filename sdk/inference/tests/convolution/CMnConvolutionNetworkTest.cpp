#include "NetRun.h"
#include "OpenCvPeerTrunk.h"
#include "SeededValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// 3x3 (Winograd at these sizes), 1x1 of stride 2 (Strassen), 3x3 depthwise (row-wise F(2, 3)) and
// 5x5 dilated (tiled), each with ReLU6.
TEST(CMnConvolutionNetworkTest, AChainOfEveryAlgorithmGivesOpenCvsOutputs)
{
    const std::vector<int> dims { 1, 8, 44, 42 };
    STrunk chain(dims);
    chain.convolution(3, 1, 16, false, 1, true);
    chain.convolution(1, 2, 20, false, 1, true);
    chain.convolution(3, 1, 0, true, 1, true);
    chain.convolution(5, 1, 12, false, 2, true, "out");
    const std::vector<std::uint8_t> net = chain.engine.outputs({ "out" }).finish();

    const std::vector<float> input = seededFloats(static_cast<std::size_t>(8 * 44 * 42), 79, -1.0f, 2.0f);
    chain.peer.setInput(cv::Mat(4, dims.data(), CV_32F, const_cast<float*>(input.data())).clone());
    const cv::Mat expected = chain.peer.forward();
    ASSERT_EQ(expected.dims, 4);
    const std::vector<int> expectedShape { expected.size[0], expected.size[1], expected.size[2], expected.size[3] };
    // Relative to the largest output: the 3x3 layer takes Winograd's 6x6 blocks here, whose last rows
    // and columns round at the scale of the block.
    const float largest = std::max(1.0f, static_cast<float>(cv::norm(expected, cv::NORM_INF)));
    for (int threads : { 1, 4 }) {
        const SNetRun<float> run = runNet(net, dims, input, threads);
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        ASSERT_EQ(run.shape, expectedShape);
        const float* peer = expected.ptr<float>();
        for (std::size_t i = 0; i < run.values.size(); ++i)
            ASSERT_NEAR(run.values[i], peer[i], 1e-4 * largest) << i << " at " << threads;
    }
}

} // namespace
