// The float convolution algorithms beside oneDNN's convolution on the same layer, both on 2 threads
// (run pinned to 2 cores: taskset -c A,B, with ONEDNN_MAX_CPU_ISA=SSE41 so that oneDNN too runs SSE
// kernels). Each row runs one layer on NC4HW4 tensors; the ratio counter is our time over oneDNN's:
// - 3x3, 64 to 64 channels at 56x56: Winograd, with the chosen block size in the label; the tiled
//   convolution of the same layer beside it, which the chosen block size must beat;
// - 1x1, 64 to 256 channels at 56x56: the Strassen product;
// - 3x3 depthwise, 32 channels at 112x112: the row-wise F(2, 3);
// - 5x5 of stride 2, 24 to 48 channels at 112x112: the tiled convolution.
#include "CMnBackendRegistry.h"
#include "CMnConvolutionTiledExecutor.h"
#include "CMnConvolutionWinograd.h"
#include "CMnCpuBackend.h"
#include "CMnCpuConvolutionDepthwise.h"
#include "CMnKernels.h"
#include "MnConvolutionChooser.h"
#include "NetBuilder.h"
#include "SeededValues.h"
#include "VxBenchFigures.h"

#include <benchmark/benchmark.h>
#include <omp.h>
#include <oneapi/dnnl/dnnl.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Given to the backend and to OpenMP alike. The ratio means something only while both sides use
// the same number of threads.
constexpr int kConvolutionBenchThreads = 2;

// Describes one layer with a square input and a square kernel. Both sides derive their shapes,
// weights and padding from it, so a new row in the table is enough to add a layer.
struct SConvolutionBenchLayer {
    const char* name;
    int inputChannels, outputChannels, size, kernel, stride;
    bool depthwise;

    // Half the kernel keeps the picture's size for an odd kernel at stride 1: 3 gives 1, 5 gives 2
    // and 1 gives 0.
    int pad() const { return kernel / 2; }
    // The division rounds down. The 5x5 layer of stride 2 gives (112 + 4 - 5) / 2 + 1 = 55 + 1 =
    // 56, and the 3x3 layer at 56 gives 55 + 1 = 56.
    int outputSize() const { return (size + 2 * pad() - kernel) / stride + 1; }
    std::size_t weightCount() const
    {
        // A depthwise output channel reads one input channel, so that layer has 32 x 1 x 3 x 3 =
        // 288 weights, while the Winograd layer has 64 x 64 x 3 x 3 = 36,864.
        return static_cast<std::size_t>(outputChannels) * (depthwise ? 1 : inputChannels) * kernel * kernel;
    }
};

const SConvolutionBenchLayer kConvolutionBenchLayers[] = {
    { "winograd3x3", 64, 64, 56, 3, 1, false },
    { "strassen1x1", 64, 256, 56, 1, 1, false },
    { "depthwise3x3", 32, 32, 112, 3, 1, true },
    { "tiled5x5s2", 24, 48, 112, 5, 2, false },
};

// Chosen leaves the algorithm to createConvolutionUnit and Tiled forces the tiled one. A depthwise
// layer goes its own way whichever value is given.
enum class EConvolutionBenchRun { Chosen, Tiled };

// Times the whole loop with its own clock and records seconds per iteration under the figure's
// name. benchReportRatio later finds the two sides of a ratio by these names.
template <typename Body> void convolutionBenchTimed(benchmark::State& state, const std::string& figure, Body body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchRecordFigure(figure, seconds / double(state.iterations()));
}

void ConvolutionMn(benchmark::State& state, const SConvolutionBenchLayer& layer, EConvolutionBenchRun run)
{
    CMnKernels::initTables();
    CMnBackendConfig config;
    CMnBackendInfo info;
    info.threadCount = kConvolutionBenchThreads;
    // info holds a pointer to config. config is declared before the backend, so it is still alive
    // when the backend reference is dropped.
    info.config = &config;
    CMnRefPtr<CMnCpuBackend> backend(
        static_cast<CMnCpuBackend*>(getBackendCreator(CMnForwardType::Cpu)->OnCreate(info)));
    const CMnElementType type { CMnElementType::Float, 32, 1 };
    CMnRefPtr<CMnTensor> input(CMnTensor::create(
        { 1, layer.inputChannels, layer.size, layer.size }, type, nullptr, CMnDimensionFormat::NC4HW4));
    CMnRefPtr<CMnTensor> output(CMnTensor::create({ 1, layer.outputChannels, layer.outputSize(), layer.outputSize() },
        type, nullptr, CMnDimensionFormat::NC4HW4));
    // size() counts bytes, so a quarter of it is the number of floats. The seed is the one the
    // oneDNN side uses, but here the values fill the packed layout in order and there they fill
    // whole planes. The two rows therefore compare time and not output values.
    const std::vector<float> source = seededFloats(static_cast<std::size_t>(input->size() / 4), 3);
    std::copy(source.begin(), source.end(), input->host<float>());
    const std::vector<float> weights = seededFloats(layer.weightCount(), 4, -0.5f, 0.5f);
    const std::vector<float> bias = seededFloats(static_cast<std::size_t>(layer.outputChannels), 5);

    NetBuilder net;
    net.input("data", { 1, layer.inputChannels, layer.size, layer.size });
    SConvolutionSettings settings
        = convolutionWindow(layer.kernel, layer.stride, 1, layer.pad(), MnNet::PadMode::CAFFE, layer.outputChannels);
    // Matches the ReLU post-op on the oneDNN side, so that both time a convolution with its
    // activation.
    settings.relu = true;
    // The one-layer network is built for its operator description. The depthwise creator gets
    // weights and bias through the operator alone, while the other two routes are also handed the
    // arrays directly.
    net.convolution(layer.depthwise ? MnNet::OpType::ConvolutionDepthwise : MnNet::OpType::Convolution, { "data" },
        "out", settings, weights, bias);
    // model, op and common point into these bytes, so the vector has to outlive them.
    const std::vector<std::uint8_t> bytes = net.outputs({ "out" }).finish();
    const MnNet::Net* model = flatbuffers::GetRoot<MnNet::Net>(bytes.data());
    // The convolution is the last layer added. Adding another layer after it would make this pick
    // the wrong operator.
    const MnNet::Op* op = model->oplists()->Get(model->oplists()->size() - 1);
    const MnNet::Convolution2DCommon* common = op->main_as_Convolution2D()->common();

    // Depthwise is tested first, because neither of the other two routes is meant for such a
    // layer. The rest is split by the requested run.
    CMnRefPtr<CMnExecution> execution;
    if (layer.depthwise)
        execution = CMnRefPtr<CMnExecution>(
            CMnCpuConvolutionDepthwiseCreator().OnCreate({ input.get() }, { output.get() }, op, backend.get()));
    else if (run == EConvolutionBenchRun::Tiled)
        execution = CMnRefPtr<CMnExecution>(new CMnConvolutionTiledExecutor(
            common, backend.get(), weights.data(), weights.size(), bias.data(), bias.size()));
    else
        execution = CMnRefPtr<CMnExecution>(createConvolutionUnit(
            *input, *output, backend.get(), common, weights.data(), weights.size(), bias.data(), bias.size()));
    // The cast gives null when the chooser settled on another algorithm, so the label with the
    // block size appears on Winograd rows alone.
    if (const auto* winograd = dynamic_cast<const CMnConvolutionWinograd*>(execution.get()))
        state.SetLabel("m=" + std::to_string(winograd->unit()));
    backend->OnResizeBegin();
    // Resizing is done once, ahead of the timing, so the row shows the cost of running alone. On
    // failure the function returns before a figure is recorded.
    if (execution->OnResize({ input.get() }, { output.get() }) != CMnErrorCode::NoError) {
        state.SkipWithError("resize failed");
        return;
    }
    backend->OnResizeEnd();
    backend->OnExecuteBegin();
    // Keeps the forced run apart from the chosen one: conv/tiled/winograd3x3 beside
    // conv/Mn/winograd3x3. Both are then divided by conv/oneDNN/winograd3x3.
    const std::string who = run == EConvolutionBenchRun::Tiled ? "tiled" : "Mn";
    convolutionBenchTimed(state, std::string("conv/") + who + "/" + layer.name,
        [&] { execution->OnExecute({ input.get() }, { output.get() }); });
    backend->OnExecuteEnd();
    benchReportRatio(
        state, "xOneDnn", std::string("conv/") + who + "/" + layer.name, std::string("conv/oneDNN/") + layer.name);
}

void ConvolutionOneDnn(benchmark::State& state, const SConvolutionBenchLayer& layer)
{
    // Sets the team size for the OpenMP parallel regions that this thread starts from here on.
    omp_set_num_threads(kConvolutionBenchThreads);
    using tag = dnnl::memory::format_tag;
    using dt = dnnl::memory::data_type;
    const dnnl::engine engine(dnnl::engine::kind::cpu, 0);
    dnnl::stream stream(engine);
    const int groups = layer.depthwise ? layer.inputChannels : 1;
    const dnnl::memory::dims sourceDims { 1, layer.inputChannels, layer.size, layer.size };
    // oneDNN describes grouped weights with five dimensions, the group count first: { 32, 1, 1, 3,
    // 3 } for the depthwise layer, which is again 288 values. Other layers use output, input,
    // height and width.
    const dnnl::memory::dims weightDims = layer.depthwise
        ? dnnl::memory::dims { groups, 1, 1, layer.kernel, layer.kernel }
        : dnnl::memory::dims { layer.outputChannels, layer.inputChannels, layer.kernel, layer.kernel };
    const dnnl::memory::dims outputDims { 1, layer.outputChannels, layer.outputSize(), layer.outputSize() };
    const dnnl::memory::dims biasDims { layer.outputChannels };
    // The tag any lets oneDNN pick the layout its kernel prefers. The real layouts are known once
    // the primitive descriptor exists, so the memories below are made from it.
    const dnnl::memory::desc sourceAny(sourceDims, dt::f32, tag::any);
    const dnnl::memory::desc weightAny(weightDims, dt::f32, tag::any);
    const dnnl::memory::desc outputAny(outputDims, dt::f32, tag::any);
    const dnnl::memory::desc biasDesc(biasDims, dt::f32, tag::x);
    dnnl::post_ops relu;
    relu.append_eltwise(1.0f, dnnl::algorithm::eltwise_relu, 0.0f, 0.0f);
    dnnl::primitive_attr attributes;
    attributes.set_post_ops(relu);
    // The padding appears twice, once for the top and left and once for the bottom and right.
    const dnnl::convolution_forward::desc desc(dnnl::prop_kind::forward_inference, dnnl::algorithm::convolution_direct,
        sourceAny, weightAny, biasDesc, outputAny, { layer.stride, layer.stride }, { layer.pad(), layer.pad() },
        { layer.pad(), layer.pad() });
    const dnnl::convolution_forward::primitive_desc primitive(desc, attributes, engine);
    dnnl::memory source(primitive.src_desc(), engine);
    dnnl::memory weights(primitive.weights_desc(), engine);
    dnnl::memory bias(biasDesc, engine);
    dnnl::memory output(primitive.dst_desc(), engine);
    const std::vector<float> plain
        = seededFloats(static_cast<std::size_t>(layer.inputChannels) * layer.size * layer.size, 3);
    // This memory wraps the vector's floats without copying, so plain has to live until the
    // reorder is done. The reorder turns the plain planes into the layout that the primitive
    // chose.
    dnnl::memory plainSource({ sourceDims, dt::f32, tag::nchw }, engine, const_cast<float*>(plain.data()));
    dnnl::reorder(plainSource, source).execute(stream, plainSource, source);
    const std::vector<float> plainWeights = seededFloats(layer.weightCount(), 4, -0.5f, 0.5f);
    dnnl::memory weightSource({ weightDims, dt::f32, layer.depthwise ? tag::goihw : tag::oihw }, engine,
        const_cast<float*>(plainWeights.data()));
    dnnl::reorder(weightSource, weights).execute(stream, weightSource, weights);
    // Both reorders must be finished before timing starts, or part of their work could fall into
    // the first iteration.
    stream.wait();
    const dnnl::convolution_forward convolution(primitive);
    convolutionBenchTimed(state, std::string("conv/oneDNN/") + layer.name, [&] {
        convolution.execute(stream,
            { { DNNL_ARG_SRC, source }, { DNNL_ARG_WEIGHTS, weights }, { DNNL_ARG_BIAS, bias },
                { DNNL_ARG_DST, output } });
        // execute may return before the work is done. Waiting makes the iteration cover the whole
        // convolution.
        stream.wait();
    });
}

// A static object whose constructor registers the rows before main runs them.
const struct SConvolutionBenchRegistration {
    SConvolutionBenchRegistration()
    {
        // The lambdas keep a reference to the table's element, which is valid later because the
        // table has static storage. For each layer oneDNN is registered ahead of ours, so in the
        // usual order its figure is on record when our row asks for the ratio.
        for (const SConvolutionBenchLayer& layer : kConvolutionBenchLayers) {
            benchmark::RegisterBenchmark((std::string("Convolution/oneDNN/") + layer.name).c_str(),
                [&layer](benchmark::State& state) { ConvolutionOneDnn(state, layer); })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark((std::string("Convolution/Mn/") + layer.name).c_str(),
                [&layer](benchmark::State& state) { ConvolutionMn(state, layer, EConvolutionBenchRun::Chosen); })
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        }
        // The forced tiled run exists for the first layer alone, so the Winograd entry has to stay
        // first in the table.
        benchmark::RegisterBenchmark((std::string("Convolution/tiled/") + kConvolutionBenchLayers[0].name).c_str(),
            [](benchmark::State& state) {
                ConvolutionMn(state, kConvolutionBenchLayers[0], EConvolutionBenchRun::Tiled);
            })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
} kConvolutionBenchRegistration;

} // namespace
