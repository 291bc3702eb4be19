// The inference engine's detector-head operators beside their peers, meant to run pinned to two
// cores (taskset -c A,B) with the peers capped at SSE4.1 (OPENBLAS_CORETYPE an SSE4.1 core,
// OPENCV_CPU_DISABLE listing AVX and up), both sides on two threads where the peer threads:
// - MatMul of 256x256 by 256x256 and of 1024x256 by 256x512 beside OpenBLAS's cblas_sgemm;
// - a bilinear upscale by 2 of a packed 1x64x160x160 tensor beside cv::resize of the same 16
//   CV_32FC4 planes;
// - NonMaxSuppressionV2 of 5,000 seeded boxes beside cv::dnn::NMSBoxes with the same threshold;
// - a float mean over the last axis of 64x4096 beside Eigen's row-wise mean (one thread).
#include "CMnExecution.h"
#include "CMnTensor.h"
#include "CMnTestOps.h"
#include "OperatorRun.h"
#include "SeededValues.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>
#include <cblas.h>
#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace {

// Each pair of benchmarks times one operator in the engine and the same work in a peer library.
// The engine's rows build an op and its tensors and hand them to runHeadsOp, which does all
// preparation before the timed loop; the peers' rows prepare their own buffers and time the
// library call directly. Both sides draw their inputs from the same seeds and sizes, so a change
// on one side has to be made on the other too.
constexpr int kHeadsThreads = 2;
constexpr CMnElementType kHeadsFloat { CMnElementType::Float, 32, 1 };
constexpr CMnElementType kHeadsInt32 { CMnElementType::SignedInt, 32, 1 };
constexpr int kHeadsPlane = 160;
constexpr int kHeadsChannels = 64;
constexpr int kHeadsBoxes = 5000;
constexpr float kHeadsIou = 0.5F;
constexpr int kHeadsMeanRows = 64;
constexpr int kHeadsMeanLine = 4096;

// The values are drawn as one flat run and land in storage order, whatever the format, so a packed
// tensor holds the same number stream as a plain vector of that seed and length.
CMnRefPtr<CMnTensor> headsTensor(const std::vector<int>& shape, CMnDimensionFormat format, unsigned seed)
{
    CMnRefPtr<CMnTensor> tensor(CMnTensor::create(shape, kHeadsFloat, nullptr, format));
    // size() counts bytes: a 256x256 tensor reports 262,144 and takes 65,536 floats.
    const std::vector<float> values = seededFloats(static_cast<std::size_t>(tensor->size() / 4), seed);
    std::copy(values.begin(), values.end(), tensor->host<float>());
    return tensor;
}

// Creates and resizes the op's execution on a two-thread backend, then only runs it.
void runHeadsOp(benchmark::State& state, const CMnParameterOp& op, const std::vector<CMnTensor*>& inputs, CMnTensor& output)
{
    CMnRefPtr<CMnCpuBackend> backend = makeCpuBackend(kHeadsThreads);
    CMnRefPtr<CMnExecution> execution = createExecution(op, *backend, inputs, { &output });
    // The null test has to come first, as OnResize is called through the pointer. The early return
    // also skips OnExecuteBegin, so no begin is left without its end.
    if (!execution || execution->OnResize(inputs, { &output }) != CMnErrorCode::NoError) {
        state.SkipWithError("the engine made no execution");
        return;
    }
    // Activates the pool's spinning workers, as a session's run does.
    backend->OnExecuteBegin();
    for (auto _ : state) {
        execution->OnExecute(inputs, { &output });
        benchmark::ClobberMemory();
    }
    // Begin and end stay outside the loop, which keeps waking and releasing the workers out of the
    // measured time.
    backend->OnExecuteEnd();
}

void HeadsMatMulMn(benchmark::State& state)
{
    const int e = static_cast<int>(state.range(0)), l = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    const CMnParameterOp op(MnNet::OpType::MatMul, MnNet::OpParameter::MatMul,
        [](flatbuffers::FlatBufferBuilder& b) { return MnNet::MatMulBuilder(b).Finish().Union(); });
    CMnRefPtr<CMnTensor> a = headsTensor({ e, l }, CMnDimensionFormat::NCHW, 1);
    CMnRefPtr<CMnTensor> b = headsTensor({ l, h }, CMnDimensionFormat::NCHW, 2);
    CMnRefPtr<CMnTensor> c = headsTensor({ e, h }, CMnDimensionFormat::NCHW, 3);
    runHeadsOp(state, op, { a.get(), b.get() }, *c);
    // Each of the e by h results takes l multiplications and l additions: 256x256x256 counts
    // 33,554,432 operations. The count runs in 64 bits, as eight iterations of the larger case
    // already reach 2^31.
    state.SetItemsProcessed(state.iterations() * 2LL * e * l * h);
}

void HeadsMatMulOpenBlas(benchmark::State& state)
{
    const int e = static_cast<int>(state.range(0)), l = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    openblas_set_num_threads(kHeadsThreads);
    const std::vector<float> a = seededFloats(static_cast<std::size_t>(e) * l, 1);
    const std::vector<float> b = seededFloats(static_cast<std::size_t>(l) * h, 2);
    std::vector<float> c(static_cast<std::size_t>(e) * h);
    for (auto _ : state) {
        // In row-major order a leading dimension is the column count: l for a, h for b and c. With
        // beta at 0 the old contents of c do not enter the result, so iterations do not build on
        // each other.
        cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, e, h, l, 1.0F, a.data(), l, b.data(), h, 0.0F, c.data(), h);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 2LL * e * l * h);
    // The label names the core whose kernels OpenBLAS picked, which shows in the results whether
    // the instruction-set cap took hold.
    state.SetLabel(openblas_get_corename());
}

void HeadsBilinearMn(benchmark::State& state)
{
    const CMnParameterOp op(MnNet::OpType::Interp, MnNet::OpParameter::Interp, [](flatbuffers::FlatBufferBuilder& b) {
        MnNet::InterpBuilder table(b);
        table.add_resizeType(2);
        // cv::resize with INTER_LINEAR samples at (x + 0.5) / 2 - 0.5, so output column 3 reads at
        // 1.25; half-pixel centres ask the engine for the same grid.
        table.add_halfPixelCenters(true);
        return table.Finish().Union();
    });
    CMnRefPtr<CMnTensor> input = headsTensor({ 1, kHeadsChannels, kHeadsPlane, kHeadsPlane }, CMnDimensionFormat::NC4HW4, 4);
    CMnRefPtr<CMnTensor> output
        = headsTensor({ 1, kHeadsChannels, 2 * kHeadsPlane, 2 * kHeadsPlane }, CMnDimensionFormat::NC4HW4, 5);
    runHeadsOp(state, op, { input.get() }, *output);
}

void HeadsBilinearOpenCv(benchmark::State& state)
{
    cv::setNumThreads(kHeadsThreads);
    const std::vector<float> values = seededFloats(static_cast<std::size_t>(kHeadsChannels) * kHeadsPlane * kHeadsPlane, 4);
    std::vector<cv::Mat> planes;
    std::vector<cv::Mat> outputs(kHeadsChannels / 4);
    // The 64 channels make 16 images of four interleaved channels, as in the packed tensor. Each
    // Mat wraps its part of values without copying, plane 1 from float 102,400, so values must
    // outlive planes. Mat takes a mutable pointer, hence the const_cast; resize only reads its
    // source.
    for (int p = 0; p < kHeadsChannels / 4; ++p)
        planes.emplace_back(kHeadsPlane, kHeadsPlane, CV_32FC4, const_cast<float*>(values.data()) + p * kHeadsPlane * kHeadsPlane * 4);
    for (auto _ : state) {
        for (std::size_t p = 0; p < planes.size(); ++p)
            cv::resize(planes[p], outputs[p], cv::Size(2 * kHeadsPlane, 2 * kHeadsPlane), 0, 0, cv::INTER_LINEAR);
        benchmark::ClobberMemory();
    }
}

// Boxes of 10 to 60 units over a 1000-unit square, scores in 0 to 1.
std::vector<float> headsBoxes()
{
    const std::vector<float> corners = seededFloats(static_cast<std::size_t>(kHeadsBoxes) * 2, 6, 0.0F, 1000.0F);
    const std::vector<float> sizes = seededFloats(static_cast<std::size_t>(kHeadsBoxes) * 2, 7, 10.0F, 60.0F);
    std::vector<float> boxes;
    // Box i takes pair i of both lists and is stored as two opposite corners: corner (100, 200)
    // with size (20, 30) gives 100, 200, 120, 230.
    for (int i = 0; i < kHeadsBoxes; ++i)
        boxes.insert(boxes.end(), { corners[2 * i], corners[2 * i + 1], corners[2 * i] + sizes[2 * i], corners[2 * i + 1] + sizes[2 * i + 1] });
    return boxes;
}

void HeadsNmsMn(benchmark::State& state)
{
    const CMnParameterOp op(MnNet::OpType::NonMaxSuppressionV2, MnNet::OpParameter::NONE, nullptr);
    CMnRefPtr<CMnTensor> boxes = valuesTensor({ kHeadsBoxes, 4 }, headsBoxes(), kHeadsFloat);
    CMnRefPtr<CMnTensor> scores = valuesTensor({ kHeadsBoxes }, seededFloats(kHeadsBoxes, 8, 0.0F, 1.0F), kHeadsFloat);
    // The limit equals the number of boxes, so it cannot end the selection early, and kept has
    // room for all of them.
    CMnRefPtr<CMnTensor> count = valuesTensor<std::int32_t>({ 1 }, { kHeadsBoxes }, kHeadsInt32);
    CMnRefPtr<CMnTensor> iou = valuesTensor<float>({ 1 }, { kHeadsIou }, kHeadsFloat);
    CMnRefPtr<CMnTensor> kept = valuesTensor<std::int32_t>({ kHeadsBoxes }, {}, kHeadsInt32);
    runHeadsOp(state, op, { boxes.get(), scores.get(), count.get(), iou.get() }, *kept);
}

void HeadsNmsOpenCv(benchmark::State& state)
{
    const std::vector<float> boxes = headsBoxes();
    const std::vector<float> scores = seededFloats(kHeadsBoxes, 8, 0.0F, 1.0F);
    std::vector<cv::Rect2d> rects;
    for (int i = 0; i < kHeadsBoxes; ++i)
        rects.emplace_back(boxes[4 * i], boxes[4 * i + 1], boxes[4 * i + 2] - boxes[4 * i], boxes[4 * i + 3] - boxes[4 * i + 1]);
    std::vector<int> kept;
    for (auto _ : state) {
        // The 0.0 score threshold leaves overlap as the deciding test, like the engine's row,
        // which is given no score threshold.
        cv::dnn::NMSBoxes(rects, scores, 0.0F, kHeadsIou, kept);
        benchmark::DoNotOptimize(kept.data());
    }
}

void HeadsMeanMn(benchmark::State& state)
{
    const CMnParameterOp op(MnNet::OpType::Reduction, MnNet::OpParameter::ReductionParam, [](flatbuffers::FlatBufferBuilder& b) {
        // The axis vector is built as an argument, thus before the table is started; FlatBuffers
        // does not allow a vector to be created inside an open table. Axis 1 reduces 64x4096 to 64
        // means.
        return MnNet::CreateReductionParam(b, MnNet::ReductionType::MEAN, b.CreateVector(std::vector<int> { 1 })).Union();
    });
    CMnRefPtr<CMnTensor> input = headsTensor({ kHeadsMeanRows, kHeadsMeanLine }, CMnDimensionFormat::NCHW, 9);
    CMnRefPtr<CMnTensor> output = headsTensor({ kHeadsMeanRows }, CMnDimensionFormat::NCHW, 10);
    runHeadsOp(state, op, { input.get() }, *output);
}

void HeadsMeanEigen(benchmark::State& state)
{
    const std::vector<float> values = seededFloats(static_cast<std::size_t>(kHeadsMeanRows) * kHeadsMeanLine, 9);
    // Row-major storage keeps the 4,096 floats of a row adjacent. Eigen's column-major default
    // would read the same buffer as different rows.
    const Eigen::Map<const Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>> matrix(
        values.data(), kHeadsMeanRows, kHeadsMeanLine);
    Eigen::VectorXf means(kHeadsMeanRows);
    for (auto _ : state) {
        means = matrix.rowwise().mean();
        benchmark::DoNotOptimize(means.data());
    }
}

} // namespace

// The arguments are e, l and h in that order and must match the peer's row. Wall time is reported
// because CPU time would cover the calling thread alone and miss the worker's share.
BENCHMARK(HeadsMatMulMn)->Name("HeadsMatMul/Mn")->Args({ 256, 256, 256 })->Args({ 1024, 256, 512 })->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(HeadsMatMulOpenBlas)->Name("HeadsMatMul/OpenBLAS")->Args({ 256, 256, 256 })->Args({ 1024, 256, 512 })->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(HeadsBilinearMn)->Name("HeadsBilinear/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(HeadsBilinearOpenCv)->Name("HeadsBilinear/OpenCV")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(HeadsNmsMn)->Name("HeadsNms/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(HeadsNmsOpenCv)->Name("HeadsNms/OpenCV")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(HeadsMeanMn)->Name("HeadsMean/Mn")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(HeadsMeanEigen)->Name("HeadsMean/Eigen")->Unit(benchmark::kMicrosecond)->UseRealTime();
