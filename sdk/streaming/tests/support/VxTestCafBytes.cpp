/*
 * Serialises a described CAF file: the header, the index records when the index stays in its usual
 * place, then the payloads end to end. Integers go out low byte first whatever the host's order.
 * Field values are not checked against each other, so a test gets the contradictions it asks for.
 */
#include "VxTestCafBytes.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kHeaderSize = 64;
constexpr std::uint64_t kRecordSize = 16;

void putU32(std::string* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes->push_back(char((value >> (8 * i)) & 0xFF));
}

void putU64(std::string* bytes, std::uint64_t value)
{
    putU32(bytes, std::uint32_t(value));
    putU32(bytes, std::uint32_t(value >> 32));
}

// Exactly four characters, padded with zero bytes.
std::string fourChars(const std::string& text)
{
    std::string chars = text.substr(0, 4);
    chars.resize(4, '\0');
    return chars;
}

} // namespace

std::string VxTestCafBytes(const STestCafFile& file)
{
    const std::uint32_t count = file.frameCount.value_or(std::uint32_t(file.payloads.size()));
    const std::uint64_t indexOffset = file.frameIndexOffset.value_or(kHeaderSize);
    // The index sits after the header only when it is where the writer puts it.
    const bool indexAfterHeader = indexOffset == kHeaderSize;
    // A moved index gets no records at all, so the payloads then start right after the header.
    // Otherwise 3 records put the first payload at 64 + 3 * 16 = 112.
    const std::uint32_t written = indexAfterHeader ? std::min(count, file.recordsWritten.value_or(count)) : 0;
    const std::uint64_t payloadStart = kHeaderSize + kRecordSize * written;

    std::string bytes = fourChars(file.signature);
    putU32(&bytes, file.version);
    putU32(&bytes, file.headerSize);
    bytes += fourChars(file.payloadKind);
    // These ten fields take the header from byte 16 to 56, and the 64-bit offset ends it at 64, as
    // kHeaderSize assumes.
    for (const std::uint32_t value : { file.payloadFlags, file.width, file.height, file.pixelAspectNum,
             file.pixelAspectDen, file.frameRateNum, file.frameRateDen, count, file.defaultLoopMode, file.unnamed })
        putU32(&bytes, value);
    putU64(&bytes, indexOffset);

    std::vector<std::pair<std::int64_t, std::uint32_t>> places;
    std::uint64_t offset = payloadStart;
    for (const std::string& payload : file.payloads) {
        places.emplace_back(std::int64_t(offset), std::uint32_t(payload.size()));
        offset += payload.size();
    }
    for (std::uint32_t i = 0; i < written; ++i) {
        // Records beyond the payloads repeat the last one's place: with 2 payloads and 4 records,
        // records 2 and 3 point at payload 1.
        std::pair<std::int64_t, std::uint32_t> place = places.empty()
            ? std::make_pair(std::int64_t(0), 0u)
            : places[std::min<std::size_t>(i, places.size() - 1)];
        const auto moved = file.records.find(i);
        if (moved != file.records.end())
            place = moved->second;
        putU64(&bytes, std::uint64_t(place.first));
        putU32(&bytes, place.second);
        putU32(&bytes, 0);
    }
    for (const std::string& payload : file.payloads)
        bytes += payload;
    return bytes;
}
