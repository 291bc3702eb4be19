/*
 * Builds small convolution trunks and checks that the engine and OpenCV compute the same output
 * from them. Each test appends layers to an STrunk, which holds the engine's net and the OpenCV
 * peer, and hands it to expectPeerOutputs for one peer run and three engine runs. The fixture
 * installs the naive convolution around each test.
 */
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

// The engine's net against OpenCV's on one seeded input: within 1e-4, and the same bits at 1, 2
// and 4 threads.
void expectPeerOutputs(STrunk& trunk, const std::vector<int>& dims)
{
    const std::vector<std::uint8_t> net = trunk.engine.outputs({ "out" }).finish();

    std::size_t count = 1;
    for (int extent : dims)
        count *= static_cast<std::size_t>(extent);
    const std::vector<float> input = seededFloats(count, 77, 0.0f, 1.0f);
    // The peer on the calling thread: its TBB workers are not instrumented for ThreadSanitizer.
    cv::setNumThreads(0);
    // cv::Mat only wraps the given pointer, so clone() gives the peer its own copy of the input.
    trunk.peer.setInput(cv::Mat(4, dims.data(), CV_32F, const_cast<float*>(input.data())).clone());
    const cv::Mat expected = trunk.peer.forward();
    ASSERT_EQ(expected.dims, 4);
    const std::vector<int> expectedShape { expected.size[0], expected.size[1], expected.size[2], expected.size[3] };

    std::vector<float> first;
    for (int threads : { 1, 2, 4 }) {
        const SNetRun<float> run = runNet(net, dims, input, threads);
        ASSERT_EQ(run.code, CMnErrorCode::NoError) << run.log;
        // Must hold before the loop below, which indexes the peer's data by the engine's element
        // count.
        ASSERT_EQ(run.shape, expectedShape);
        const float* peer = expected.ptr<float>();
        for (std::size_t i = 0; i < run.values.size(); ++i)
            ASSERT_NEAR(run.values[i], peer[i], 1e-4) << i;
        // The run with 1 thread becomes the reference. Later runs are compared by their bits,
        // which is stricter than the tolerance above: a difference of 1e-6 between thread counts
        // would fail here.
        if (first.empty())
            first = run.values;
        EXPECT_EQ(std::memcmp(first.data(), run.values.data(), first.size() * sizeof(float)), 0) << threads;
    }
}

class CMnDetectorTrunkTest : public ::testing::Test {
protected:
    void SetUp() override { setConvolutionAlgorithmForTesting(makeNaiveConvolution); }
    // The choice is global, so it is reset for tests that run later in the same process.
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
    trunk.pool(2, 2, 0, false);
    trunk.convolution(3, 2, 0, true);
    trunk.convolution(1, 1, 10, false);
    trunk.sigmoid();
    expectPeerOutputs(trunk, dims);
}

TEST_F(CMnDetectorTrunkTest, MoreLayersAgreeWithOpenCv)
{
    const std::vector<int> dims { 2, 5, 17, 19 };
    STrunk trunk(dims);
    trunk.convolution(5, 2, 0, true, 2);
    trunk.relu6();
    trunk.pool(3, 2, 1, true);
    trunk.convolution(3, 1, 6, false);
    trunk.leakyRelu(0.1f);
    trunk.pool(3, 1, 1, false);
    trunk.sigmoid();
    expectPeerOutputs(trunk, dims);
}

} // namespace
