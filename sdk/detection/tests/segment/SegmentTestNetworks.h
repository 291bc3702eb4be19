#pragma once

#include "SegmentModelWriter.h"

#include <cstdint>
#include <vector>

// 1x1 convolutions over a W x H picture whose outputs are known mixes of red, green and blue.

// Output k takes weights[k] of (R, G, B) plus bias[k].
inline std::vector<std::uint8_t> segmentMixNet(int side, const std::vector<std::vector<float>>& weights,
    const std::vector<float>& bias, MnNet::MnNetDataFormat outputFormat = MnNet::MnNetDataFormat::NHWC)
{
    std::vector<float> flat;
    for (const std::vector<float>& row : weights)
        flat.insert(flat.end(), row.begin(), row.end());
    return writeChannelMixNet(side, side, static_cast<int>(weights.size()), flat, bias, outputFormat);
}

inline SSegmentNetworkFile segmentFile(std::vector<std::uint8_t> net, int maskMode)
{
    SSegmentNetworkFile file;
    file.net = std::move(net);
    file.maskMode = maskMode;
    // Inputs in [0, 1].
    file.mean = { 0.0f, 0.0f, 0.0f };
    file.scale = { 1.0f / 255.0f, 1.0f / 255.0f, 1.0f / 255.0f };
    return file;
}
