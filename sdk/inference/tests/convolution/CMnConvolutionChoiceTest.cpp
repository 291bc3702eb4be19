/*
 * Checks which execution class the convolution creators return for given shapes, and what they
 * refuse. Nothing is resized or run: the tests build settings, a backend and tensors, call a
 * creator, and look at the dynamic type of the result or at the engine's log. The choice tests
 * cover ordinary and depthwise layers, the first also varying thread count and memory mode. The
 * refusal tests pass an op straight to the creator, so no shape rule steps in before it.
 */
#include "CMnConvolution1x1Strassen.h"
#include "CMnConvolutionDepthwise3x3.h"
#include "CMnConvolutionTiledExecutor.h"
#include "CMnConvolutionWinograd.h"
#include "CMnCpuConvolutionDepthwise.h"
#include "CMnTestOps.h"
#include "LogCapture.h"
#include "MnConvolutionChooser.h"
#include "NetBuilder.h"
#include "TestElementTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using MnNet::PadMode;

// A common table kept alive with its bytes.
class CChoiceTable {
public:
    // Serialises the settings once. The pointer from get() leads into the builder's buffer, so the
    // table object must outlive every use of it.
    explicit CChoiceTable(const SConvolutionSettings& settings)
    {
        m_builder.Finish(writeConvolutionCommon(m_builder, settings));
    }
    const MnNet::Convolution2DCommon* get() const
    {
        return flatbuffers::GetRoot<MnNet::Convolution2DCommon>(m_builder.GetBufferPointer());
    }

private:
    flatbuffers::FlatBufferBuilder m_builder;
};

// The memory mode travels through a pointer to a local, so `config` has to stay alive until
// OnCreate returns. The cast relies on having asked for the creator of the Cpu type.
CMnRefPtr<CMnCpuBackend> choiceBackend(int threads, int memoryMode)
{
    CMnBackendConfig config;
    config.memoryMode = memoryMode;
    CMnBackendInfo info;
    info.threadCount = threads;
    info.config = &config;
    return CMnRefPtr<CMnCpuBackend>(
        static_cast<CMnCpuBackend*>(getBackendCreator(CMnForwardType::Cpu)->OnCreate(info)));
}

// Batch 1 and a shape are all the creators need here; no data is put into these tensors.
CMnRefPtr<CMnTensor> choiceTensor(int channels, int height, int width)
{
    return CMnRefPtr<CMnTensor>(
        CMnTensor::createDevice({ 1, channels, height, width }, kFloat, CMnDimensionFormat::NC4HW4));
}

enum class EChoice { Strassen, Winograd, Tiled };

TEST(CMnConvolutionChoiceTest, TheCreatorPicksTheAlgorithmTheShapesPayFor)
{
    SConvolutionSettings oneByThree = convolutionWindow(1, 1, 1, 0, PadMode::CAFFE, 16);
    oneByThree.kernelY = 3;
    // outputSize is worked out by hand and must fit the window: a 1x1 kernel with stride 2 and
    // padding 1 on 16 gives (16 + 2 - 1) / 2 + 1 = 9, rounding the division down.
    struct SCase {
        SConvolutionSettings settings;
        // Two rows differ in memoryMode alone: the 3x3 layer of 64 channels at 56 gets Winograd
        // with mode 0 and the tiled executor with mode 2.
        int inputChannels, inputSize, outputSize, threads, memoryMode;
        EChoice choice;
        // Expected Winograd block size, compared for that choice alone; the other rows carry 0.
        int unit;
    } cases[] = {
        { convolutionWindow(1, 2, 1, 1, PadMode::CAFFE, 8), 8, 16, 9, 4, 0, EChoice::Strassen, 0 },
        { convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 64), 64, 56, 56, 4, 0, EChoice::Winograd, 6 },
        { convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 256), 256, 14, 14, 4, 0, EChoice::Winograd, 2 },
        { convolutionWindow(5, 1, 1, 2, PadMode::CAFFE, 16), 16, 28, 28, 2, 0, EChoice::Winograd, 4 },
        // Low memory, no block size that pays, a kernel that is not square, a stride or a dilation.
        { convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 64), 64, 56, 56, 4, 2, EChoice::Tiled, 0 },
        { convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 1), 1, 8, 8, 1, 0, EChoice::Tiled, 0 },
        { oneByThree, 16, 16, 14, 1, 0, EChoice::Tiled, 0 },
        { convolutionWindow(3, 2, 1, 1, PadMode::CAFFE, 64), 64, 56, 28, 4, 0, EChoice::Tiled, 0 },
        { convolutionWindow(3, 1, 2, 2, PadMode::CAFFE, 64), 64, 56, 56, 4, 0, EChoice::Tiled, 0 },
    };
    for (const SCase& c : cases) {
        const auto backend = choiceBackend(c.threads, c.memoryMode);
        CChoiceTable table(c.settings);
        const int oc = c.settings.outputCount;
        // The values do not matter, as the class of the execution is what gets checked, but the
        // count has to match the layer.
        const std::vector<float> weights(
            static_cast<std::size_t>(oc) * c.inputChannels * c.settings.kernelX * c.settings.kernelY, 0.5f);
        const std::vector<float> bias(static_cast<std::size_t>(oc), 0.0f);
        const auto input = choiceTensor(c.inputChannels, c.inputSize, c.inputSize);
        const auto output = choiceTensor(oc, c.outputSize, c.outputSize);
        CMnRefPtr<CMnExecution> execution(createConvolutionUnit(
            *input, *output, backend.get(), table.get(), weights.data(), weights.size(), bias.data(), bias.size()));
        SCOPED_TRACE(::testing::Message() << "kernel " << c.settings.kernelX << "x" << c.settings.kernelY << ", "
                                          << c.inputChannels << " channels at " << c.outputSize);
        // Stops the test before the casts below, which would otherwise report a missing execution
        // as a wrong choice.
        ASSERT_TRUE(execution && execution->valid());
        switch (c.choice) {
        case EChoice::Strassen:
            EXPECT_NE(dynamic_cast<CMnConvolution1x1Strassen*>(execution.get()), nullptr);
            break;
        case EChoice::Winograd: {
            // The cast gives null for any other class, so the ASSERT has to come before unit() is
            // called.
            const auto* winograd = dynamic_cast<CMnConvolutionWinograd*>(execution.get());
            ASSERT_NE(winograd, nullptr);
            EXPECT_EQ(winograd->unit(), c.unit);
            break;
        }
        case EChoice::Tiled:
            EXPECT_NE(dynamic_cast<CMnConvolutionTiledExecutor*>(execution.get()), nullptr);
            break;
        }
    }
}

TEST(CMnConvolutionChoiceTest, TheDepthwiseCreatorTakesTheRowWiseWinogradForStrideOne3x3)
{
    const auto backend = choiceBackend(2, 0);
    struct SCase {
        SConvolutionSettings settings;
        // True when CMnConvolutionDepthwise3x3 is expected. The first row meets all the
        // conditions, and each later row breaks one: stride, dilation, then kernel size.
        bool rowWise;
    } cases[] = {
        { convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 6), true },
        { convolutionWindow(3, 2, 1, 1, PadMode::CAFFE, 6), false },
        { convolutionWindow(3, 1, 2, 2, PadMode::CAFFE, 6), false },
        { convolutionWindow(5, 1, 1, 2, PadMode::CAFFE, 6), false },
    };
    for (const SCase& c : cases) {
        // One plane of weights per channel: 6 * 9 = 54 for the 3x3 kernels and 6 * 25 = 150 for
        // the 5x5.
        const int taps = c.settings.kernelX * c.settings.kernelY;
        const std::vector<std::uint8_t> net
            = NetBuilder()
                  .input("data", { 1, 6, 8, 8 })
                  .convolution(MnNet::OpType::ConvolutionDepthwise, { "data" }, "out", c.settings,
                      std::vector<float>(6 * taps, 0.5f), std::vector<float>(6, 0.0f))
                  .outputs({ "out" })
                  .finish();
        // `model` and `op` are views into the bytes of `net`, which must therefore stay alive
        // while the creator reads them.
        const MnNet::Net* model = flatbuffers::GetRoot<MnNet::Net>(net.data());
        // The net holds its input op as well; the convolution was added last, so it is the last in
        // the list.
        const MnNet::Op* op = model->oplists()->Get(model->oplists()->size() - 1);
        const auto input = choiceTensor(6, 8, 8);
        const auto output = choiceTensor(6, 8, 8);
        CMnRefPtr<CMnExecution> execution(
            CMnCpuConvolutionDepthwiseCreator().OnCreate({ input.get() }, { output.get() }, op, backend.get()));
        ASSERT_TRUE(execution);
        // A false row shows merely that some other class was made, not which one.
        EXPECT_EQ(dynamic_cast<CMnConvolutionDepthwise3x3*>(execution.get()) != nullptr, c.rowWise)
            << c.settings.kernelX << " stride " << c.settings.strideX << " dilation " << c.settings.dilateX;
    }
}

// The shape rules refuse them too; the creator must not rely on it, since its executions divide by
// them.
TEST(CMnConvolutionChoiceTest, TheCreatorRefusesKernelsStridesAndDilationsBelowOne)
{
    const auto backend = choiceBackend(1, 0);
    // Each of the three settings spoils one field of a valid window, so each refusal can be put
    // down to that field.
    SConvolutionSettings zeroStride = convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 4);
    zeroStride.strideY = 0;
    SConvolutionSettings negativeDilation = convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 4);
    negativeDilation.dilateX = -1;
    SConvolutionSettings zeroKernel = convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 4);
    zeroKernel.kernelX = 0;
    for (const SConvolutionSettings& settings : { zeroStride, negativeDilation, zeroKernel }) {
        // Weights are 4 inputs * 4 outputs * kernelX * 3, which gives 144 for the first two
        // settings and none for the zero kernel. The max keeps a negative kernel from becoming a
        // huge size_t.
        const std::vector<std::uint8_t> net
            = NetBuilder()
                  .input("data", { 1, 4, 8, 8 })
                  .convolution(MnNet::OpType::Convolution, { "data" }, "out", settings,
                      std::vector<float>(static_cast<std::size_t>(16 * std::max(0, settings.kernelX) * 3), 0.5f),
                      std::vector<float>(4, 0.0f))
                  .outputs({ "out" })
                  .finish();
        const MnNet::Net* model = flatbuffers::GetRoot<MnNet::Net>(net.data());
        const MnNet::Op* op = model->oplists()->Get(model->oplists()->size() - 1);
        const auto input = choiceTensor(4, 8, 8);
        const auto output = choiceTensor(4, 8, 8);
        CMnExecution* execution = nullptr;
        // The lambda stores the result through a reference, because engineLogOf itself returns the
        // captured text.
        const std::string log = engineLogOf(
            [&] { execution = createConvolutionExecution({ input.get() }, { output.get() }, op, backend.get()); });
        EXPECT_EQ(execution, nullptr);
        // The whole log must equal this line, so a refusal for another reason, such as the weight
        // count, would not pass.
        EXPECT_EQ(log, "Convolution with invalid kernel, stride or dilation!\n");
    }
}

TEST(CMnConvolutionChoiceTest, TheCreatorRefusesWeightsOrBiasLongerThanTheLayer)
{
    const auto backend = choiceBackend(1, 0);
    const SConvolutionSettings settings = convolutionWindow(3, 1, 1, 1, PadMode::CAFFE, 4);
    // The layer needs 4 * 4 * 9 = 144 weights and 4 biases. The cases are one weight too many, one
    // bias too many, and exactly double the weights, which a test for an even division alone would
    // let through.
    struct SCase {
        std::size_t weights, bias;
    } cases[] = { { 4 * 4 * 9 + 1, 4 }, { 4 * 4 * 9, 5 }, { 4 * 4 * 9 * 2, 4 } };
    for (const SCase& c : cases) {
        const std::vector<std::uint8_t> net
            = NetBuilder()
                  .input("data", { 1, 4, 8, 8 })
                  .convolution(MnNet::OpType::Convolution, { "data" }, "out", settings,
                      std::vector<float>(c.weights, 0.5f), std::vector<float>(c.bias, 0.0f))
                  .outputs({ "out" })
                  .finish();
        const MnNet::Net* model = flatbuffers::GetRoot<MnNet::Net>(net.data());
        const MnNet::Op* op = model->oplists()->Get(model->oplists()->size() - 1);
        const auto input = choiceTensor(4, 8, 8);
        const auto output = choiceTensor(4, 8, 8);
        CMnExecution* execution = nullptr;
        // The same route as in the test above, but with a valid window, so the sizes are the one
        // thing left to refuse.
        const std::string log = engineLogOf(
            [&] { execution = createConvolutionExecution({ input.get() }, { output.get() }, op, backend.get()); });
        EXPECT_EQ(execution, nullptr);
        // Looks for a part of the message, so text around it may vary; the full log is printed on
        // failure.
        EXPECT_NE(log.find("has wrong weight or bias size!"), std::string::npos) << log;
    }
}

} // namespace
