#pragma once

// How the inference benchmarks run their peers: a oneDNN primitive over seeded arguments, and an
// OpenCV DNN net of one layer over a seeded input.
#include "SeededValues.h"

#include <benchmark/benchmark.h>
#include <oneapi/dnnl/dnnl.hpp>
#include <opencv2/dnn.hpp>

#include <unordered_map>
#include <utility>
#include <vector>

// Runs the primitive on its engine's stream, its arguments filled as the engine's side is.
inline void runOneDnnPrimitive(benchmark::State& state, const dnnl::engine& engine, const dnnl::primitive& primitive,
    const std::vector<std::pair<int, dnnl::memory::desc>>& arguments, std::int64_t outputBytes)
{
    dnnl::stream stream(engine);
    std::unordered_map<int, dnnl::memory> memories;
    unsigned seed = 1;
    for (const auto& [argument, desc] : arguments) {
        dnnl::memory memory(desc, engine);
        const std::vector<float> values = seededFloats(desc.get_size() / sizeof(float), seed++);
        std::copy(values.begin(), values.end(), static_cast<float*>(memory.get_data_handle()));
        memories.emplace(argument, memory);
    }
    for (auto _ : state) {
        primitive.execute(stream, memories);
        stream.wait();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * outputBytes);
}

inline void runOpenCvLayer(benchmark::State& state, const char* type, cv::dnn::LayerParams params,
    const std::vector<int>& dims, int threads)
{
    cv::setNumThreads(threads);
    cv::dnn::Net net;
    net.addLayerToPrev("layer", type, params);
    std::size_t count = 1;
    for (int extent : dims)
        count *= static_cast<std::size_t>(extent);
    std::vector<float> input = seededFloats(count, 3);
    net.setInput(cv::Mat(static_cast<int>(dims.size()), dims.data(), CV_32F, input.data()));
    net.forward();
    for (auto _ : state)
        benchmark::DoNotOptimize(net.forward());
}
