#pragma once

#include "NetBuilder.h"
#include "SeededValues.h"

#include <opencv2/dnn.hpp>

#include <string>
#include <vector>

// A trunk of layers written both into the engine's net and into OpenCV's, with seeded weights.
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

    std::string next() { return "layer" + std::to_string(++seed); }

    // Padded to keep the size at stride 1; with relu6 the engine's layer clamps itself and OpenCV's
    // is followed by a ReLU6 layer. The output is named `output` when given.
    void convolution(int kernel, int stride, int outputs, bool depthwise, int dilate = 1, bool relu6 = false,
        const std::string& output = "")
    {
        const int pad = dilate * (kernel / 2);
        SConvolutionSettings settings
            = convolutionWindow(kernel, stride, dilate, pad, MnNet::PadMode::CAFFE, depthwise ? channels : outputs);
        settings.relu6 = relu6;
        const int groups = depthwise ? channels : 1;
        const std::vector<float> weight = seededFloats(
            static_cast<std::size_t>(settings.outputCount) * (channels / groups) * kernel * kernel, seed, -0.5f, 0.5f);
        const std::vector<float> bias
            = seededFloats(static_cast<std::size_t>(settings.outputCount), seed + 1, -0.2f, 0.2f);
        const std::string name = output.empty() ? next() : output;
        engine.convolution(depthwise ? MnNet::OpType::ConvolutionDepthwise : MnNet::OpType::Convolution, { last }, name,
            settings, weight, bias);
        cv::dnn::LayerParams params;
        params.set("kernel_h", kernel);
        params.set("kernel_w", kernel);
        params.set("stride_h", stride);
        params.set("stride_w", stride);
        params.set("pad_h", pad);
        params.set("pad_w", pad);
        params.set("dilation_h", dilate);
        params.set("dilation_w", dilate);
        params.set("num_output", settings.outputCount);
        params.set("group", groups);
        params.set("bias_term", true);
        const int weightShape[] = { settings.outputCount, channels / groups, kernel, kernel };
        params.blobs.push_back(cv::Mat(4, weightShape, CV_32F, const_cast<float*>(weight.data())).clone());
        params.blobs.push_back(cv::Mat(1, settings.outputCount, CV_32F, const_cast<float*>(bias.data())).clone());
        peer.addLayerToPrev(relu6 ? name + "-linear" : name, "Convolution", params);
        if (relu6)
            addRelu6(name);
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

    // Explicit padding: averages count the padded window, as OpenCV's do by default.
    void pool(int kernel, int stride, int pad, bool average)
    {
        SPoolSettings settings;
        settings.kernelX = settings.kernelY = kernel;
        settings.strideX = settings.strideY = stride;
        settings.padX = settings.padY = pad;
        settings.type = average ? MnNet::PoolType::AVEPOOL : MnNet::PoolType::MAXPOOL;
        const std::string name = next();
        engine.pool(last, name, settings);
        cv::dnn::LayerParams params;
        params.set("pool", average ? "ave" : "max");
        params.set("kernel_size", kernel);
        params.set("stride", stride);
        params.set("pad", pad);
        peer.addLayerToPrev(name, "Pooling", params);
        last = name;
    }

    void relu6()
    {
        const std::string name = next();
        engine.op(MnNet::OpType::ReLU6, { last }, { name });
        addRelu6(name);
        last = name;
    }

    void addRelu6(const std::string& name)
    {
        cv::dnn::LayerParams params;
        params.set("min_value", 0.0f);
        params.set("max_value", 6.0f);
        peer.addLayerToPrev(name, "ReLU6", params);
    }

    void leakyRelu(float slope)
    {
        const std::string name = next();
        engine.relu(last, name, slope);
        cv::dnn::LayerParams params;
        params.set("negative_slope", slope);
        peer.addLayerToPrev(name, "ReLU", params);
        last = name;
    }

    void sigmoid()
    {
        engine.op(MnNet::OpType::Sigmoid, { last }, { "out" });
        cv::dnn::LayerParams params;
        peer.addLayerToPrev("sigmoid", "Sigmoid", params);
        last = "out";
    }
};
