#include "NetBuilder.h"

#include <algorithm>

int NetBuilder::tensor(const std::string& name)
{
    const auto found = std::find(m_tensorNames.begin(), m_tensorNames.end(), name);
    if (found != m_tensorNames.end())
        return static_cast<int>(found - m_tensorNames.begin());
    m_tensorNames.push_back(name);
    return static_cast<int>(m_tensorNames.size()) - 1;
}

NetBuilder& NetBuilder::input(
    const std::string& output, const std::vector<int>& dims, MnNet::DataType type, MnNet::MnNetDataFormat format)
{
    const auto parameters = MnNet::CreateInputDirect(m_builder, &dims, type, format);
    return op(MnNet::OpType::Input, {}, { output }, MnNet::OpParameter::Input, parameters.Union());
}

NetBuilder& NetBuilder::convertTensor(
    const std::string& input, const std::string& output, MnNet::MnNetDataFormat source, MnNet::MnNetDataFormat dest)
{
    const auto parameters = MnNet::CreateTensorConvertInfo(m_builder, source, dest);
    return op(
        MnNet::OpType::ConvertTensor, { input }, { output }, MnNet::OpParameter::TensorConvertInfo, parameters.Union());
}

NetBuilder& NetBuilder::op(
    MnNet::OpType type, const std::vector<std::string>& inputs, const std::vector<std::string>& outputs)
{
    return op(type, inputs, outputs, MnNet::OpParameter::NONE, 0);
}

NetBuilder& NetBuilder::op(MnNet::OpType type, const std::vector<std::string>& inputs,
    const std::vector<std::string>& outputs, MnNet::OpParameter parameterType, flatbuffers::Offset<void> parameters)
{
    const auto inputIndexes = indexes(inputs);
    const auto outputIndexes = indexes(outputs);
    const auto name = m_builder.CreateString(nextOpName());
    m_ops.push_back(MnNet::CreateOp(m_builder, inputIndexes, parameterType, parameters, name, outputIndexes, type));
    return *this;
}

NetBuilder& NetBuilder::opWithoutOutputs(MnNet::OpType type)
{
    const auto name = m_builder.CreateString(nextOpName());
    m_ops.push_back(MnNet::CreateOp(m_builder, 0, MnNet::OpParameter::NONE, 0, name, 0, type));
    return *this;
}

flatbuffers::Offset<MnNet::Convolution2DCommon> writeConvolutionCommon(
    flatbuffers::FlatBufferBuilder& builder, const SConvolutionSettings& settings)
{
    const auto pads = settings.pads.empty() ? 0 : builder.CreateVector(settings.pads);
    return MnNet::CreateConvolution2DCommon(builder, settings.padX, settings.padY, settings.kernelX, settings.kernelY,
        settings.strideX, settings.strideY, settings.dilateX, settings.dilateY, settings.padMode, settings.group,
        settings.outputCount, settings.inputCount, settings.relu, settings.relu6, pads);
}

NetBuilder& NetBuilder::convolution(MnNet::OpType type, const std::vector<std::string>& inputs,
    const std::string& output, const SConvolutionSettings& settings, const std::vector<float>& weight,
    const std::vector<float>& bias, bool internalQuantization)
{
    const auto common = writeConvolutionCommon(m_builder, settings);
    const auto weights = m_builder.CreateVector(weight);
    const auto biases = m_builder.CreateVector(bias);
    const auto quantization = internalQuantization ? MnNet::CreateIDSTQuan(m_builder) : 0;
    const auto parameters = MnNet::CreateConvolution2D(m_builder, common, weights, biases, quantization);
    return op(type, inputs, { output }, MnNet::OpParameter::Convolution2D, parameters.Union());
}

NetBuilder& NetBuilder::quantizedConvolution(MnNet::OpType type, const std::string& input, const std::string& output,
    const SConvolutionSettings& settings, const SQuantizedWeights& weights)
{
    const auto common = writeConvolutionCommon(m_builder, settings);
    const auto quantized = MnNet::CreateQuantizedFloatParamDirect(m_builder, &weights.weight, &weights.bias, &weights.scale);
    const auto parameters = MnNet::CreateConvolution2D(m_builder, common, 0, 0, 0, quantized);
    return op(type, { input }, { output }, MnNet::OpParameter::Convolution2D, parameters.Union());
}

flatbuffers::Offset<void> writeBlob(flatbuffers::FlatBufferBuilder& b, const std::vector<int>& dims,
    const std::vector<float>& floats, const std::vector<int>& ints)
{
    const auto d = b.CreateVector(dims);
    const auto f = b.CreateVector(floats);
    const auto i = b.CreateVector(ints);
    MnNet::BlobBuilder table(b);
    table.add_dims(d);
    table.add_dataFormat(MnNet::MnNetDataFormat::NCHW);
    table.add_dataType(floats.empty() ? MnNet::DataType::DT_INT32 : MnNet::DataType::DT_FLOAT);
    if (floats.empty())
        table.add_int32s(i);
    else
        table.add_float32s(f);
    return table.Finish().Union();
}

flatbuffers::Offset<MnNet::Pool> writePool(flatbuffers::FlatBufferBuilder& builder, const SPoolSettings& settings)
{
    const auto pads = settings.pads.empty() ? 0 : builder.CreateVector(settings.pads);
    return MnNet::CreatePool(builder, settings.padX, settings.padY, settings.isGlobal, settings.kernelX,
        settings.kernelY, settings.strideX, settings.strideY, settings.type, settings.padType,
        MnNet::DataType::DT_FLOAT, settings.ceilModel, pads);
}

NetBuilder& NetBuilder::pool(const std::string& input, const std::string& output, const SPoolSettings& settings)
{
    const auto parameters = writePool(m_builder, settings);
    return op(MnNet::OpType::Pooling, { input }, { output }, MnNet::OpParameter::Pool, parameters.Union());
}

NetBuilder& NetBuilder::relu(const std::string& input, const std::string& output, float slope)
{
    const auto parameters = MnNet::CreateRelu(m_builder, slope);
    return op(MnNet::OpType::ReLU, { input }, { output }, MnNet::OpParameter::Relu, parameters.Union());
}

NetBuilder& NetBuilder::prelu(
    const std::string& input, const std::string& output, int slopeCount, const std::vector<float>& slopes)
{
    const auto parameters = MnNet::CreatePReluDirect(m_builder, slopeCount, &slopes);
    return op(MnNet::OpType::PReLU, { input }, { output }, MnNet::OpParameter::PRelu, parameters.Union());
}

NetBuilder& NetBuilder::outputs(const std::vector<std::string>& names)
{
    m_outputNames = names;
    return *this;
}

std::vector<std::uint8_t> NetBuilder::finish()
{
    return finishNet(true);
}

std::vector<std::uint8_t> NetBuilder::finishWithoutOplist()
{
    return finishNet(false);
}

flatbuffers::Offset<flatbuffers::Vector<std::int32_t>> NetBuilder::indexes(const std::vector<std::string>& names)
{
    std::vector<std::int32_t> values;
    for (const std::string& name : names)
        values.push_back(tensor(name));
    return m_builder.CreateVector(values);
}

std::string NetBuilder::nextOpName()
{
    return "op" + std::to_string(m_ops.size());
}

std::vector<std::uint8_t> NetBuilder::finishNet(bool withOplist)
{
    const auto tensorNames = m_builder.CreateVectorOfStrings(m_tensorNames);
    const auto outputNames = m_builder.CreateVectorOfStrings(m_outputNames);
    const auto ops = withOplist ? m_builder.CreateVector(m_ops) : 0;
    MnNet::NetBuilder net(m_builder);
    net.add_tensorName(tensorNames);
    net.add_outputName(outputNames);
    if (withOplist)
        net.add_oplists(ops);
    m_builder.Finish(net.Finish());
    return std::vector<std::uint8_t>(m_builder.GetBufferPointer(), m_builder.GetBufferPointer() + m_builder.GetSize());
}

std::vector<std::uint8_t> malformedTooShort()
{
    return { 4, 0, 0, 0 };
}

std::vector<std::uint8_t> malformedTruncated()
{
    NetBuilder builder;
    builder.input("data", { 1, 3, 8, 8 })
        .convertTensor("data", "out", MnNet::MnNetDataFormat::NC4HW4, MnNet::MnNetDataFormat::NCHW);
    std::vector<std::uint8_t> bytes = builder.outputs({ "out" }).finish();
    bytes.resize(bytes.size() / 2);
    return bytes;
}

std::vector<std::uint8_t> malformedMisalignedRoot()
{
    NetBuilder builder;
    std::vector<std::uint8_t> bytes = builder.input("data", { 1, 3, 8, 8 }).outputs({ "data" }).finish();
    flatbuffers::WriteScalar<flatbuffers::uoffset_t>(
        bytes.data(), flatbuffers::ReadScalar<flatbuffers::uoffset_t>(bytes.data()) + 1);
    return bytes;
}

std::vector<std::uint8_t> malformedParameterTag()
{
    NetBuilder builder;
    const auto parameters = MnNet::CreateTensorConvertInfo(builder.builder());
    const auto pastLast = static_cast<MnNet::OpParameter>(static_cast<int>(MnNet::OpParameter::MAX) + 1);
    builder.input("data", { 1, 3 })
        .op(MnNet::OpType::ConvertTensor, { "data" }, { "out" }, pastLast, parameters.Union());
    return builder.finish();
}

std::vector<std::uint8_t> netOfManyOps(int ops)
{
    flatbuffers::FlatBufferBuilder builder;
    const auto outputs = builder.CreateVector(std::vector<std::int32_t>());
    std::vector<flatbuffers::Offset<MnNet::Op>> list;
    list.reserve(static_cast<std::size_t>(ops));
    for (int i = 0; i < ops; ++i)
        list.push_back(MnNet::CreateOp(builder, 0, MnNet::OpParameter::NONE, 0, 0, outputs, MnNet::OpType::ReLU));
    builder.Finish(MnNet::CreateNet(builder, 0, 0, 0, builder.CreateVector(list)));
    return std::vector<std::uint8_t>(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
}
