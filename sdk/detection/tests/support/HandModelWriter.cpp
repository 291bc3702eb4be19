/*
 * Writes hand and avatar model files, along with simple grid networks to put in them. A network is
 * zipped, scrambled if asked, and stored as a byte vector beside the description of its inputs and
 * outputs. The finished bytes can be used in memory or passed to writeTemporaryModel for loaders
 * that take a path.
 */
#include "HandModelWriter.h"

#include "AvatarModel_generated.h"
#include "HandModel_generated.h"
#include "NetBuilder.h"
#include "SegmentModelWriter.h"
#include "VxcAvatarPayloadKey_p.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Strings and vectors are finished before the table that refers to them, as flatbuffers does not
// allow nesting. Empty lists are written as present vectors of length zero.
flatbuffers::Offset<VxcHand::HandNetDesc> writeHandNetDesc(flatbuffers::FlatBufferBuilder& builder, const SHandNetFile& net)
{
    std::vector<flatbuffers::Offset<flatbuffers::String>> names;
    for (const std::string& name : net.outputNames)
        names.push_back(builder.CreateString(name));
    const auto outputNames = builder.CreateVector(names);
    const auto mean = builder.CreateVector(net.mean);
    const auto scale = builder.CreateVector(net.scale);
    const auto input = builder.CreateString(net.inputName);
    const auto anchors = builder.CreateVector(net.anchors);
    return VxcHand::CreateHandNetDesc(builder, mean, scale, input, outputNames, net.classCount, net.keypointCount,
        net.anchorsPerOutput, anchors);
}

std::vector<std::uint8_t> networkPayload(const std::vector<std::uint8_t>& net, bool scramble)
{
    std::vector<std::uint8_t> payload = writeStoredZip(net);
    if (scramble)
        scrambleNetworkPayload(&payload);
    return payload;
}

// Adds the input and the grid to net and returns the same builder, so a caller can chain on or, as
// the failing variant does, attach further operations to "data".
NetBuilder& addConstantGrid(NetBuilder& net, int side, int stride, const std::vector<float>& bias,
    const std::vector<float>& redWeights, const std::string& outputName)
{
    SConvolutionSettings settings
        = convolutionWindow(1, stride, 1, 0, MnNet::PadMode::VALID, static_cast<int>(bias.size()));
    settings.inputCount = 3;
    std::vector<float> weights(bias.size() * 3, 0.0f);
    // An output owns three consecutive weights, red first, so output 2 has its red weight at index
    // 6. Outputs without a red weight answer their bias alone, and red weights beyond the last
    // bias are ignored.
    for (std::size_t output = 0; output < redWeights.size() && output < bias.size(); ++output)
        weights[output * 3] = redWeights[output];
    return net.input("data", { 1, 3, side, side })
        .convolution(MnNet::OpType::Convolution, { "data" }, "grid", settings, weights, bias)
        .convertTensor("grid", outputName, MnNet::MnNetDataFormat::NC4HW4, MnNet::MnNetDataFormat::NHWC);
}

} // namespace

std::vector<std::uint8_t> writeConstantGridNet(int side, int stride, const std::vector<float>& bias,
    const std::vector<float>& redWeights, const std::string& outputName)
{
    NetBuilder net;
    return addConstantGrid(net, side, stride, bias, redWeights, outputName).outputs({ outputName }).finish();
}

std::vector<std::uint8_t> writeConstantGridNetFailingOnBright(
    int side, int stride, const std::vector<float>& bias, const std::string& outputName)
{
    NetBuilder net;
    addConstantGrid(net, side, stride, bias, {}, outputName);
    // A 1x1 kernel with a stride of the whole side visits the first pixel alone, so the rest of
    // the picture cannot trigger the failure.
    SConvolutionSettings pick = convolutionWindow(1, side, 1, 0, MnNet::PadMode::VALID, 1);
    pick.inputCount = 3;
    // Offsets are valid only within the builder that made them, so the parameter tables below must
    // be created in the net's own one.
    auto& b = net.builder();
    // On a picture normalised to 0..1, the weight 2 turns a full red into 2 and no red into 0.
    net.convolution(MnNet::OpType::Convolution, { "data" }, "redPick", pick, { 2.0f, 0.0f, 0.0f }, { 0.0f })
        .convertTensor("redPick", "redPlain", MnNet::MnNetDataFormat::NC4HW4, MnNet::MnNetDataFormat::NCHW);
    // Drops the three unit dimensions after the batch, leaving one element that serves both as the
    // one-row table and, once cast, as the index into it.
    net.op(MnNet::OpType::Squeeze, { "redPlain" }, { "redRow" }, MnNet::OpParameter::SqueezeParam,
        MnNet::CreateSqueezeParam(b, b.CreateVector(std::vector<int> { 1, 2, 3 })).Union());
    net.op(MnNet::OpType::Cast, { "redRow" }, { "redIndex" }, MnNet::OpParameter::CastParam,
        MnNet::CreateCastParam(b, MnNet::DataType::DT_FLOAT, MnNet::DataType::DT_INT32).Union());
    // The index is 0 on a dark first pixel and 2 on a bright one, past the table's only row.
    net.op(MnNet::OpType::Gather, { "redRow", "redIndex" }, { "picked" });
    // Listing "picked" as an output makes the lookup part of what the network has to compute.
    return net.outputs({ outputName, "picked" }).finish();
}

std::vector<std::uint8_t> writeHandModel(const SHandModelFile& file)
{
    flatbuffers::FlatBufferBuilder builder;
    const auto name = builder.CreateString("hand");
    const auto detector = builder.CreateVector(networkPayload(file.detector.net, file.scramble));
    // Without the payload the field is absent, yet the tracker's description is still written
    // below, which gives a file that describes a network it does not hold.
    const flatbuffers::Offset<flatbuffers::Vector<std::uint8_t>> tracker
        = file.withTrackerPayload ? builder.CreateVector(networkPayload(file.tracker.net, file.scramble)) : 0;
    const auto detectorDesc = writeHandNetDesc(builder, file.detector);
    const auto trackerDesc = writeHandNetDesc(builder, file.tracker);
    builder.Finish(VxcHand::CreateHandModel(builder, name, 1, 2, 3, detector, tracker, detectorDesc, trackerDesc));
    return { builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize() };
}

// Works in place from front to back, because the key for a byte depends on its index and on the
// scrambled byte before it. The start value and the key function have to agree with the loader's.
void scrambleAvatarPayload(std::vector<std::uint8_t>* bytes)
{
    std::uint8_t previous = 0x5D;
    for (std::size_t index = 0; index < bytes->size(); ++index) {
        const auto scrambled = static_cast<std::uint8_t>((*bytes)[index] ^ VxcAvatarPayloadKey(index, previous));
        (*bytes)[index] = scrambled;
        // Chains on the scrambled byte, not the plain one: that is the value a descrambler has at
        // hand before it has recovered anything.
        previous = scrambled;
    }
}

std::vector<std::uint8_t> writeAvatarModel(const SAvatarModelFile& file)
{
    std::vector<std::uint8_t> payload = writeStoredZip(file.net);
    // One of the two schemes is applied in either case; this writer has no setting for a plain
    // archive.
    if (file.avatarScrambling)
        scrambleAvatarPayload(&payload);
    else
        scrambleNetworkPayload(&payload);
    flatbuffers::FlatBufferBuilder builder;
    const auto type = builder.CreateString(file.type);
    const auto name = builder.CreateString("avatar");
    const auto model = builder.CreateVector(payload);
    const auto mean = builder.CreateVector(file.mean);
    const auto scale = builder.CreateVector(file.scale);
    const auto input = builder.CreateString(file.inputName);
    std::vector<flatbuffers::Offset<flatbuffers::String>> names;
    for (const std::string& outputName : file.outputNames)
        names.push_back(builder.CreateString(outputName));
    const auto outputNames = builder.CreateVector(names);
    builder.Finish(VxcAvatar::CreateAvatarModel(
        builder, type, 1, 2, 3, name, model, mean, scale, 0, input, outputNames, 0, 0, 4));
    // Copies the bytes out, since the builder's buffer goes away with it on return.
    return { builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize() };
}

std::string writeTemporaryModel(const std::vector<std::uint8_t>& bytes, const std::string& stem)
{
    const char* folder = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp. mkstemp needs the six X at the very end
    // and overwrites them in place, so path holds the real name afterwards.
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/" + stem + "-XXXXXX";
    const int descriptor = mkstemp(&path[0]);
    // An empty string tells the caller that no file could be created.
    if (descriptor < 0)
        return std::string();
    // mkstemp has already created the file, so the name stays taken while the stream reopens it by
    // path. Nothing here removes it, which leaves that to the caller.
    close(descriptor);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
        static_cast<std::streamsize>(bytes.size()));
    return path;
}
