// The inference engine's layout operators beside oneDNN's concat and reorder and OpenCV DNN's Permute,
// Padding and Slice layers, all on one thread (the operators run on the caller), meant to run pinned
// to one core (taskset -c A) with oneDNN capped at SSE4.1 (ONEDNN_MAX_CPU_ISA=SSE41). Each row moves
// the same bytes as its peer:
// - a channel concat of two packed 1x64x56x56 tensors beside oneDNN's concat of nChw4c tensors;
// - a Permute (0, 2, 3, 1) of a packed 1x64x56x56 tensor beside oneDNN's nchw to nhwc reorder and
//   OpenCV's Permute layer;
// - a REFLECT padding by 2 of the plane of 1x32x112x112, packed and dense, beside OpenCV's Padding;
// - a strided slice of every second row and column of a dense 1x64x112x112 tensor beside OpenCV's
//   Slice layer with the same steps.
#include "CMnExecution.h"
#include "CMnTensor.h"
#include "CMnTestOps.h"
#include "MnInferenceBenchPeers.h"
#include "OperatorRun.h"
#include "SeededValues.h"

#include <omp.h>
#include <vector>

namespace {

// Runs the engine's layout operators through one path and their peers through two shared helpers.
// An engine row describes its inputs and output as SLayoutInput values; runLayoutOp turns them
// into tensors, creates and resizes the execution, and times OnExecute alone. The oneDNN rows pass
// descriptors and a ready primitive to runOneDnnPrimitive, the OpenCV rows a parameter set and an
// input shape to runOpenCvLayer. Operator settings are repeated on both sides, so a change to one
// has to be carried to its peer.
constexpr CMnElementType kLayoutBenchFloat { CMnElementType::Float, 32, 1 };
constexpr CMnElementType kLayoutBenchInt32 { CMnElementType::SignedInt, 32, 1 };
const std::vector<int> kLayoutConcatInput = { 1, 64, 56, 56 };
const std::vector<int> kLayoutPaddingInput = { 1, 32, 112, 112 };
const std::vector<int> kLayoutSliceInput = { 1, 64, 112, 112 };

// A tensor's description, used for outputs as well as inputs. The index inputs of Padding and
// StridedSlice carry values; the data tensors leave them empty.
struct SLayoutInput {
    std::vector<int> shape;
    CMnDimensionFormat format;
    // Int32 values when not empty, else seeded floats.
    std::vector<int> values;
};

CMnRefPtr<CMnTensor> layoutTensor(const SLayoutInput& input, unsigned seed)
{
    if (!input.values.empty())
        return valuesTensor(input.shape, input.values, kLayoutBenchInt32, input.format);
    CMnRefPtr<CMnTensor> tensor(CMnTensor::create(input.shape, kLayoutBenchFloat, nullptr, input.format));
    // The packed channel counts used here, 32, 56, 64 and 128, are multiples of four, so packing
    // adds no padding and the element count fills the buffer: 200,704 floats for 1x64x56x56.
    const std::vector<float> values = seededFloats(static_cast<std::size_t>(tensor->elementCount()), seed);
    std::copy(values.begin(), values.end(), tensor->host<float>());
    return tensor;
}

// Creates and resizes one op's execution on a one-thread CPU backend, then only runs it.
void runLayoutOp(benchmark::State& state, const CMnParameterOp& op, const std::vector<SLayoutInput>& inputs,
    const SLayoutInput& output)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(1);
    // The execution takes raw pointers; owned holds the references that keep those tensors alive
    // until the loop has ended.
    std::vector<CMnRefPtr<CMnTensor>> owned;
    std::vector<CMnTensor*> tensors;
    for (const SLayoutInput& input : inputs) {
        // Seeds follow the position, so the two inputs of the concat, made from one description,
        // hold different values.
        owned.push_back(layoutTensor(input, static_cast<unsigned>(owned.size() + 1)));
        tensors.push_back(owned.back().get());
    }
    CMnRefPtr<CMnTensor> out = layoutTensor(output, 9);
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, tensors, { out.get() });
    if (!execution || execution->OnResize(tensors, { out.get() }) != CMnErrorCode::NoError) {
        state.SkipWithError("the engine made no execution");
        return;
    }
    for (auto _ : state) {
        execution->OnExecute(tensors, { out.get() });
        benchmark::ClobberMemory();
    }
    // Bytes of output, not input, are counted: 1,605,632 for the concat's 1x128x56x56, the number
    // its peer takes from joined.get_size().
    state.SetBytesProcessed(state.iterations() * out->size());
}

// The iterator pair widens the int shape to oneDNN's 64-bit dims. The descriptor states shape and
// layout and holds no data.
dnnl::memory::desc layoutDesc(const std::vector<int>& shape, dnnl::memory::format_tag tag)
{
    return dnnl::memory::desc(dnnl::memory::dims(shape.begin(), shape.end()), dnnl::memory::data_type::f32, tag);
}

void LayoutConcatMn(benchmark::State& state)
{
    const CMnParameterOp op(MnNet::OpType::Concat, MnNet::OpParameter::Axis,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateAxis(b, 1).Union(); });
    const SLayoutInput input { kLayoutConcatInput, CMnDimensionFormat::NC4HW4, {} };
    // Joining along axis 1 adds the channels, 64 + 64 = 128. The first input ends on a whole group
    // of four, so no group of the output mixes channels of the two.
    runLayoutOp(state, op, { input, input }, { { 1, 128, 56, 56 }, CMnDimensionFormat::NC4HW4, {} });
}

void LayoutConcatOneDnn(benchmark::State& state)
{
    // The limit comes before the primitive is created, as oneDNN plans its work for the thread
    // count it finds then.
    omp_set_num_threads(1);
    const dnnl::engine engine(dnnl::engine::kind::cpu, 0);
    const dnnl::memory::desc source = layoutDesc(kLayoutConcatInput, dnnl::memory::format_tag::nChw4c);
    const dnnl::memory::desc joined = layoutDesc({ 1, 128, 56, 56 }, dnnl::memory::format_tag::nChw4c);
    const dnnl::concat concat(dnnl::concat::primitive_desc(joined, 1, { source, source }, engine));
    runOneDnnPrimitive(state, engine, concat,
        { { DNNL_ARG_MULTIPLE_SRC, source }, { DNNL_ARG_MULTIPLE_SRC + 1, source }, { DNNL_ARG_DST, joined } },
        static_cast<std::int64_t>(joined.get_size()));
}

void LayoutPermuteMn(benchmark::State& state)
{
    const CMnParameterOp op(MnNet::OpType::Permute, MnNet::OpParameter::Permute, [](flatbuffers::FlatBufferBuilder& b) {
        return MnNet::CreatePermute(b, b.CreateVector(std::vector<int> { 0, 2, 3, 1 })).Union();
    });
    // Output axis i is input axis order[i], so 1x64x56x56 becomes 1x56x56x64. The packed axis of
    // the output is the former height, 14 groups of four rows, so elements are regrouped as well
    // as moved.
    runLayoutOp(state, op, { { kLayoutConcatInput, CMnDimensionFormat::NC4HW4, {} } },
        { { 1, 56, 56, 64 }, CMnDimensionFormat::NC4HW4, {} });
}

void LayoutPermuteOneDnn(benchmark::State& state)
{
    omp_set_num_threads(1);
    const dnnl::engine engine(dnnl::engine::kind::cpu, 0);
    const dnnl::memory::desc source = layoutDesc(kLayoutConcatInput, dnnl::memory::format_tag::nchw);
    // The logical shape stays 1x64x56x56 and the tag alone changes; the bytes land in the order a
    // dense (0, 2, 3, 1) permute would give.
    const dnnl::memory::desc reordered = layoutDesc(kLayoutConcatInput, dnnl::memory::format_tag::nhwc);
    const dnnl::reorder reorder(dnnl::reorder::primitive_desc(engine, source, engine, reordered));
    runOneDnnPrimitive(state, engine, reorder, { { DNNL_ARG_FROM, source }, { DNNL_ARG_TO, reordered } },
        static_cast<std::int64_t>(reordered.get_size()));
}

void LayoutPermuteOpenCv(benchmark::State& state)
{
    cv::dnn::LayerParams params;
    const int order[] = { 0, 2, 3, 1 };
    params.set("order", cv::dnn::DictValue::arrayInt(order, 4));
    runOpenCvLayer(state, "Permute", params, kLayoutConcatInput, 1);
}

CMnParameterOp reflectPadding()
{
    // The parameter carries the mode alone; the amounts arrive as the op's second input.
    return CMnParameterOp(MnNet::OpType::Padding, MnNet::OpParameter::PadParam, [](flatbuffers::FlatBufferBuilder& b) {
        return MnNet::CreatePadParam(b, MnNet::PadValueMode::REFLECT).Union();
    });
}

void runReflectPadding(benchmark::State& state, CMnDimensionFormat format)
{
    // The eight amounts are a before and after pair for each of the four axes: none on batch and
    // channels, 2 on both sides of height and width, so 112 + 2 + 2 = 116. They stay in NCHW
    // whichever format the data has.
    runLayoutOp(state, reflectPadding(),
        { { kLayoutPaddingInput, format, {} }, { { 8 }, CMnDimensionFormat::NCHW, { 0, 0, 0, 0, 2, 2, 2, 2 } } },
        { { 1, 32, 116, 116 }, format, {} });
}

void LayoutReflectPaddingPackedMn(benchmark::State& state)
{
    runReflectPadding(state, CMnDimensionFormat::NC4HW4);
}

void LayoutReflectPaddingDenseMn(benchmark::State& state)
{
    runReflectPadding(state, CMnDimensionFormat::NCHW);
}

void LayoutReflectPaddingOpenCv(benchmark::State& state)
{
    cv::dnn::LayerParams params;
    const int paddings[] = { 0, 0, 0, 0, 2, 2, 2, 2 };
    params.set("paddings", cv::dnn::DictValue::arrayInt(paddings, 8));
    params.set("type", "reflect");
    runOpenCvLayer(state, "Padding", params, kLayoutPaddingInput, 1);
}

void LayoutStridedSliceMn(benchmark::State& state)
{
    const CMnParameterOp op(MnNet::OpType::StridedSlice, MnNet::OpParameter::StridedSliceParam,
        [](flatbuffers::FlatBufferBuilder& b) {
            // DT_INT32 is the type of the begin, end and step tensors, DT_FLOAT that of the data;
            // the remaining fields keep their defaults.
            return MnNet::CreateStridedSliceParam(b, MnNet::DataType::DT_INT32, MnNet::DataType::DT_FLOAT).Union();
        });
    // Inputs come as data, begin, end, steps. The end is exclusive: step 2 over 112 rows takes
    // rows 0, 2 and so on up to 110, 56 in all, and likewise for columns.
    runLayoutOp(state, op,
        { { kLayoutSliceInput, CMnDimensionFormat::NCHW, {} }, { { 4 }, CMnDimensionFormat::NCHW, { 0, 0, 0, 0 } },
            { { 4 }, CMnDimensionFormat::NCHW, { 1, 64, 112, 112 } }, { { 4 }, CMnDimensionFormat::NCHW, { 1, 1, 2, 2 } } },
        { { 1, 64, 56, 56 }, CMnDimensionFormat::NCHW, {} });
}

void LayoutStridedSliceOpenCv(benchmark::State& state)
{
    cv::dnn::LayerParams params;
    const int begin[] = { 0, 0, 0, 0 };
    const int end[] = { 1, 64, 112, 112 };
    const int steps[] = { 1, 1, 2, 2 };
    params.set("begin", cv::dnn::DictValue::arrayInt(begin, 4));
    params.set("end", cv::dnn::DictValue::arrayInt(end, 4));
    params.set("steps", cv::dnn::DictValue::arrayInt(steps, 4));
    runOpenCvLayer(state, "Slice", params, kLayoutSliceInput, 1);
}

} // namespace

// The part before the slash is shared with the peers, so a benchmark filter such as LayoutPermute
// selects an operator together with its rivals.
BENCHMARK(LayoutConcatMn)->Name("LayoutConcat/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LayoutConcatOneDnn)->Name("LayoutConcat/oneDNN")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LayoutPermuteMn)->Name("LayoutPermute/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LayoutPermuteOneDnn)->Name("LayoutPermute/oneDNN")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LayoutPermuteOpenCv)->Name("LayoutPermute/OpenCV")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LayoutReflectPaddingPackedMn)->Name("LayoutReflectPadding/MnPacked")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LayoutReflectPaddingDenseMn)->Name("LayoutReflectPadding/MnDense")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LayoutReflectPaddingOpenCv)->Name("LayoutReflectPadding/OpenCV")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LayoutStridedSliceMn)->Name("LayoutStridedSlice/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(LayoutStridedSliceOpenCv)->Name("LayoutStridedSlice/OpenCV")->Unit(benchmark::kMicrosecond)->UseRealTime();
