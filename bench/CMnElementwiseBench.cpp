// The inference engine's element-wise operators beside oneDNN's primitives, meant to run pinned to
// two cores (taskset -c A,B) with oneDNN capped at SSE4.1 (ONEDNN_MAX_CPU_ISA=SSE41), both sides on
// two threads. oneDNN's OpenMP workers spin between primitives unless OMP_WAIT_POLICY=passive; on
// cores that other processes share, their spinning turns a 0.1 ms sum into 8 ms:
// - a float sum of two 1000x1024 tensors, and of a 1000x1024 tensor and a row of 1024 broadcast
//   down it, beside oneDNN's binary add;
// - a softmax over 1000 rows of 1000 values beside oneDNN's softmax along the same axis;
// - a sigmoid over 1M floats beside oneDNN's logistic eltwise, one thread each: the engine's sigmoid
//   runs on the caller. Its row is skipped where the engine has no Sigmoid operator.
#include "CMnExecution.h"
#include "CMnTensor.h"
#include "CMnTestOps.h"
#include "MnInferenceBenchPeers.h"
#include "OperatorRun.h"
#include "SeededValues.h"

#include <benchmark/benchmark.h>
#include <omp.h>
#include <oneapi/dnnl/dnnl.hpp>

#include <vector>

namespace {

constexpr int kElementwiseThreads = 2;
constexpr int kElementwiseRows = 1000;
constexpr int kElementwiseColumns = 1024;
constexpr int kSoftmaxRows = 1000;
constexpr int kSoftmaxLine = 1000;
constexpr int kSigmoidCount = 1 << 20;
constexpr CMnElementType kBenchFloat { CMnElementType::Float, 32, 1 };

CMnRefPtr<CMnTensor> seededTensor(const std::vector<int>& shape, unsigned seed)
{
    std::int64_t count = 1;
    for (int extent : shape)
        count *= extent;
    return valuesTensor(shape, seededFloats(static_cast<std::size_t>(count), seed), kBenchFloat);
}

// Creates, resizes and then only runs one op's execution on a CPU backend of that many threads.
void runEngineOp(benchmark::State& state, const CMnParameterOp& op, const std::vector<std::vector<int>>& inputShapes,
    const std::vector<int>& outputShape, int threads = kElementwiseThreads)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(threads);
    std::vector<CMnRefPtr<CMnTensor>> owned;
    std::vector<CMnTensor*> inputs;
    for (const std::vector<int>& shape : inputShapes) {
        owned.push_back(seededTensor(shape, static_cast<unsigned>(owned.size() + 1)));
        inputs.push_back(owned.back().get());
    }
    CMnRefPtr<CMnTensor> output = seededTensor(outputShape, 9);
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { output.get() });
    if (!execution || execution->OnResize(inputs, { output.get() }) != CMnErrorCode::NoError) {
        state.SkipWithError("the engine made no execution");
        return;
    }
    backend->OnExecuteBegin();
    for (auto _ : state) {
        execution->OnExecute(inputs, { output.get() });
        benchmark::ClobberMemory();
    }
    backend->OnExecuteEnd();
    state.SetBytesProcessed(state.iterations() * output->size());
}

CMnParameterOp benchBinaryAdd()
{
    return CMnParameterOp(MnNet::OpType::BinaryOp, MnNet::OpParameter::BinaryOp,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateBinaryOp(b, 0).Union(); });
}

void ElementwiseAddEqualMn(benchmark::State& state)
{
    runEngineOp(state, benchBinaryAdd(),
        { { kElementwiseRows, kElementwiseColumns }, { kElementwiseRows, kElementwiseColumns } },
        { kElementwiseRows, kElementwiseColumns });
}

void ElementwiseAddRowMn(benchmark::State& state)
{
    runEngineOp(state, benchBinaryAdd(), { { kElementwiseRows, kElementwiseColumns }, { kElementwiseColumns } },
        { kElementwiseRows, kElementwiseColumns });
}

void ElementwiseSoftmaxMn(benchmark::State& state)
{
    const CMnParameterOp op(MnNet::OpType::Softmax, MnNet::OpParameter::Axis,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::CreateAxis(b, 1).Union(); });
    runEngineOp(state, op, { { kSoftmaxRows, kSoftmaxLine } }, { kSoftmaxRows, kSoftmaxLine });
}

void ElementwiseSigmoidMn(benchmark::State& state)
{
    const CMnParameterOp op(MnNet::OpType::Sigmoid, MnNet::OpParameter::NONE, {});
    runEngineOp(state, op, { { kSigmoidCount } }, { kSigmoidCount }, 1);
}

using ElementwiseDims = dnnl::memory::dims;

dnnl::memory::desc benchFloatDesc(const ElementwiseDims& dims)
{
    return dnnl::memory::desc(dims, dnnl::memory::data_type::f32, dnnl::memory::format_tag::ab);
}

void runOneDnnAdd(benchmark::State& state, const ElementwiseDims& secondDims)
{
    omp_set_num_threads(kElementwiseThreads);
    const dnnl::engine engine(dnnl::engine::kind::cpu, 0);
    const ElementwiseDims dims = { kElementwiseRows, kElementwiseColumns };
    const dnnl::binary::desc desc(
        dnnl::algorithm::binary_add, benchFloatDesc(dims), benchFloatDesc(secondDims), benchFloatDesc(dims));
    const dnnl::binary add(dnnl::binary::primitive_desc(desc, engine));
    runOneDnnPrimitive(state, engine, add,
        { { DNNL_ARG_SRC_0, benchFloatDesc(dims) }, { DNNL_ARG_SRC_1, benchFloatDesc(secondDims) },
            { DNNL_ARG_DST, benchFloatDesc(dims) } },
        static_cast<std::int64_t>(kElementwiseRows) * kElementwiseColumns * 4);
}

void ElementwiseAddEqualOneDnn(benchmark::State& state)
{
    runOneDnnAdd(state, { kElementwiseRows, kElementwiseColumns });
}

void ElementwiseAddRowOneDnn(benchmark::State& state)
{
    runOneDnnAdd(state, { 1, kElementwiseColumns });
}

void ElementwiseSoftmaxOneDnn(benchmark::State& state)
{
    omp_set_num_threads(kElementwiseThreads);
    const dnnl::engine engine(dnnl::engine::kind::cpu, 0);
    const ElementwiseDims dims = { kSoftmaxRows, kSoftmaxLine };
    const dnnl::softmax_forward::desc desc(dnnl::prop_kind::forward_inference, benchFloatDesc(dims), 1);
    const dnnl::softmax_forward softmax(dnnl::softmax_forward::primitive_desc(desc, engine));
    runOneDnnPrimitive(state, engine, softmax,
        { { DNNL_ARG_SRC, benchFloatDesc(dims) }, { DNNL_ARG_DST, benchFloatDesc(dims) } },
        static_cast<std::int64_t>(kSoftmaxRows) * kSoftmaxLine * 4);
}

void ElementwiseSigmoidOneDnn(benchmark::State& state)
{
    omp_set_num_threads(1);
    const dnnl::engine engine(dnnl::engine::kind::cpu, 0);
    const ElementwiseDims dims = { 1, kSigmoidCount };
    const dnnl::eltwise_forward::desc desc(
        dnnl::prop_kind::forward_inference, dnnl::algorithm::eltwise_logistic, benchFloatDesc(dims), 0.0f, 0.0f);
    const dnnl::eltwise_forward sigmoid(dnnl::eltwise_forward::primitive_desc(desc, engine));
    runOneDnnPrimitive(state, engine, sigmoid,
        { { DNNL_ARG_SRC, benchFloatDesc(dims) }, { DNNL_ARG_DST, benchFloatDesc(dims) } },
        static_cast<std::int64_t>(kSigmoidCount) * 4);
}

} // namespace

BENCHMARK(ElementwiseAddEqualMn)->Name("ElementwiseAddEqual/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ElementwiseAddEqualOneDnn)->Name("ElementwiseAddEqual/oneDNN")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ElementwiseAddRowMn)->Name("ElementwiseAddRow/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ElementwiseAddRowOneDnn)->Name("ElementwiseAddRow/oneDNN")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ElementwiseSoftmaxMn)->Name("ElementwiseSoftmax/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ElementwiseSoftmaxOneDnn)->Name("ElementwiseSoftmax/oneDNN")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ElementwiseSigmoidMn)->Name("ElementwiseSigmoid/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(ElementwiseSigmoidOneDnn)->Name("ElementwiseSigmoid/oneDNN")->Unit(benchmark::kMicrosecond)->UseRealTime();
