#pragma once

#include "NetModel_generated.h"

#include <cstdint>
#include <string>
#include <vector>

// Segmentation model files written for the tests: networks from the engine's model builder, put in
// a stored zip archive of one entry, scrambled as the loaders expect, inside the containers' own
// schemas.

// A network "data" (1 x 3 x height x width) -> one 1x1 convolution of outputs channels (weights
// [output][input], bias [output]) -> "out", converted to outputFormat.
std::vector<std::uint8_t> writeChannelMixNet(int width, int height, int outputs, const std::vector<float>& weights,
    const std::vector<float>& bias, MnNet::MnNetDataFormat outputFormat);

// A zip archive of one stored entry.
std::vector<std::uint8_t> writeStoredZip(const std::vector<std::uint8_t>& content);
// The inverse of the loaders' descrambling.
void scrambleNetworkPayload(std::vector<std::uint8_t>* bytes);

struct SSegmentNetworkFile {
    std::vector<std::uint8_t> net;
    std::string inputName = "data";
    std::string outputName = "out";
    std::vector<float> mean;
    std::vector<float> scale;
    int maskMode = 0;
    // Off: the zip archive is stored as it is.
    bool scramble = true;
};

std::vector<std::uint8_t> writeSegmentNetwork(const SSegmentNetworkFile& file);
// Absent networks are left out of the table.
std::vector<std::uint8_t> writeSegmentBundle(const std::string& kind, const std::vector<std::uint8_t>& portrait,
    const std::vector<std::uint8_t>& portraitAlternative, const std::vector<std::uint8_t>& landscape);
