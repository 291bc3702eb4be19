#pragma once

#include "NetRun.h"
#include "OpenCvPeerTrunk.h"
#include "SeededValues.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

// How far the engine's output of a network is from OpenCV DNN running the same weights: the
// largest absolute difference over one seeded input of the normalised pixel range. The peer's
// output is its layer of that name, or its last layer when none is given. Negative when a run fails
// or the outputs differ in size.
inline double benchPeerDifference(STrunk& trunk, const std::vector<std::uint8_t>& net, const std::vector<int>& dims,
    const std::string& output, const std::string& peerOutput, int threads)
{
    std::size_t count = 1;
    for (int extent : dims)
        count *= static_cast<std::size_t>(extent);
    const std::vector<float> input = seededFloats(count, 91, -1.0f, 1.0f);
    const SNetRun<float> run = runNetUncaptured(net, dims, input, threads, output);
    trunk.peer.setInput(
        cv::Mat(static_cast<int>(dims.size()), dims.data(), CV_32F, const_cast<float*>(input.data())).clone());
    const cv::Mat expected = peerOutput.empty() ? trunk.peer.forward() : trunk.peer.forward(peerOutput);
    if (run.code != CMnErrorCode::NoError || run.values.size() != expected.total())
        return -1;
    const float* peer = expected.ptr<float>();
    double difference = 0;
    for (std::size_t i = 0; i < run.values.size(); ++i)
        difference = std::max(difference, std::fabs(double(run.values[i]) - double(peer[i])));
    return difference;
}

// The largest of a row's differences beside its times as "max_difference" (the target is at most
// 1e-4); a difference that could not be had skips the row.
inline void benchReportPeerDifference(benchmark::State& state, std::initializer_list<double> differences)
{
    double largest = 0;
    for (double difference : differences) {
        if (difference < 0) {
            state.SkipWithError("the engine's and OpenCV's outputs cannot be compared");
            return;
        }
        largest = std::max(largest, difference);
    }
    state.counters["max_difference"] = largest;
}
