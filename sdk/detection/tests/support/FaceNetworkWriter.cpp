/*
 * Builds small networks whose answers follow from hand-set weights and biases. Fixed answers and
 * the tracker's outputs go through appendStridedOutput, where one convolution position covers the
 * input and the bias supplies the constant part. The bright-cell detector instead slides averaging
 * windows over the picture and derives its box grid from its scores.
 */
#include "FaceNetworkWriter.h"

#include "NetBuilder.h"

#include <algorithm>

namespace {

// An output as an NCHW tensor, from a convolution whose stride covers the whole input.
void appendStridedOutput(NetBuilder& net, const std::string& inputName, int width, int height, int channels,
    const SConvolutionSettings& window, const std::vector<float>& weights, const SFaceNetOutput& output)
{
    // A stride as large as the input leaves a single position, so the result is one number for
    // each entry of output.values, which serves as the bias. The caller's weights must be ordered
    // by output, then input channel, then row and column.
    SConvolutionSettings settings = window;
    settings.strideX = width;
    settings.strideY = height;
    settings.inputCount = channels;
    settings.outputCount = static_cast<int>(output.values.size());
    net.convolution(
           MnNet::OpType::Convolution, { inputName }, output.name + "/packed", settings, weights, output.values)
        .convertTensor(
            output.name + "/packed", output.name, MnNet::MnNetDataFormat::NC4HW4, MnNet::MnNetDataFormat::NCHW);
}

void appendConstantOutput(
    NetBuilder& net, const std::string& inputName, int width, int height, int channels, const SFaceNetOutput& output)
{
    // One zero for each pair of output and channel, as the kernel is 1x1: four values on three
    // channels need 12.
    const std::vector<float> weights(output.values.size() * static_cast<std::size_t>(channels), 0.0f);
    appendStridedOutput(net, inputName, width, height, channels, SConvolutionSettings(), weights, output);
}

} // namespace

std::vector<std::uint8_t> writeConstantFaceNet(
    const std::string& inputName, int width, int height, int channels, const std::vector<SFaceNetOutput>& outputs)
{
    NetBuilder net;
    net.input(inputName, { 1, channels, height, width });
    std::vector<std::string> names;
    for (const SFaceNetOutput& output : outputs) {
        appendConstantOutput(net, inputName, width, height, channels, output);
        names.push_back(output.name);
    }
    return net.outputs(names).finish();
}

// The box is a linear function of the pixels: the weights move it with the centroid and the bias
// gives its resting place and size. white must differ from black, and cropSide must be set, since
// its default of 0 is a divisor below; squareTrackerLevels fills in neither cropSide nor the
// fraction.
std::vector<std::uint8_t> writeSquareTrackerNet(const SSquareTrackerLayout& layout)
{
    const int side = layout.inputSide;
    // The white mass is (luma - black) / (white - black) a pixel; luma = 128 v + 127.5 for the network
    // value v. Positions are centred, so that the constant part of the mass adds nothing, and divided
    // by the square's nominal area.
    const float area = (layout.squareFraction * side) * (layout.squareFraction * side);
    // The 128 undoes the input's normalisation, and dividing by side turns pixels into a fraction
    // of the crop. With gain 1 and a side of 32, a square two pixels right of centre adds 2/32 =
    // 0.0625 to left and right.
    const float perValue = layout.gain * 128.0f / ((layout.white - layout.black) * side * area);
    std::vector<float> weights(4 * static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(y) * side + x;
            const float offsetX = (x + 0.5f - side / 2.0f) * perValue;
            const float offsetY = (y + 0.5f - side / 2.0f) * perValue;
            const std::size_t plane = static_cast<std::size_t>(side) * side;
            // The four planes are left, top, right and bottom. Opposite edges share their weights,
            // so a displaced square shifts the box without resizing it.
            weights[pixel] = offsetX;
            weights[plane + pixel] = offsetY;
            weights[2 * plane + pixel] = offsetX;
            weights[3 * plane + pixel] = offsetY;
        }
    // Left and top are the first pixel's edge, right and bottom the last pixel's.
    const float low = 0.5f - layout.squareFraction / 2.0f + layout.shift / layout.cropSide;
    // For a crop of 115 pixels, the default fraction and no shift, low is 7.5/115 and high
    // 106.5/115: a 100-pixel square from its first pixel to its last.
    const float high = 0.5f + layout.squareFraction / 2.0f + (layout.shift - 1.0f) / layout.cropSide;
    const std::vector<float> bias = { low, low, high, high };

    NetBuilder net;
    net.input("input_data", { 1, 1, side, side });
    SConvolutionSettings window;
    window.kernelX = window.kernelY = side;
    appendStridedOutput(net, "input_data", side, side, 1, window, weights, { "y_bbox_pred", bias });
    if (layout.scoreByMass) {
        const float perPixel = 128.0f / ((layout.white - layout.black) * area);
        // Puts back the constant that normalisation took from the pixels, so a black crop scores 0
        // and the nominal square 1. An entirely white crop scores side * side / area, about 1.32
        // with the default fraction.
        const float offset = static_cast<float>(side) * side * (127.5f - layout.black) / ((layout.white - layout.black) * area);
        std::vector<float> massWeights(3 * static_cast<std::size_t>(side) * side, 0.0f);
        // The middle plane alone gets weights, so entries 0 and 2 of the score stay 0.
        std::fill(massWeights.begin() + static_cast<std::ptrdiff_t>(side) * side,
            massWeights.begin() + 2 * static_cast<std::ptrdiff_t>(side) * side, perPixel);
        appendStridedOutput(net, "input_data", side, side, 1, window, massWeights, { "y_cls_prob", { 0, offset, 0 } });
    } else {
        appendConstantOutput(net, "input_data", side, side, 1, { "y_cls_prob", { 0, 1, 0 } });
    }
    return net.outputs({ "y_bbox_pred", "y_cls_prob" }).finish();
}

std::vector<std::uint8_t> writeBrightCellDetectorNet(int side, int cell, float gain, int stride)
{
    // With side 64, cell 16 and stride 8, step is 8 and span 2: 8 x 8 blocks yield 7 x 7
    // overlapping windows. With stride 0, span is 1 and the windows are the 4 x 4 cells
    // themselves. A cell that is no multiple of the stride would be cut short by the division.
    const int step = stride > 0 ? stride : cell;
    const int span = cell / step;
    NetBuilder net;
    net.input("data", { 1, 3, side, side });
    // The window's mean red in three cheap passes: over step x step blocks, then over span blocks
    // along rows, then along columns.
    SConvolutionSettings blocks = convolutionWindow(step, step, 1, 0, MnNet::PadMode::VALID, 1);
    blocks.inputCount = 3;
    const std::size_t blockArea = static_cast<std::size_t>(step) * step;
    std::vector<float> blockWeights(3 * blockArea, 0.0f);
    // Red is the first third of the weights; green and blue keep zeros. The gain is applied here
    // once, and the later passes purely average.
    std::fill(blockWeights.begin(), blockWeights.begin() + static_cast<std::ptrdiff_t>(blockArea),
        gain / static_cast<float>(blockArea));
    net.convolution(MnNet::OpType::Convolution, { "data" }, "blocks", blocks, blockWeights, { 0.0f });
    SConvolutionSettings rows;
    rows.kernelX = span;
    rows.padMode = MnNet::PadMode::VALID;
    rows.inputCount = rows.outputCount = 1;
    net.convolution(MnNet::OpType::Convolution, { "blocks" }, "rows", rows,
        std::vector<float>(static_cast<std::size_t>(span), 1.0f / static_cast<float>(span)), { 0.0f });
    SConvolutionSettings columns;
    columns.kernelY = span;
    columns.padMode = MnNet::PadMode::VALID;
    columns.inputCount = 1;
    columns.outputCount = 2;
    // Output 0 stays 0, output 1 is the mean.
    std::vector<float> columnWeights(2 * static_cast<std::size_t>(span), 0.0f);
    std::fill(columnWeights.begin() + span, columnWeights.end(), 1.0f / static_cast<float>(span));
    net.convolution(MnNet::OpType::Convolution, { "rows" }, "scores/packed", columns, columnWeights, { 0.0f, 0.0f })
        .convertTensor("scores/packed", "scores", MnNet::MnNetDataFormat::NC4HW4, MnNet::MnNetDataFormat::NHWC);
    // Reads the scores just to inherit their grid: the weights are zero, but there is one box for
    // each window, in the same order as the scores.
    SConvolutionSettings boxes = convolutionWindow(1, 1, 1, 0, MnNet::PadMode::VALID, 4);
    boxes.inputCount = 2;
    net.convolution(MnNet::OpType::Convolution, { "scores/packed" }, "boxes/packed", boxes,
           std::vector<float>(8, 0.0f), std::vector<float>(4, 0.0f))
        .convertTensor("boxes/packed", "boxes", MnNet::MnNetDataFormat::NC4HW4, MnNet::MnNetDataFormat::NHWC);
    return net.outputs({ "boxes", "scores" }).finish();
}
