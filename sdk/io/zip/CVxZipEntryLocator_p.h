#pragma once

#include "SVxZipFileHeader_p.h"

#include <cstdint>
#include <vector>

class CVxIODevice;

// Where the data of one entry lie and how to read them, from its directory record and its local
// header.
struct SVxZipEntryData {
    std::int64_t localHeaderOffset = 0;
    std::int64_t dataOffset = 0; // the first compressed byte
    std::uint16_t method = VxZip::Stored;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;

    std::int64_t dataEnd() const { return dataOffset + compressedSize; }
};

// Finds where the data of entries lie, on a random-access device open for reading. Local headers
// are read through a window of the device, so that locating the entries of an archive in order
// costs a few device reads; the device's position is left anywhere. One thread, one device.
class CVxZipEntryLocator {
public:
    explicit CVxZipEntryLocator(CVxIODevice& device);

    // The data of the entry that header describes. False, with the reason logged as a warning,
    // when the entry needs a newer format version, is encrypted, uses a method other than stored
    // or deflated, has no local header at its offset, or its data do not lie inside the device.
    bool locate(const SVxZipFileHeader& header, SVxZipEntryData& data);

private:
    // The local header's bytes at offset, or null when the device does not hold them.
    const unsigned char* localHeaderAt(std::int64_t offset);

    CVxIODevice& m_device;
    std::int64_t m_deviceSize;
    std::int64_t m_windowStart = 0;
    std::vector<unsigned char> m_window;
};

// Whether content of the given CRC-32 and size is what the entry declares; logs a warning naming
// the entry when not.
bool VxZipEntryContentMatches(const SVxZipFileHeader& header, std::uint32_t crc32, std::int64_t size);

// Logs that the entry's data inflate to more than its declared size.
void VxZipReportEntryTooLong(const SVxZipFileHeader& header);
