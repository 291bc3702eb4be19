#include "LayerReference.h"
#include "MnConvolutionChooser.h"
#include "NaiveConvolution.h"
#include "NetRun.h"
#include "SeededValues.h"

#include <gtest/gtest.h>
#include <opencv2/dnn.hpp>

#include <cmath>
#include <cstring>

namespace {

using MnNet::OpType;
using MnNet::PadMode;

// One layer of the trunk, written both into the engine's net and into OpenCV's.
struct STrunk {
    NetBuilder engine;
    cv::dnn::Net peer;
    std::string last = "data";
    int channels;
    unsigned seed = 500;

    explicit STrunk(const std::vector<int>& dims)
        : channels(dims[1])
    {
        engine.input("data", dims);
    }

    std::string next()
    {
        return "layer" + std::to_string(++seed);
    }

    void convolution(int kernel, int stride, int outputs, bool depthwise)
    {
        const SConvolutionSettings settings
            = convolutionWindow(kernel, stride, 1, kernel / 2, PadMode::CAFFE, depthwise ? channels : outputs);
        const int groups = depthwise ? channels : 1;
        const std::vector<float> weight = seededFloats(
            static_cast<std::size_t>(settings.outputCount) * (channels / groups) * kernel * kernel, seed, -0.5f, 0.5f);
        const std::vector<float> bias = seededFloats(static_cast<std::size_t>(settings.outputCount), seed + 1, -0.2f, 0.2f);
        const std::string name = next();
        engine.convolution(depthwise ? OpType::ConvolutionDepthwise : OpType::Convolution, { last }, name, settings,
            weight, bias);
        cv::dnn::LayerParams params;
        params.set("kernel_h", kernel);
        params.set("kernel_w", kernel);
        params.set("stride_h", stride);
        params.set("stride_w", stride);
        params.set("pad_h", kernel / 2);
        params.set("pad_w", kernel / 2);
        params.set("num_output", settings.outputCount);
        params.set("group", groups);
        params.set("bias_term", true);
        const int weightShape[] = { settings.outputCount, channels / groups, kernel, kernel };
        params.blobs.push_back(cv::Mat(4, weightShape, CV_32F, const_cast<float*>(weight.data())).clone());
        params.blobs.push_back(cv::Mat(1, settings.outputCount, CV_32F, const_cast<float*>(bias.data())).clone());
        peer.addLayerToPrev(name, "Convolution", params);
        channels = settings.outputCount;
        last = name;
    }

    void prelu()
    {
        const std::vector<float> slopes = seededFloats(static_cast<std::size_t>(channels), seed, 0.05f, 0.3f);
        const std::string name = next();
        engine.prelu(last, name, channels, slopes);
        cv::dnn::LayerParams params;
        params.blobs.push_back(cv::Mat(1, channels, CV_32F, const_cast<float*>(slopes.data())).clone());
        peer.addLayerToPrev(name, "PReLU", params);
        last = name;
    }

    void maxPool()
    {
        SPoolSettings settings;
        settings.kernelX = settings.kernelY = settings.strideX = settings.strideY = 2;
        const std::string name = next();
        engine.pool(last, name, settings);
        cv::dnn::LayerParams params;
        params.set("pool", "max");
        params.set("kernel_size", 2);
        params.set("stride", 2);
        peer.addLayerToPrev(name, "Pooling", params);
        last = name;
    }

    void sigmoid()
    {
        engine.op(OpType::Sigmoid, { last }, { "out" });
        cv::dnn::LayerParams params;
        peer.addLayerToPrev("sigmoid", "Sigmoid", params);
        last = "out";
    }
};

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
