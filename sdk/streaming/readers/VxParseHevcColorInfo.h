#pragma once

#include <cstddef>
#include <cstdint>

// Colour facts of an HEVC stream read from its codec extradata (an hvcC record or an Annex B byte
// stream), for files whose container leaves the transfer unspecified.
struct SVxHevcColorInfo {
    int hdrTransfer = 0; // 0 SDR, 1 PQ, 2 HLG
    int colorSpace = 0; // 0 BT.709, 1 BT.601 family, 2 BT.2020
    int isBt2020 = 0;
    std::uint8_t limitedRange = 0;
    std::uint8_t hvcC = 0;
};

enum EVxHevcParameterSet : unsigned {
    VxHevcVps = 1,
    VxHevcSps = 2,
    VxHevcPps = 4,
};

struct SVxHevcVps {
    int id = 0;
    bool baseLayerInternal = false;
    bool baseLayerAvailable = false;
    int maxLayersMinus1 = 0;
    int maxSubLayersMinus1 = 0;
    bool temporalIdNesting = false;
    bool subLayerOrderingInfoPresent = false;
    std::uint8_t maxDecPicBufferingMinus1[8] = {};
    std::uint8_t maxNumReorderPics[8] = {};
    std::uint8_t maxLatencyIncreasePlus1[8] = {};
    int maxLayerId = 0;
    std::uint32_t numLayerSetsMinus1 = 0;
    bool timingInfoPresent = false;
    std::uint32_t numUnitsInTick = 0;
    std::uint32_t timeScale = 0;
};

// What the walker found. The colour values are written only when the SPS carries a colour
// description; offsets and sizes are of the NAL units in the input.
struct SVxHevcParameterSets {
    int colourPrimaries = 0;
    int transferCharacteristics = 0;
    int matrixCoeffs = 0;
    bool fullRange = false;
    bool colourDescriptionFound = false;
    bool spsFound = false;
    std::size_t spsOffset = 0;
    std::size_t spsSize = 0;
    bool ppsFound = false;
    std::size_t ppsOffset = 0;
    std::size_t ppsSize = 0;
    bool vpsFound = false;
    SVxHevcVps vps;
    bool hvcC = false;
};

// 0, or -1 for malformed input or no SPS; out (may be null) is left untouched on failure.
int VxParseHevcColorInfo(const std::uint8_t* bytes, std::size_t length, SVxHevcColorInfo* out);
// Parses the units of the selection (EVxHevcParameterSet bits; 0 means the SPS). 0 or -1.
int VxParseHevcParameterSets(
    const std::uint8_t* bytes, std::size_t length, unsigned selection, SVxHevcParameterSets* out);
