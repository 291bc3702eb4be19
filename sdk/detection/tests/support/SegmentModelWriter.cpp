#include "SegmentModelWriter.h"

#include "NetBuilder.h"
#include "SegmentBundle_generated.h"
#include "SegmentNetwork_generated.h"
#include "VxcPayloadKeystream_p.h"

#include <zlib.h>

namespace {

void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int index = 0; index < bytes; ++index)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * index)));
}

} // namespace

std::vector<std::uint8_t> writeChannelMixNet(int width, int height, int outputs, const std::vector<float>& weights,
    const std::vector<float>& bias, MnNet::MnNetDataFormat outputFormat)
{
    NetBuilder net;
    SConvolutionSettings settings;
    settings.outputCount = outputs;
    settings.inputCount = 3;
    net.input("data", { 1, 3, height, width })
        .convolution(MnNet::OpType::Convolution, { "data" }, "mixed", settings, weights, bias)
        .convertTensor("mixed", "out", MnNet::MnNetDataFormat::NC4HW4, outputFormat);
    return net.outputs({ "out" }).finish();
}

std::vector<std::uint8_t> writeStoredZip(const std::vector<std::uint8_t>& content)
{
    const std::string name = "net";
    const auto crc = static_cast<std::uint32_t>(crc32(0, content.data(), static_cast<uInt>(content.size())));
    const auto size = static_cast<std::uint32_t>(content.size());
    std::vector<std::uint8_t> zip;
    // Local header: version 2.0, no flags, stored, a valid DOS date.
    appendLittleEndian(zip, 0x04034b50, 4);
    for (std::uint32_t field : { 20u, 0u, 0u, 0u, 0x21u })
        appendLittleEndian(zip, field, 2);
    for (std::uint32_t field : { crc, size, size })
        appendLittleEndian(zip, field, 4);
    appendLittleEndian(zip, static_cast<std::uint32_t>(name.size()), 2);
    appendLittleEndian(zip, 0, 2);
    zip.insert(zip.end(), name.begin(), name.end());
    zip.insert(zip.end(), content.begin(), content.end());
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    appendLittleEndian(zip, 0x02014b50, 4);
    for (std::uint32_t field : { 20u, 20u, 0u, 0u, 0u, 0x21u })
        appendLittleEndian(zip, field, 2);
    for (std::uint32_t field : { crc, size, size })
        appendLittleEndian(zip, field, 4);
    appendLittleEndian(zip, static_cast<std::uint32_t>(name.size()), 2);
    for (int field = 0; field < 4; ++field)
        appendLittleEndian(zip, 0, 2);
    appendLittleEndian(zip, 0, 4);
    appendLittleEndian(zip, 0, 4);
    zip.insert(zip.end(), name.begin(), name.end());
    const auto directorySize = static_cast<std::uint32_t>(zip.size()) - directoryOffset;
    appendLittleEndian(zip, 0x06054b50, 4);
    for (std::uint32_t field : { 0u, 0u, 1u, 1u })
        appendLittleEndian(zip, field, 2);
    appendLittleEndian(zip, directorySize, 4);
    appendLittleEndian(zip, directoryOffset, 4);
    appendLittleEndian(zip, 0, 2);
    return zip;
}

void scrambleNetworkPayload(std::vector<std::uint8_t>* bytes)
{
    VxcPayloadKeystream keystream(bytes->size());
    for (std::uint8_t& byte : *bytes) {
        std::uint8_t mask = 0;
        std::uint8_t offset = 0;
        keystream.next(&mask, &offset);
        byte = static_cast<std::uint8_t>(VxcRotateByteLeft3(static_cast<std::uint8_t>(byte ^ mask)) + offset);
    }
}

std::vector<std::uint8_t> writeSegmentNetwork(const SSegmentNetworkFile& file)
{
    std::vector<std::uint8_t> payload = writeStoredZip(file.net);
    if (file.scramble)
        scrambleNetworkPayload(&payload);
    flatbuffers::FlatBufferBuilder builder;
    const auto name = builder.CreateString("segment");
    const auto payloadVector = builder.CreateVector(payload);
    const auto input = builder.CreateString(file.inputName);
    const auto output = builder.CreateString(file.outputName);
    const flatbuffers::Offset<flatbuffers::Vector<float>> mean
        = file.mean.empty() ? 0 : builder.CreateVector(file.mean);
    const flatbuffers::Offset<flatbuffers::Vector<float>> scale
        = file.scale.empty() ? 0 : builder.CreateVector(file.scale);
    builder.Finish(VxcSegment::CreateSegmentNetwork(
        builder, name, 0, 0, 0, payloadVector, input, output, mean, scale, file.maskMode));
    return { builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize() };
}

std::vector<std::uint8_t> writeSegmentBundle(const std::string& kind, const std::vector<std::uint8_t>& portrait,
    const std::vector<std::uint8_t>& portraitAlternative, const std::vector<std::uint8_t>& landscape)
{
    flatbuffers::FlatBufferBuilder builder;
    const auto kindString = builder.CreateString(kind);
    auto vectorOf
        = [&](const std::vector<std::uint8_t>& bytes) -> flatbuffers::Offset<flatbuffers::Vector<std::uint8_t>> {
        if (bytes.empty())
            return 0;
        return builder.CreateVector(bytes);
    };
    const auto first = vectorOf(portrait);
    const auto second = vectorOf(portraitAlternative);
    const auto third = vectorOf(landscape);
    builder.Finish(VxcSegment::CreateSegmentBundle(builder, kindString, first, second, third));
    return { builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize() };
}
