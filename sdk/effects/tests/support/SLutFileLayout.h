#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The fields of a ".zvlut" file as its writer chose them; Bytes() lays them out.
struct SLutFileLayout {
    std::string signature = ".ZV-LUT ";
    std::uint32_t version = 1;
    std::uint32_t levels = 17;
    std::uint32_t format = 0;
    std::uint32_t threeD = 1;
    std::uint64_t levelOffset = 48;
    // Zero: the offset a writer puts there, levelOffset + 4·N.
    std::uint64_t sampleOffsetField = 0;
    std::size_t trailingBytes = 0;

    std::size_t SampleCount() const { return std::size_t(levels) * (threeD ? levels * levels : 1); }
    // The input value of each level, evenly spaced from 0 to 1 when empty.
    std::vector<float> levelValues;
    // The sample bytes in file order; when empty each encodes its index, so order mistakes show.
    std::vector<std::uint8_t> samples;

    static std::uint8_t SampleByte(std::size_t byte) { return std::uint8_t(byte * 7 + byte / 251); }

    std::string Bytes() const
    {
        std::string file(48, '\0');
        std::memcpy(&file[0], signature.data(), std::min<std::size_t>(signature.size(), 8));
        Put32(file, 8, version);
        Put32(file, 12, levels);
        Put32(file, 16, format);
        Put32(file, 20, threeD);
        Put64(file, 32, levelOffset);
        Put64(file, 40, sampleOffsetField ? sampleOffsetField : levelOffset + 4 * levels);
        file.resize(levelOffset, 'x');
        for (std::uint32_t i = 0; i < levels; ++i) {
            const float level = i < levelValues.size() ? levelValues[i] : levels > 1 ? float(i) / float(levels - 1) : 0.0f;
            std::uint32_t bits = 0;
            std::memcpy(&bits, &level, 4);
            file.resize(file.size() + 4);
            Put32(file, file.size() - 4, bits);
        }
        for (std::size_t byte = 0; byte < 3 * SampleCount(); ++byte)
            file.push_back(char(byte < samples.size() ? samples[byte] : SampleByte(byte)));
        file.append(trailingBytes, 'z');
        return file;
    }

    static void Put32(std::string& file, std::size_t at, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            file[at + i] = char(value >> (8 * i));
    }
    static void Put64(std::string& file, std::size_t at, std::uint64_t value)
    {
        Put32(file, at, std::uint32_t(value));
        Put32(file, at + 4, std::uint32_t(value >> 32));
    }
};

