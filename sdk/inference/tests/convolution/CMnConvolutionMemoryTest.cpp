/*
 * Runs five small convolution layers on a backend that counts and can refuse buffers, to check
 * when memory is taken. A table gives each layer's shape and the function that builds its
 * execution. The shared runner builds the execution, resizes it and runs it several times,
 * stopping at the first failure and recording how far it got. The tests then read that record:
 * with no refusals the runs must acquire no buffers, the tiled layer's runs must not touch the
 * heap, and with refusals a stop must show as an invalid execution or as OutOfMemory.
 */
#include "AllocationCounter.h"
#include "CMnConvolution1x1Strassen.h"
#include "CMnConvolutionDepthwise3x3.h"
#include "CMnConvolutionTiledExecutor.h"
#include "CMnConvolutionWinograd.h"
#include "CMnKernels.h"
#include "LogCapture.h"
#include "MnConvolutionChooser.h"
#include "NetBuilder.h"
#include "SeededValues.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

namespace {

using MnNet::PadMode;

// A CPU backend that counts the buffers asked of it and refuses every n-th one.
class CCountingBackend : public CMnCpuBackend {
public:
    // Zero for failEvery turns refusals off; 1 refuses every request and 3 refuses the 3rd, 6th,
    // 9th and so on.
    CCountingBackend(int threads, int failEvery)
        : CMnCpuBackend(threads, 0, 0, 0)
        , m_failEvery(failEvery)
    {
    }
    bool OnAcquireBuffer(CMnTensor* tensor, CMnStorageType storage) override
    {
        // Counted before the decision, so refused requests are included and the first request is
        // number 1. The test for a positive m_failEvery must come first below, since it also keeps
        // the modulo from dividing by zero.
        ++acquisitions;
        if (m_failEvery > 0 && acquisitions % m_failEvery == 0)
            return false;
        // Requests that are not refused go to the real CPU backend, so a refusal looks to the
        // execution like an ordinary failed acquisition.
        return CMnCpuBackend::OnAcquireBuffer(tensor, storage);
    }
    int acquisitions = 0;

private:
    const int m_failEvery;
};

struct SMemoryLayer {
    const char* name;
    int inputChannels, size;
    SConvolutionSettings settings;
    // Both makers share this signature so that a layer can name either one. The pointer also
    // identifies the kind of layer: runMemoryLayer compares it with memoryDepthwise to size the
    // weights.
    CMnExecution* (*make)(const MnNet::Convolution2DCommon*, const CMnTensor&, const CMnTensor&, CMnBackend*,
        const std::vector<float>&, const std::vector<float>&);
};

// Leaves the choice of algorithm to the engine, so the layer names in the table hold only while
// the chooser picks those algorithms for the listed shapes.
CMnExecution* memoryChosen(const MnNet::Convolution2DCommon* common, const CMnTensor& input, const CMnTensor& output,
    CMnBackend* backend, const std::vector<float>& weights, const std::vector<float>& bias)
{
    return createConvolutionUnit(
        input, output, backend, common, weights.data(), weights.size(), bias.data(), bias.size());
}

// Builds the depthwise execution directly, past the chooser, which is why the tensors go unused.
CMnExecution* memoryDepthwise(const MnNet::Convolution2DCommon* common, const CMnTensor&, const CMnTensor&,
    CMnBackend* backend, const std::vector<float>& weights, const std::vector<float>& bias)
{
    return new CMnConvolutionDepthwise3x3(common, backend, weights.data(), weights.size(), bias.data(), bias.size());
}

std::vector<SMemoryLayer> memoryLayers()
{
    // The tiled layer has to stay first, because TiledRunsAllocateNothing takes it with front().
    return {
        { "tiled", 5, 13, convolutionWindow(5, 2, 1, 2, PadMode::CAFFE, 6), memoryChosen },
        // Large enough for a split level of the product, and a gathered one.
        { "strassen", 256, 14, convolutionWindow(1, 1, 1, 0, PadMode::CAFFE, 256), memoryChosen },
        { "strassen gathered", 16, 15, convolutionWindow(1, 2, 1, 1, PadMode::CAFFE, 24), memoryChosen },
        { "winograd", 16, 40, convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 16), memoryChosen },
        { "depthwise", 8, 17, convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 8), memoryDepthwise },
    };
}

// The layer's execution on the backend, resized and run `runs` times; false where it stopped.
struct SMemoryRun {
    bool valid = false;
    // Stays NoError when the execution was invalid and no resize took place, so read it together
    // with valid.
    CMnErrorCode resize = CMnErrorCode::NoError;
    // Stays -1 when the runs were not reached, so a run that stopped early cannot pass for one
    // that acquired nothing.
    int acquisitionsWhileRunning = -1;
    // Heap allocations of the runs on every thread.
    std::size_t allocationsWhileRunning = 0;
};

SMemoryRun runMemoryLayer(const SMemoryLayer& layer, CCountingBackend& backend, int runs)
{
    // The common record is read in place from this builder's buffer. The builder is declared
    // before the execution and so is destroyed after it, which keeps the pointer good for the
    // execution's whole life.
    flatbuffers::FlatBufferBuilder builder;
    builder.Finish(writeConvolutionCommon(builder, layer.settings));
    const auto* common = flatbuffers::GetRoot<MnNet::Convolution2DCommon>(builder.GetBufferPointer());
    const SConvolutionSettings& s = layer.settings;
    // Holds for undilated windows, as the dilation does not enter. The winograd layer, 40 wide
    // with a 3 wide window, stride 1 and padding 1, gives (40 + 2 - 3) / 1 + 1 = 40.
    const int outputSize = (layer.size + 2 * s.padX - s.kernelX) / s.strideX + 1;
    const bool depthwise = layer.make == memoryDepthwise;
    CMnRefPtr<CMnTensor> input(CMnTensor::create(
        { 1, layer.inputChannels, layer.size, layer.size }, kFloat, nullptr, CMnDimensionFormat::NC4HW4));
    CMnRefPtr<CMnTensor> output(
        CMnTensor::create({ 1, s.outputCount, outputSize, outputSize }, kFloat, nullptr, CMnDimensionFormat::NC4HW4));
    // A depthwise layer has one kernel per channel, not one per pair of input and output channels:
    // 8 * 1 * 3 * 3 = 72 weights here, where a full convolution would need 576.
    const std::vector<float> weights = seededFloats(
        static_cast<std::size_t>(s.outputCount) * (depthwise ? 1 : layer.inputChannels) * s.kernelX * s.kernelY, 9);
    const std::vector<float> bias = seededFloats(static_cast<std::size_t>(s.outputCount), 10);
    SMemoryRun run;
    CMnRefPtr<CMnExecution> execution(layer.make(common, *input, *output, &backend, weights, bias));
    run.valid = execution->valid();
    if (!run.valid)
        return run;
    backend.OnResizeBegin();
    run.resize = execution->OnResize({ input.get() }, { output.get() });
    backend.OnResizeEnd();
    if (run.resize != CMnErrorCode::NoError)
        return run;
    // Taken after the resize, so that the difference below leaves out what construction and
    // resizing acquired.
    const int before = backend.acquisitions;
    backend.OnExecuteBegin();
    // The pipeline keeps its units' tensor lists; so do the runs here, which count on every thread.
    const std::vector<CMnTensor*> inputs { input.get() };
    const std::vector<CMnTensor*> outputs { output.get() };
    {
        // The inner scope starts counting after the tensor lists are built and ends before
        // OnExecuteEnd, so only the OnExecute calls are measured.
        const AllocationCounter counter(AllocationCounter::Scope::AllThreads);
        for (int i = 0; i < runs; ++i)
            execution->OnExecute(inputs, outputs);
        run.allocationsWhileRunning = counter.count();
    }
    backend.OnExecuteEnd();
    run.acquisitionsWhileRunning = backend.acquisitions - before;
    return run;
}

// The backend reads the kernel tables when it is made; the engine builds them with its creator.
class CMnConvolutionMemoryTest : public ::testing::Test {
protected:
    void SetUp() override { CMnKernels::initTables(); }
};

TEST_F(CMnConvolutionMemoryTest, EveryAlgorithmPlansItsMemoryAtResizeOnly)
{
    for (const SMemoryLayer& layer : memoryLayers()) {
        CMnRefPtr<CCountingBackend> backend(new CCountingBackend(4, 0));
        // A hundred runs on four threads also catch a buffer that is asked for only now and then,
        // or only when work is shared out.
        const SMemoryRun run = runMemoryLayer(layer, *backend, 100);
        EXPECT_TRUE(run.valid) << layer.name;
        EXPECT_EQ(run.resize, CMnErrorCode::NoError) << layer.name;
        EXPECT_EQ(run.acquisitionsWhileRunning, 0) << layer.name;
    }
}

// The tiled algorithm, which the face networks' strided layers take, hands its worker to the pool
// without a copy: its runs allocate nothing on any thread.
TEST_F(CMnConvolutionMemoryTest, TiledRunsAllocateNothing)
{
    if (!AllocationCounter::available())
        GTEST_SKIP() << "the allocation counter does not run under ThreadSanitizer";
    const SMemoryLayer tiled = memoryLayers().front();
    for (int threads : { 1, 2, 4 }) {
        CMnRefPtr<CCountingBackend> backend(new CCountingBackend(threads, 0));
        const SMemoryRun run = runMemoryLayer(tiled, *backend, 20);
        ASSERT_TRUE(run.valid);
        EXPECT_EQ(run.allocationsWhileRunning, 0u) << threads << " threads";
    }
}

TEST_F(CMnConvolutionMemoryTest, ARefusedBufferGivesAnInvalidExecutionOrOutOfMemory)
{
    for (const SMemoryLayer& layer : memoryLayers()) {
        int refusedSomewhere = 0;
        // A small step refuses early, often during construction, while a larger one lets more
        // requests through and moves the first refusal to a later point. A step above the layer's
        // number of requests refuses nothing, and that run may succeed.
        for (int failEvery = 1; failEvery <= 12; ++failEvery) {
            CMnRefPtr<CCountingBackend> backend(new CCountingBackend(2, failEvery));
            SMemoryRun run;
            // Run inside the log capture so that errors logged for the expected refusals stay out
            // of the test output.
            engineLogOf([&] { run = runMemoryLayer(layer, *backend, 2); });
            if (!run.valid || run.resize != CMnErrorCode::NoError)
                ++refusedSomewhere;
            // An invalid execution is accepted as it is; the error code matters only once
            // construction has succeeded.
            if (run.valid && run.resize != CMnErrorCode::NoError)
                EXPECT_EQ(run.resize, CMnErrorCode::OutOfMemory) << layer.name << " failing every " << failEvery;
        }
        // Refusing every buffer stops each algorithm somewhere.
        EXPECT_GT(refusedSomewhere, 0) << layer.name;
    }
}

} // namespace
