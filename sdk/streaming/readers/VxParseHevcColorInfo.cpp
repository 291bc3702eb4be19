#include "VxParseHevcColorInfo.h"

#include "CVxHevcBitReader_p.h"
#include "VxFFMpegColor.h"
#include "VxHevcParameterSetSyntax_p.h"
#include "VxNalUnitScanning_p.h"

#include <limits>
#include <vector>

namespace {

constexpr int kNalVps = 32;
constexpr int kNalSps = 33;
constexpr int kNalPps = 34;

unsigned readBigEndian(const std::uint8_t* data, int size)
{
    unsigned value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | data[i];
    return value;
}

// The unit's payload from the byte after its two-byte header, into rbsp; false when fewer bytes
// come before a start code inside the unit.
bool payloadOf(const std::uint8_t* unit, std::size_t size, std::vector<std::uint8_t>* rbsp)
{
    rbsp->resize(size);
    unsigned written = 0;
    VxUnescapeNalUnit(unit, unsigned(size), rbsp->data(), &written);
    rbsp->resize(written);
    return written >= 2;
}

// Parses one unit of the selection; done tells when the walk is complete.
int visitUnit(const std::uint8_t* unit, std::size_t size, std::size_t offset, unsigned selection,
    SVxHevcParameterSets* record, bool* done)
{
    const int type = (unit[0] & 0x7E) >> 1;
    const bool spsWanted = selection == 0 || (selection & VxHevcSps);
    if (type == kNalSps && spsWanted) {
        std::vector<std::uint8_t> rbsp;
        if (!payloadOf(unit, size, &rbsp))
            return -1;
        CVxHevcBitReader reader(rbsp.data() + 2, rbsp.size() - 2);
        if (VxParseHevcSps(reader, record) != 0)
            return -1;
        record->spsFound = true;
        record->spsOffset = offset;
        record->spsSize = size;
        *done = selection == 0 || selection == VxHevcSps;
        return 0;
    }
    if (type == kNalPps && (selection & VxHevcPps)) {
        record->ppsFound = true;
        record->ppsOffset = offset;
        record->ppsSize = size;
        *done = selection == VxHevcPps;
        return 0;
    }
    if (type == kNalVps && (selection & VxHevcVps)) {
        std::vector<std::uint8_t> rbsp;
        if (!payloadOf(unit, size, &rbsp))
            return -1;
        CVxHevcBitReader reader(rbsp.data() + 2, rbsp.size() - 2);
        if (VxParseHevcVps(reader, &record->vps) != 0)
            return -1;
        record->vpsFound = true;
        *done = selection == VxHevcVps;
    }
    return 0;
}

} // namespace

int walkHevcNalUnits(const std::uint8_t* bytes, std::size_t length, bool lengthPrefixed, int prefixSize,
    std::size_t baseOffset, unsigned selection, SVxHevcParameterSets* record)
{
    std::size_t position = 0;
    while (length - position >= 4) {
        std::size_t begin = 0;
        std::size_t size = 0;
        if (lengthPrefixed) {
            size = readBigEndian(bytes + position, prefixSize);
            begin = position + static_cast<std::size_t>(prefixSize);
            if (size > length - begin)
                return -1;
        } else {
            begin = position + std::size_t(VxFindStartCode(bytes + position, bytes + length));
            if (begin >= length)
                return -1;
            size = std::size_t(VxNalUnitSize(bytes + begin, unsigned(length - begin)));
        }
        if (size < 2)
            return -1;
        bool done = false;
        if (visitUnit(bytes + begin, size, baseOffset + begin, selection, record, &done) != 0)
            return -1;
        if (done)
            return 0;
        position = begin + size;
    }
    return 0;
}

namespace {

int walkDecoderConfiguration(
    const std::uint8_t* bytes, std::size_t length, unsigned selection, SVxHevcParameterSets* record)
{
    if (length < 23)
        return -1;
    const int arrayCount = bytes[22];
    std::size_t position = 23;
    for (int array = 0; array < arrayCount; ++array) {
        if (length - position < 3)
            return -1;
        const unsigned unitCount = readBigEndian(bytes + position + 1, 2);
        position += 3;
        for (unsigned i = 0; i < unitCount; ++i) {
            if (length - position < 2)
                return -1;
            const std::size_t unitSize = 2 + readBigEndian(bytes + position, 2);
            if (unitSize > length - position)
                return -1;
            if (walkHevcNalUnits(bytes + position, unitSize, true, 2, position, selection, record) != 0)
                return -1;
            position += unitSize;
        }
    }
    return 0;
}

bool isAnnexB(const std::uint8_t* bytes, std::size_t length)
{
    return length < 4 || (bytes[0] == 0 && bytes[1] == 0 && bytes[2] < 2);
}

} // namespace

int VxParseHevcParameterSets(
    const std::uint8_t* bytes, std::size_t length, unsigned selection, SVxHevcParameterSets* out)
{
    // The unit scans count in int.
    if (!bytes || length <= 2 || length > std::size_t(std::numeric_limits<int>::max()) || !out)
        return -1;
    if (isAnnexB(bytes, length)) {
        out->hvcC = false;
        return walkHevcNalUnits(bytes, length, false, 0, 0, selection, out);
    }
    out->hvcC = true;
    return walkDecoderConfiguration(bytes, length, selection, out);
}

int VxParseHevcColorInfo(const std::uint8_t* bytes, std::size_t length, SVxHevcColorInfo* out)
{
    SVxHevcParameterSets record;
    if (VxParseHevcParameterSets(bytes, length, VxHevcSps, &record) != 0 || !record.spsFound)
        return -1;
    if (!out)
        return 0;
    out->hdrTransfer = VxHdrTransferFromAV(record.transferCharacteristics);
    out->colorSpace = VxColorSpaceFromAVMatrix(record.matrixCoeffs);
    out->isBt2020 = VxIsBt2020Primaries(record.colourPrimaries) ? 1 : 0;
    out->limitedRange = record.colourDescriptionFound && !record.fullRange ? 1 : 0;
    out->hvcC = record.hvcC ? 1 : 0;
    return 0;
}
