/*
 * Walks a font file from its first four bytes to the few tables that describe each face. open()
 * runs once and hands over to readFile(), which reads either a single face or, for a collection, a
 * list of offsets with one face at each. readFace() loads the table directory and sends each
 * wanted table to its own reader, which seeks to it and fills the face. All of them share the
 * position of m_file, so each read depends on where the last one stopped. Any false passes
 * straight up and ends the reading.
 */
#include "CVxFontFileReader.h"

#include "CVxMessageLogger.h"

#include <cstring>

namespace {

// Tags have no terminating zero and the version tag holds zero bytes, so exactly four bytes are
// compared; both pointers must have that many.
bool hasTag(const char* bytes, const char* tag)
{
    return std::memcmp(bytes, tag, 4) == 0;
}

} // namespace

CVxFontFileReader::CVxFontFileReader(const CVxString& filePath, bool collectAllNames)
    : m_filePath(filePath)
    , m_collectAllNames(collectAllNames)
{
}

bool CVxFontFileReader::open()
{
    if (m_openAttempted)
        return !m_openFailed;
    m_openAttempted = true;
    // Failure is assumed until readFile() succeeds, so each early return below is remembered as a
    // failure for later calls.
    m_openFailed = true;
    if (m_filePath.isEmpty())
        return false;
    m_file.setFileName(m_filePath);
    if (!m_file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open font file: " << m_filePath;
        return false;
    }
    m_openFailed = !readFile();
    m_file.close();
    return !m_openFailed;
}

bool CVxFontFileReader::readFile()
{
    char tag[4];
    if (!readBytes(tag, 4)) {
        CVxMessageLogger().error("Failed to read sfntVersion or ttcTag!");
        return false;
    }
    if (hasTag(tag, "ttcf"))
        return readCollection();
    // The four bytes were no collection tag but the start of the face itself; readFace() reads
    // them again as its version.
    if (!m_file.seek(m_file.pos() - 4))
        return false;
    SVxFontFaceInfo face;
    if (!readFace(face))
        return false;
    m_faces.push_back(face);
    return true;
}

bool CVxFontFileReader::readCollection()
{
    std::uint16_t majorVersion = 0;
    std::uint16_t minorVersion = 0;
    // The minor version is not used, but reading it moves on to the face count.
    if (!readU16(majorVersion) || !readU16(minorVersion))
        return false;
    if (majorVersion != 1 && majorVersion != 2) {
        CVxMessageLogger().error("Invalid TTC header version!");
        return false;
    }
    std::uint32_t faceCount = 0;
    if (!readU32(faceCount) || faceCount == 0)
        return false;
    // A count the file cannot hold the offsets of is refused before anything is allocated for it.
    if (std::int64_t(faceCount) * 4 > m_file.size() - m_file.pos())
        return false;
    // The check above keeps this allocation within the number of bytes left in the file.
    std::vector<std::uint32_t> offsets(faceCount);
    // The offsets are all read first, because reading a face moves the file position away from the
    // list.
    for (std::uint32_t& offset : offsets) {
        if (!readU32(offset))
            return false;
    }
    for (const std::uint32_t offset : offsets) {
        SVxFontFaceInfo face;
        if (!m_file.seek(offset) || !readFace(face))
            return false;
        m_faces.push_back(face);
    }
    return true;
}

bool CVxFontFileReader::readFace(SVxFontFaceInfo& face)
{
    char version[4];
    if (!readBytes(version, 4)) {
        CVxMessageLogger().error("Failed to read sfntVersion!");
        return false;
    }
    if (!hasTag(version, "\x00\x01\x00\x00") && !hasTag(version, "OTTO")) {
        CVxMessageLogger().warning("Invalid OpenType font offse table!");
        return false;
    }
    std::uint16_t tableCount = 0;
    // The six skipped bytes end the 12-byte header, leaving the position at the first table
    // record.
    if (!readU16(tableCount) || tableCount == 0 || !skip(6))
        return false;
    // A record takes 16 bytes and the count has 16 bits, so this is at most 65535 * 16 = 1048560
    // bytes.
    std::vector<char> records(std::size_t(tableCount) * 16);
    if (!readBytes(records.data(), std::int64_t(records.size())))
        return false;
    bool headRead = false;
    bool nameRead = false;
    bool os2Read = false;
    // The directory is in memory, so the table readers may seek freely while the loop runs; it
    // stops once all three tables are read.
    for (std::size_t i = 0; i < tableCount && !(headRead && nameRead && os2Read); ++i) {
        const unsigned char* record = reinterpret_cast<const unsigned char*>(&records[i * 16]);
        // The table offset is big-endian in bytes 8 to 11 and counts from the start of the file,
        // in a collection too.
        const std::uint32_t offset = std::uint32_t(record[8]) << 24 | std::uint32_t(record[9]) << 16
            | std::uint32_t(record[10]) << 8 | record[11];
        const char* tag = reinterpret_cast<const char*>(record);
        // The flag makes the first record of a tag count; a repeated one is ignored.
        if (!headRead && hasTag(tag, "head")) {
            if (!readHead(offset, face))
                return false;
            headRead = true;
        } else if (!nameRead && hasTag(tag, "name")) {
            if (!readNameTable(offset, face))
                return false;
            nameRead = true;
        } else if (!os2Read && hasTag(tag, "OS/2")) {
            if (!readOs2(offset, face))
                return false;
            os2Read = true;
        }
    }
    // A face lacking some of the tables still succeeds, with the matching fields as they were.
    return true;
}

bool CVxFontFileReader::readHead(std::uint32_t offset, SVxFontFaceInfo& face)
{
    // macStyle lies 44 bytes into the table; the sum is made in 64 bits so that an offset near the
    // 32-bit limit cannot wrap.
    const std::int64_t position = std::int64_t(offset) + 44;
    if (m_file.pos() != position && !m_file.seek(position)) {
        CVxMessageLogger().error() << "Failed to seek font file: " << m_filePath << " to position: " << position;
        return false;
    }
    return readU16(face.macStyle);
}

bool CVxFontFileReader::readOs2(std::uint32_t offset, SVxFontFaceInfo& face)
{
    std::uint16_t version = 0;
    if (!m_file.seek(offset) || !readU16(version))
        return false;
    // The fields read below have the same places in versions 0 to 5.
    if (version > 5) {
        CVxMessageLogger().error("Invalid OS/2 table version!");
        return false;
    }
    std::uint16_t averageCharWidth = 0;
    // Version, width and weight take bytes 0 to 5; skipping 26 leads to byte 32, where the ten
    // Panose bytes start.
    if (!readU16(averageCharWidth) || !readU16(face.weightClass) || !skip(26))
        return false;
    char panose[10];
    if (!readBytes(panose, 10))
        return false;
    // The third Panose digit is the weight.
    face.panoseWeight = std::uint8_t(panose[2]);
    return true;
}

bool CVxFontFileReader::readBytes(char* data, std::int64_t size)
{
    // A short read counts as a failure, so callers never use a partly filled buffer.
    return m_file.read(data, size) == size;
}

bool CVxFontFileReader::readU16(std::uint16_t& value)
{
    unsigned char bytes[2];
    if (!readBytes(reinterpret_cast<char*>(bytes), 2))
        return false;
    // Font files are big-endian: the bytes 0x01 0x90 give 400 on any machine.
    value = std::uint16_t(bytes[0] << 8 | bytes[1]);
    return true;
}

bool CVxFontFileReader::readU32(std::uint32_t& value)
{
    unsigned char bytes[4];
    if (!readBytes(reinterpret_cast<char*>(bytes), 4))
        return false;
    // Each byte is widened before its shift, as a byte of 0x80 or more shifted by 24 would not fit
    // a signed int.
    value = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
    return true;
}

bool CVxFontFileReader::skip(std::int64_t count)
{
    return m_file.seek(m_file.pos() + count);
}
