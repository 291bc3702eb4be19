#pragma once

#include "NetModel_generated.h"

#include <cstdint>
#include <string>
#include <vector>

// A convolution's common parameters; the defaults are the schema's.
struct SConvolutionSettings {
    int kernelX = 1;
    int kernelY = 1;
    int strideX = 1;
    int strideY = 1;
    int dilateX = 1;
    int dilateY = 1;
    int padX = 0;
    int padY = 0;
    MnNet::PadMode padMode = MnNet::PadMode::CAFFE;
    int group = 1;
    int outputCount = 0;
    int inputCount = 0;
    bool relu = false;
    bool relu6 = false;
    // Written only when not empty.
    std::vector<int> pads;
};

// A square window of the given kernel, stride, dilation and padding.
inline SConvolutionSettings convolutionWindow(int kernel, int stride, int dilate, int pad, MnNet::PadMode mode, int outputs)
{
    SConvolutionSettings settings;
    settings.kernelX = settings.kernelY = kernel;
    settings.strideX = settings.strideY = stride;
    settings.dilateX = settings.dilateY = dilate;
    settings.padX = settings.padY = pad;
    settings.padMode = mode;
    settings.outputCount = outputs;
    return settings;
}

struct SPoolSettings {
    int kernelX = 0;
    int kernelY = 0;
    int strideX = 0;
    int strideY = 0;
    int padX = 0;
    int padY = 0;
    bool isGlobal = false;
    MnNet::PoolType type = MnNet::PoolType::MAXPOOL;
    MnNet::PoolPadType padType = MnNet::PoolPadType::CAFFE;
    bool ceilModel = true;
    std::vector<int> pads;
};

// The int8 tables of a quantized convolution.
struct SQuantizedWeights {
    std::vector<std::int8_t> weight;
    std::vector<std::int32_t> bias;
    std::vector<float> scale;
};

// The parameter tables alone, for rules and creators tested without a net.
flatbuffers::Offset<MnNet::Convolution2DCommon> writeConvolutionCommon(
    flatbuffers::FlatBufferBuilder& builder, const SConvolutionSettings& settings);
flatbuffers::Offset<MnNet::Pool> writePool(flatbuffers::FlatBufferBuilder& builder, const SPoolSettings& settings);
// A dense NCHW Blob of the floats, or of the int32 values when there are no floats.
flatbuffers::Offset<void> writeBlob(flatbuffers::FlatBufferBuilder& builder, const std::vector<int>& dims,
    const std::vector<float>& floats, const std::vector<int>& ints);

// Writes network model buffers for the tests: tensors are named as they are first used, ops are
// appended in model order, and finish() gives the bytes. The malformed* functions give buffers that
// acceptance must refuse, each for one reason.
class NetBuilder {
public:
    // The index of the named tensor, added when new.
    int tensor(const std::string& name);
    NetBuilder& input(const std::string& output, const std::vector<int>& dims,
        MnNet::DataType type = MnNet::DataType::DT_FLOAT,
        MnNet::MnNetDataFormat format = MnNet::MnNetDataFormat::NC4HW4);
    NetBuilder& convertTensor(const std::string& input, const std::string& output, MnNet::MnNetDataFormat source,
        MnNet::MnNetDataFormat dest);
    // An op without parameters.
    NetBuilder& op(MnNet::OpType type, const std::vector<std::string>& inputs, const std::vector<std::string>& outputs);
    NetBuilder& opWithoutOutputs(MnNet::OpType type);
    // A float convolution of type Convolution or ConvolutionDepthwise; with `internalQuantization` the
    // table also carries the quantization the engine refuses.
    NetBuilder& convolution(MnNet::OpType type, const std::vector<std::string>& inputs, const std::string& output,
        const SConvolutionSettings& settings, const std::vector<float>& weight, const std::vector<float>& bias,
        bool internalQuantization = false);
    // ConvInt8 or DepthwiseConvInt8.
    NetBuilder& quantizedConvolution(MnNet::OpType type, const std::string& input, const std::string& output,
        const SConvolutionSettings& settings, const SQuantizedWeights& weights);
    NetBuilder& pool(const std::string& input, const std::string& output, const SPoolSettings& settings);
    NetBuilder& relu(const std::string& input, const std::string& output, float slope);
    NetBuilder& prelu(const std::string& input, const std::string& output, int slopeCount, const std::vector<float>& slopes);
    NetBuilder& outputs(const std::vector<std::string>& names);
    std::vector<std::uint8_t> finish();
    std::vector<std::uint8_t> finishWithoutOplist();

    flatbuffers::FlatBufferBuilder& builder() { return m_builder; }
    // Appends an op whose parameter table the caller has built.
    NetBuilder& op(MnNet::OpType type, const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
        MnNet::OpParameter parameterType, flatbuffers::Offset<void> parameters);

private:
    flatbuffers::Offset<flatbuffers::Vector<std::int32_t>> indexes(const std::vector<std::string>& names);
    std::string nextOpName();
    std::vector<std::uint8_t> finishNet(bool withOplist);

    flatbuffers::FlatBufferBuilder m_builder;
    std::vector<std::string> m_tensorNames;
    std::vector<flatbuffers::Offset<MnNet::Op>> m_ops;
    std::vector<std::string> m_outputNames;
};

std::vector<std::uint8_t> malformedTooShort();
// Cut in half.
std::vector<std::uint8_t> malformedTruncated();
// The root offset points one byte past a table, off its alignment.
std::vector<std::uint8_t> malformedMisalignedRoot();
// An op whose parameter tag is one past the schema's last member.
std::vector<std::uint8_t> malformedParameterTag();
// A net of `ops` ops without parameters sharing one output list: ops + 1 tables.
std::vector<std::uint8_t> netOfManyOps(int ops);
