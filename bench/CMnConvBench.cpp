// The inference engine's convolution layers beside their peers, meant to run pinned to two cores
// (taskset -c A,B), two threads each, with the peers held to SSE4.1 as the engine's kernels are:
// ONEDNN_MAX_CPU_ISA=SSE41 and OPENCV_CPU_DISABLE=AVX,AVX2,FMA3,AVX512F (set in the environment
// before the run; the libraries read them once).
// - a float depthwise 3x3, stride 2 convolution on 1x32x112x112 beside OpenCV DNN's grouped
//   convolution;
// - a 2x2, stride 2 max pooling on 1x64x112x112 beside OpenCV DNN's pooling;
// - an int8 3x3 convolution 64 to 64 on 56x56 with per-channel scales beside oneDNN's s8
//   convolution with per-channel output scales.
// Each engine row runs a whole session of one layer (the input op does no work).
#include "CMnInterpreter.h"
#include "CMnSchedule.h"
#include "CMnSession.h"
#include "MnInferenceBenchPeers.h"
#include "NetBuilder.h"
#include "SeededValues.h"

#include <benchmark/benchmark.h>
#include <oneapi/dnnl/dnnl.hpp>
#include <omp.h>
#include <opencv2/dnn.hpp>

#include <cstring>
#include <vector>

namespace {

// Each layer is timed as a pair of rows, one for the engine and one for a peer library, and both
// take their thread count from the constant below. An engine row serializes a one-layer net and
// hands the bytes to runConvBenchSession, which builds the session untimed and then times run()
// alone. The OpenCV rows describe the same layer as LayerParams for runOpenCvLayer, while the
// oneDNN row sets up and times its primitive itself. Shapes, strides and seeds are written out
// separately in the two rows of a pair, so a change to one must be repeated in the other.
constexpr int kConvBenchThreads = 2;

// A session of the net at two threads, its input filled once.
struct SConvBenchSession {
    // Declared first so that it is destroyed last: the interpreter reads the model through a
    // pointer into this buffer, and its release callback frees nothing.
    std::vector<std::uint8_t> bytes;
    CMnRefPtr<CMnInterpreter> interpreter;
    CMnRefPtr<CMnSession> session;

    explicit SConvBenchSession(std::vector<std::uint8_t> model)
        : bytes(std::move(model))
    {
        // The handle is the model's address itself, so the first callback returns it unchanged and
        // the second reports the size captured here.
        interpreter.reset(CMnInterpreter::createFromModel(
            bytes.data(), [](void* handle) -> const void* { return handle; },
            [size = bytes.size()](void*) -> std::uint64_t { return size; }, [](void*) {}));
        CMnScheduleConfig config;
        config.numThread = kConvBenchThreads;
        session.reset(interpreter->createSession(config));
        CMnTensor* input = session->getInput("data");
        // Sets bytes, not elements: an int8 input holds ones, while a float input holds the bit
        // pattern 0x01010101, about 2.4e-38.
        std::memset(input->host(), 1, static_cast<std::size_t>(input->size()));
    }
};

void runConvBenchSession(benchmark::State& state, std::vector<std::uint8_t> model)
{
    SConvBenchSession bench(std::move(model));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.session->run());
}

SConvolutionSettings depthwiseBenchSettings()
{
    // A 3x3 window at stride 2 with one pixel of padding halves the side: (112 + 2 - 3) / 2 rounds
    // down to 55, plus 1 gives 56.
    SConvolutionSettings settings = convolutionWindow(3, 2, 1, 1, MnNet::PadMode::CAFFE, 32);
    return settings;
}

void ConvDepthwise3x3Stride2Mn(benchmark::State& state)
{
    runConvBenchSession(state,
        NetBuilder()
            .input("data", { 1, 32, 112, 112 })
            .convolution(MnNet::OpType::ConvolutionDepthwise, { "data" }, "out", depthwiseBenchSettings(),
                seededFloats(32 * 9, 1), seededFloats(32, 2))
            .outputs({ "out" })
            .finish());
}

void ConvDepthwise3x3Stride2OpenCv(benchmark::State& state)
{
    cv::dnn::LayerParams params;
    params.set("kernel_size", 3);
    params.set("stride", 2);
    params.set("pad", 1);
    params.set("num_output", 32);
    // As many groups as channels makes the convolution depthwise, so the weight shape below has a
    // single input channel per kernel.
    params.set("group", 32);
    params.set("bias_term", true);
    const int weightShape[] = { 32, 1, 3, 3 };
    std::vector<float> weight = seededFloats(32 * 9, 1);
    std::vector<float> bias = seededFloats(32, 2);
    // The Mat only wraps the vector's storage; clone() gives the layer blob its own copy. The
    // weights must come before the bias. The seeds, 1 and 2, are those of the engine's row.
    params.blobs.push_back(cv::Mat(4, weightShape, CV_32F, weight.data()).clone());
    params.blobs.push_back(cv::Mat(1, 32, CV_32F, bias.data()).clone());
    runOpenCvLayer(state, "Convolution", params, { 1, 32, 112, 112 }, kConvBenchThreads);
}

void ConvMaxPool2x2Mn(benchmark::State& state)
{
    SPoolSettings settings;
    // Everything else keeps the defaults of SPoolSettings, which must mean max pooling for the
    // OpenCV row to be a like comparison.
    settings.kernelX = settings.kernelY = settings.strideX = settings.strideY = 2;
    runConvBenchSession(
        state, NetBuilder().input("data", { 1, 64, 112, 112 }).pool("data", "out", settings).outputs({ "out" }).finish());
}

void ConvMaxPool2x2OpenCv(benchmark::State& state)
{
    cv::dnn::LayerParams params;
    params.set("pool", "max");
    params.set("kernel_size", 2);
    // With no padding the windows tile the input exactly, (112 - 2) / 2 + 1 = 56, so the rounding
    // mode cannot change the output size.
    params.set("stride", 2);
    runOpenCvLayer(state, "Pooling", params, { 1, 64, 112, 112 }, kConvBenchThreads);
}

SQuantizedWeights int8BenchWeights()
{
    SQuantizedWeights weights { seededInt8(64 * 64 * 9, 4), std::vector<std::int32_t>(64, 100),
        seededFloats(64, 5, 0.001f, 0.004f) };
    return weights;
}

void ConvInt8Conv3x3Mn(benchmark::State& state)
{
    runConvBenchSession(state,
        NetBuilder()
            .input("data", { 1, 64, 56, 56 }, MnNet::DataType::DT_INT8)
            .quantizedConvolution(MnNet::OpType::ConvInt8, "data", "out",
                convolutionWindow(3, 1, 1, 1, MnNet::PadMode::CAFFE, 64), int8BenchWeights())
            .outputs({ "out" })
            .finish());
}

void ConvInt8Conv3x3OneDnn(benchmark::State& state)
{
    using tag = dnnl::memory::format_tag;
    using dt = dnnl::memory::data_type;
    // Set before the primitive is created, since oneDNN may plan its work for the thread count in
    // force at that time.
    omp_set_num_threads(kConvBenchThreads);
    dnnl::engine engine(dnnl::engine::kind::cpu, 0);
    dnnl::stream stream(engine);
    const dnnl::memory::dims source { 1, 64, 56, 56 };
    const dnnl::memory::dims weights { 64, 64, 3, 3 };
    const dnnl::memory::dims bias { 64 };
    // The any tag lets oneDNN choose its own memory layout for source, weights and destination.
    // The bias stays a plain array, so it can be copied in directly.
    const dnnl::memory::desc sourceAny(source, dt::s8, tag::any);
    const dnnl::memory::desc weightsAny(weights, dt::s8, tag::any);
    const dnnl::memory::desc biasDesc(bias, dt::s32, tag::x);
    // Reuses the source's dims: 64 channels go to 64, and 56 + 2 - 3 + 1 is 56 again.
    const dnnl::memory::desc destinationAny(source, dt::s8, tag::any);
    const dnnl::convolution_forward::desc desc(dnnl::prop_kind::forward_inference,
        dnnl::algorithm::convolution_direct, sourceAny, weightsAny, biasDesc, destinationAny, { 1, 1 }, { 1, 1 },
        { 1, 1 });
    const SQuantizedWeights quantized = int8BenchWeights();
    dnnl::primitive_attr attributes;
    // Mask bit 1 selects dimension 1, the output channels, so the 64 scales apply one per channel.
    attributes.set_output_scales(1 << 1, quantized.scale);
    const dnnl::convolution_forward::primitive_desc primitive(desc, attributes, engine);
    dnnl::memory sourceMemory(primitive.src_desc(), engine);
    dnnl::memory weightsMemory(primitive.weights_desc(), engine);
    dnnl::memory biasMemory(biasDesc, engine);
    dnnl::memory destinationMemory(primitive.dst_desc(), engine);
    std::memset(sourceMemory.get_data_handle(), 1, primitive.src_desc().get_size());
    // A constant fill reads the same in whatever layout was chosen; seeded weights would need a
    // reorder first. An inner output sums 64 * 9 products of 1 * 3 plus the bias of 100, making
    // 1828, which a scale of 0.002 brings to about 4, within int8.
    std::memset(weightsMemory.get_data_handle(), 3, primitive.weights_desc().get_size());
    std::memcpy(biasMemory.get_data_handle(), quantized.bias.data(), quantized.bias.size() * sizeof(std::int32_t));
    const dnnl::convolution_forward convolution(primitive);
    const std::unordered_map<int, dnnl::memory> arguments { { DNNL_ARG_SRC, sourceMemory },
        { DNNL_ARG_WEIGHTS, weightsMemory }, { DNNL_ARG_BIAS, biasMemory }, { DNNL_ARG_DST, destinationMemory } };
    for (auto _ : state) {
        convolution.execute(stream, arguments);
        // execute() may return before the work is done, so the wait keeps the whole convolution
        // inside the timed iteration.
        stream.wait();
    }
}

} // namespace

// Wall time is used because the work is split over two threads, and the default CPU time counts
// only the calling one.
BENCHMARK(ConvDepthwise3x3Stride2Mn)->Name("ConvDepthwise3x3Stride2/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ConvDepthwise3x3Stride2OpenCv)
    ->Name("ConvDepthwise3x3Stride2/OpenCV")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(ConvMaxPool2x2Mn)->Name("ConvMaxPool2x2/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ConvMaxPool2x2OpenCv)->Name("ConvMaxPool2x2/OpenCV")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ConvInt8Conv3x3Mn)->Name("ConvInt8Conv3x3/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ConvInt8Conv3x3OneDnn)->Name("ConvInt8Conv3x3/oneDNN")->Unit(benchmark::kMicrosecond)->UseRealTime();
