#include "FaceNetworkWriter.h"

#include "NetBuilder.h"

std::vector<std::uint8_t> writeConstantFaceNet(
    const std::string& inputName, int width, int height, int channels, const std::vector<SFaceNetOutput>& outputs)
{
    NetBuilder net;
    net.input(inputName, { 1, channels, height, width });
    std::vector<std::string> names;
    for (const SFaceNetOutput& output : outputs) {
        SConvolutionSettings settings;
        settings.strideX = width;
        settings.strideY = height;
        settings.inputCount = channels;
        settings.outputCount = static_cast<int>(output.values.size());
        const std::vector<float> weights(output.values.size() * static_cast<std::size_t>(channels), 0.0f);
        net.convolution(MnNet::OpType::Convolution, { inputName }, output.name + "/packed", settings, weights,
               output.values)
            .convertTensor(output.name + "/packed", output.name, MnNet::MnNetDataFormat::NC4HW4,
                MnNet::MnNetDataFormat::NCHW);
        names.push_back(output.name);
    }
    return net.outputs(names).finish();
}
