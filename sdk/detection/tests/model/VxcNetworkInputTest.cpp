#include "VxcNetworkInput.h"

#include "NetBuilder.h"
#include "SeededValues.h"
#include "VxcNetworkSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kPictureWidth = 7;
constexpr int kPictureHeight = 5;
constexpr int kPictureLine = kPictureWidth * 4 + 4;
const float kMean[3] = { 127.5f, 100.25f, 3.0f };
const float kScale[3] = { 0.0078125f, 0.3f, -1.5f };

// A 3x3 convolution over the picture, so that every input channel and neighbour reaches the output;
// an input in another layout is packed for it first.
std::vector<std::uint8_t> convolutionNet(int channels, MnNet::MnNetDataFormat inputFormat)
{
    NetBuilder builder;
    const bool channelLast = inputFormat == MnNet::MnNetDataFormat::NHWC;
    builder.input("data",
        channelLast ? std::vector<int> { 1, kPictureHeight, kPictureWidth, channels }
                    : std::vector<int> { 1, channels, kPictureHeight, kPictureWidth },
        MnNet::DataType::DT_FLOAT, inputFormat);
    const bool packed = inputFormat == MnNet::MnNetDataFormat::NC4HW4;
    if (!packed)
        builder.convertTensor("data", "packed", inputFormat, MnNet::MnNetDataFormat::NC4HW4);
    const SConvolutionSettings settings = convolutionWindow(3, 1, 1, 1, MnNet::PadMode::CAFFE, 5);
    builder.convolution(MnNet::OpType::Convolution, { packed ? "data" : "packed" }, "conv", settings,
        seededFloats(static_cast<std::size_t>(5 * channels * 9), 31), seededFloats(5, 32));
    builder.convertTensor("conv", "out", MnNet::MnNetDataFormat::NC4HW4, MnNet::MnNetDataFormat::NCHW);
    builder.outputs({ "out" });
    return builder.finish();
}

std::vector<std::uint8_t> pictureBytes(unsigned seed)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(kPictureLine) * kPictureHeight);
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<std::uint8_t>(index * 29 + seed * 71);
    return bytes;
}

void normalise(const std::vector<std::uint8_t>& picture, int channels, float* out, EVxcPixelFloats layout)
{
    if (channels == 3)
        VxcNormalizeRgba(picture.data(), kPictureLine, kPictureWidth, kPictureHeight, out, kMean, kScale, layout);
    else
        VxcNormalizeGrey(picture.data(), kPictureLine, kPictureWidth, kPictureHeight, out, kMean[1], kScale[1], layout);
}

std::vector<float> output(CMnSession* session)
{
    CMnTensor* tensor = session->getOutput("out");
    const float* values = tensor->host<float>();
    return std::vector<float>(values, values + tensor->elementCount());
}

// The outputs of the picture written the plain way: channel-last floats that the backend converts.
std::vector<float> referenceOutputs(
    const std::vector<std::uint8_t>& net, int channels, const std::vector<std::uint8_t>& picture)
{
    VxcNetworkSession network;
    EXPECT_TRUE(network.createInterpreter(net.data(), net.size()));
    EXPECT_TRUE(network.createSession(1, 0, 0));
    CMnTensor* input = network.session()->getInput("data");
    CMnRefPtr<CMnTensor> host(new CMnTensor(*input, CMnDimensionFormat::NHWC, true));
    normalise(picture, channels, host->host<float>(), EVxcPixelFloats::Channels);
    EXPECT_TRUE(input->copyFromHostTensor(*host));
    EXPECT_EQ(network.session()->run(), CMnErrorCode::NoError);
    return output(network.session());
}

TEST(VxcNetworkInputTest, AnyInputLayoutGivesTheOutputsOfTheConvertedHostCopy)
{
    struct SInputCase {
        int channels;
        MnNet::MnNetDataFormat format;
        EVxcPixelFloats expectedLayout;
    };
    const SInputCase cases[] = {
        { 3, MnNet::MnNetDataFormat::NC4HW4, EVxcPixelFloats::Quads },
        { 1, MnNet::MnNetDataFormat::NC4HW4, EVxcPixelFloats::Quads },
        { 3, MnNet::MnNetDataFormat::NCHW, EVxcPixelFloats::Channels },
        { 3, MnNet::MnNetDataFormat::NHWC, EVxcPixelFloats::Channels },
    };
    for (const SInputCase& inputCase : cases) {
        const std::vector<std::uint8_t> net = convolutionNet(inputCase.channels, inputCase.format);
        VxcNetworkSession network;
        ASSERT_TRUE(network.createInterpreter(net.data(), net.size()));
        ASSERT_TRUE(network.createSession(1, 0, 0));
        VxcNetworkInput input;
        ASSERT_TRUE(input.attach(network.session()->getInput("data")));
        EXPECT_EQ(input.layout(inputCase.channels), inputCase.expectedLayout)
            << inputCase.channels << " " << static_cast<int>(inputCase.format);
        // A second picture over the first: whatever the run left in the input is written again.
        for (unsigned seed : { 1u, 2u }) {
            const std::vector<std::uint8_t> picture = pictureBytes(seed);
            normalise(
                picture, inputCase.channels, input.destination(inputCase.channels), input.layout(inputCase.channels));
            ASSERT_TRUE(input.commit(inputCase.channels));
            ASSERT_EQ(network.session()->run(), CMnErrorCode::NoError);
            EXPECT_EQ(output(network.session()), referenceOutputs(net, inputCase.channels, picture))
                << inputCase.channels << " " << static_cast<int>(inputCase.format) << " " << seed;
        }
    }
}

} // namespace
