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

    // Padded to keep the size at stride 1; with relu6 clamped by a ReLU6 layer on OpenCV's side. The
    // output is named `output` when given.
    void convolution(int kernel, int stride, int outputs, bool depthwise, int dilate = 1, bool relu6 = false,
        const std::string& output = "")
    {
        const int pad = (kernel - 1) * dilate / 2;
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
        peer.addLayerToPrev(relu6 ? name + "-linear" : name, "Convolution", params);
        if (relu6) {
            cv::dnn::LayerParams clamp;
            clamp.set("min_value", 0.0f);
            clamp.set("max_value", 6.0f);
            peer.addLayerToPrev(name, "ReLU6", clamp);
        }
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
        engine.op(MnNet::OpType::Sigmoid, { last }, { "out" });
        cv::dnn::LayerParams params;
        peer.addLayerToPrev("sigmoid", "Sigmoid", params);
        last = "out";
    }
};
