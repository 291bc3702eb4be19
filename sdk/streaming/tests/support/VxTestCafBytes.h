#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A CAF file as the tests write it, field by field from the layout: a 64-byte header, the frame
// index right after it (unless moved), then the payloads in order. Every field can be set to
// anything, so that tests write broken files as easily as good ones.
struct STestCafFile {
    std::string signature = ".CAF";
    std::uint32_t version = 2;
    std::uint32_t headerSize = 64;
    std::string payloadKind = "PNG ";
    std::uint32_t payloadFlags = 0;
    std::uint32_t width = 16;
    std::uint32_t height = 8;
    std::uint32_t pixelAspectNum = 1;
    std::uint32_t pixelAspectDen = 1;
    std::uint32_t frameRateNum = 25;
    std::uint32_t frameRateDen = 1;
    // The number of payloads when not set; records past the payloads point at the first one.
    std::optional<std::uint32_t> frameCount;
    // The records written, when fewer than the count: a header may claim more than the file holds.
    std::optional<std::uint32_t> recordsWritten;
    std::uint32_t defaultLoopMode = 0;
    std::uint32_t unnamed = 0;
    // Right after the header when not set; the table is written there only when it fits the
    // file's layout.
    std::optional<std::uint64_t> frameIndexOffset;
    std::vector<std::string> payloads;
    // Records written with other values than their payload's place: record number -> {offset, size}.
    std::map<std::uint32_t, std::pair<std::int64_t, std::uint32_t>> records;
};

// The bytes of the file.
std::string VxTestCafBytes(const STestCafFile& file);
