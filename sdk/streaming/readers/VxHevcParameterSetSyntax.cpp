#include "VxHevcParameterSetSyntax_p.h"

#include "CVxHevcBitReader_p.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kMaxShortTermRefPicSets = 64;
constexpr std::uint32_t kMaxLongTermRefPics = 32;
constexpr std::uint64_t kGeneralProfileBits = 88;

int parseProfileTierLevel(CVxHevcBitReader& reader, int maxSubLayersMinus1)
{
    if (reader.bitsLeft() < kGeneralProfileBits + 8)
        return -1;
    reader.skipBits(kGeneralProfileBits + 8);
    bool profilePresent[8] = {};
    bool levelPresent[8] = {};
    for (int i = 0; i < maxSubLayersMinus1; ++i) {
        profilePresent[i] = reader.readFlag();
        levelPresent[i] = reader.readFlag();
    }
    if (maxSubLayersMinus1 > 0)
        reader.skipBits(2 * (8 - maxSubLayersMinus1));
    for (int i = 0; i < maxSubLayersMinus1; ++i) {
        if (profilePresent[i])
            reader.skipBits(kGeneralProfileBits);
        if (levelPresent[i])
            reader.skipBits(8);
    }
    return 0;
}

void skipScalingListData(CVxHevcBitReader& reader)
{
    for (int sizeId = 0; sizeId < 4; ++sizeId) {
        for (int matrixId = 0; matrixId < 6; matrixId += sizeId == 3 ? 3 : 1) {
            if (!reader.readFlag()) {
                reader.readUe();
                continue;
            }
            const int coefficients = std::min(64, 1 << (4 + 2 * sizeId));
            if (sizeId > 1)
                reader.readSe();
            for (int i = 0; i < coefficients; ++i)
                reader.readSe();
        }
    }
}

// Reads short-term set index; entryCounts holds the counts of the sets before it.
int parseShortTermRefPicSet(CVxHevcBitReader& reader, std::uint32_t index, std::uint32_t* entryCounts)
{
    if (index != 0 && reader.readFlag()) {
        reader.readFlag();
        reader.readUe();
        std::uint32_t entries = 0;
        for (std::uint32_t j = 0; j <= entryCounts[index - 1]; ++j) {
            const bool used = reader.readFlag();
            const bool useDelta = used || reader.readFlag();
            entries += useDelta ? 1 : 0;
        }
        entryCounts[index] = entries;
        return 0;
    }
    const std::uint64_t negative = reader.readUe();
    const std::uint64_t positive = reader.readUe();
    if (reader.invalid() || reader.bitsLeft() < 2 * (negative + positive))
        return -1;
    for (std::uint64_t i = 0; i < negative + positive; ++i) {
        reader.readUe();
        reader.readFlag();
    }
    entryCounts[index] = static_cast<std::uint32_t>(negative + positive);
    return 0;
}

void parseVuiColour(CVxHevcBitReader& reader, SVxHevcParameterSets* record)
{
    if (reader.readFlag() && reader.readBits(8) == 255)
        reader.skipBits(32);
    if (reader.readFlag())
        reader.readFlag();
    if (!reader.readFlag())
        return;
    reader.skipBits(3);
    const bool fullRange = reader.readFlag();
    if (!reader.readFlag())
        return;
    record->colourPrimaries = static_cast<int>(reader.readBits(8));
    record->transferCharacteristics = static_cast<int>(reader.readBits(8));
    record->matrixCoeffs = static_cast<int>(reader.readBits(8));
    record->fullRange = fullRange;
    record->colourDescriptionFound = true;
}

} // namespace

int VxParseHevcSps(CVxHevcBitReader& reader, SVxHevcParameterSets* record)
{
    reader.skipBits(4);
    const int maxSubLayersMinus1 = static_cast<int>(reader.readBits(3));
    if (maxSubLayersMinus1 > 6)
        return -1;
    reader.readFlag();
    if (parseProfileTierLevel(reader, maxSubLayersMinus1) != 0)
        return -1;

    reader.readUe();
    if (reader.readUe() == 3)
        reader.readFlag();
    reader.readUe();
    reader.readUe();
    if (reader.readFlag()) {
        for (int i = 0; i < 4; ++i)
            reader.readUe();
    }
    reader.readUe();
    reader.readUe();
    const std::uint32_t log2MaxPocLsbMinus4 = reader.readUe();
    if (log2MaxPocLsbMinus4 > 16)
        return -1;

    const bool orderingForEverySubLayer = reader.readFlag();
    for (int i = orderingForEverySubLayer ? 0 : maxSubLayersMinus1; i <= maxSubLayersMinus1; ++i) {
        for (int code = 0; code < 3; ++code)
            reader.readUe();
    }
    for (int i = 0; i < 6; ++i)
        reader.readUe();
    if (reader.readFlag() && reader.readFlag())
        skipScalingListData(reader);
    reader.skipBits(2);
    if (reader.readFlag()) {
        reader.skipBits(8);
        reader.readUe();
        reader.readUe();
        reader.readFlag();
    }

    // H.265 allows 64 sets; more can only be a damaged unit.
    const std::uint32_t setCount = reader.readUe();
    if (reader.invalid() || setCount > kMaxShortTermRefPicSets)
        return -1;
    std::uint32_t entryCounts[kMaxShortTermRefPicSets] = {};
    for (std::uint32_t i = 0; i < setCount; ++i) {
        if (parseShortTermRefPicSet(reader, i, entryCounts) != 0)
            return -1;
    }
    if (reader.readFlag()) {
        const std::uint32_t longTermCount = reader.readUe();
        if (longTermCount > kMaxLongTermRefPics)
            return -1;
        const int lsbBits = static_cast<int>(log2MaxPocLsbMinus4) + 4;
        for (std::uint32_t i = 0; i < longTermCount; ++i) {
            reader.readBits(lsbBits);
            reader.readFlag();
        }
    }
    reader.skipBits(2);
    if (reader.invalid())
        return -1;
    if (reader.readFlag())
        parseVuiColour(reader, record);
    return 0;
}

int VxParseHevcVps(CVxHevcBitReader& reader, SVxHevcVps* vps)
{
    SVxHevcVps parsed;
    parsed.id = static_cast<int>(reader.readBits(4));
    parsed.baseLayerInternal = reader.readFlag();
    parsed.baseLayerAvailable = reader.readFlag();
    parsed.maxLayersMinus1 = static_cast<int>(reader.readBits(6));
    parsed.maxSubLayersMinus1 = static_cast<int>(reader.readBits(3));
    parsed.temporalIdNesting = reader.readFlag();
    reader.skipBits(16);
    if (parsed.maxSubLayersMinus1 > 6 || parseProfileTierLevel(reader, parsed.maxSubLayersMinus1) != 0)
        return -1;
    parsed.subLayerOrderingInfoPresent = reader.readFlag();
    for (int i = parsed.subLayerOrderingInfoPresent ? 0 : parsed.maxSubLayersMinus1; i <= parsed.maxSubLayersMinus1;
         ++i) {
        parsed.maxDecPicBufferingMinus1[i] = static_cast<std::uint8_t>(reader.readUe());
        parsed.maxNumReorderPics[i] = static_cast<std::uint8_t>(reader.readUe());
        parsed.maxLatencyIncreasePlus1[i] = static_cast<std::uint8_t>(reader.readUe());
    }
    parsed.maxLayerId = static_cast<int>(reader.readBits(6));
    parsed.numLayerSetsMinus1 = reader.readUe();
    reader.skipBits(std::uint64_t { parsed.numLayerSetsMinus1 } * (parsed.maxLayerId + 1));
    parsed.timingInfoPresent = reader.readFlag();
    if (parsed.timingInfoPresent) {
        parsed.numUnitsInTick = reader.readBits(32);
        parsed.timeScale = reader.readBits(32);
    }
    if (reader.invalid())
        return -1;
    *vps = parsed;
    return 0;
}
