#include "NetRun.h"
#include "SeededValues.h"

#include <gtest/gtest.h>
#include <opencv2/dnn.hpp>

#include <algorithm>
#include <cmath>

namespace {

using MnNet::OpType;
using MnNet::PadMode;

// A chain of ReLU6 convolutions written both into the engine's net and into OpenCV's.
struct SRelu6Chain {
    NetBuilder engine;
    cv::dnn::Net peer;
    std::string last = "data";
    int channels;
    int layers = 0;

    explicit SRelu6Chain(const std::vector<int>& dims)
        : channels(dims[1])
    {
        engine.input("data", dims);
    }

    void convolution(int kernel, int stride, int dilate, int outputs, bool depthwise, bool finalLayer = false)
    {
        const int pad = (kernel - 1) * dilate / 2;
        SConvolutionSettings settings
            = convolutionWindow(kernel, stride, dilate, pad, PadMode::CAFFE, depthwise ? channels : outputs);
        settings.relu6 = true;
        const int groups = depthwise ? channels : 1;
        const unsigned seed = 700 + 2 * static_cast<unsigned>(layers);
        const std::vector<float> weight = seededFloats(
            static_cast<std::size_t>(settings.outputCount) * (channels / groups) * kernel * kernel, seed, -0.4f, 0.4f);
        const std::vector<float> bias = seededFloats(static_cast<std::size_t>(settings.outputCount), seed + 1, -0.5f, 1.0f);
        const std::string name = finalLayer ? "out" : "layer" + std::to_string(++layers);
        engine.convolution(depthwise ? OpType::ConvolutionDepthwise : OpType::Convolution, { last }, name, settings,
            weight, bias);
        cv::dnn::LayerParams params;
        params.set("kernel_h", kernel);
        params.set("kernel_w", kernel);
        params.set("stride_h", stride);
        params.set("stride_w", stride);
        params.set("dilation_h", dilate);
        params.set("dilation_w", dilate);
        params.set("pad_h", pad);
        params.set("pad_w", pad);
        params.set("num_output", settings.outputCount);
        params.set("group", groups);
        params.set("bias_term", true);
        const int weightShape[] = { settings.outputCount, channels / groups, kernel, kernel };
        params.blobs.push_back(cv::Mat(4, weightShape, CV_32F, const_cast<float*>(weight.data())).clone());
        params.blobs.push_back(cv::Mat(1, settings.outputCount, CV_32F, const_cast<float*>(bias.data())).clone());
        peer.addLayerToPrev(name + "-conv", "Convolution", params);
        cv::dnn::LayerParams clamp;
        clamp.set("min_value", 0.0f);
        clamp.set("max_value", 6.0f);
        peer.addLayerToPrev(name, "ReLU6", clamp);
        channels = settings.outputCount;
        last = name;
    }
};

// 3x3 (Winograd at these sizes), 1x1 of stride 2 (Strassen), 3x3 depthwise (row-wise F(2, 3)) and
// 5x5 dilated (tiled), each with ReLU6.
TEST(CMnConvolutionNetworkTest, AChainOfEveryAlgorithmGivesOpenCvsOutputs)
{
    const std::vector<int> dims { 1, 8, 44, 42 };
    SRelu6Chain chain(dims);
    chain.convolution(3, 1, 1, 16, false);
    chain.convolution(1, 2, 1, 20, false);
    chain.convolution(3, 1, 1, 0, true);
    chain.convolution(5, 1, 2, 12, false, true);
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
