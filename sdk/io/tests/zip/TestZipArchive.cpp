/*
 * Builds zip archives in memory for tests. An entry is described by a factory such as file or
 * symlink, adjusted through chained with calls that each return a changed copy, and then passed to
 * buildTestZip. That function grows two strings side by side, the archive with local headers and
 * data, and the directory with central headers. It joins them at the end, because the end records
 * need the final size and offset of the directory.
 */
#include "TestZipArchive.h"

#include "RawDeflate.h"
#include "SVxZipFileHeader_p.h"

#include <algorithm>

namespace {

template <typename Record> void appendRecord(std::string& out, const Record& record)
{
    unsigned char bytes[Record::Size];
    record.toBytes(bytes);
    out.append(reinterpret_cast<const char*>(bytes), Record::Size);
}

// Takes the lowest byte first, so 45 in 2 bytes becomes 2D 00. With bytes at most 8 the shift
// stays within the 64 bits of value.
void appendLittleEndian(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// The ZIP64 end of central directory record and its locator, one disk.
std::string zip64EndRecords(std::uint64_t entries, std::uint64_t directorySize, std::uint64_t directoryOffset)
{
    std::string records;
    // The record sits directly behind the directory, which is where buildTestZip puts it. A
    // directory of 50 bytes at 100 gives 150, and the locator below repeats that offset.
    const std::uint64_t recordOffset = directoryOffset + directorySize;
    appendLittleEndian(records, 0x06064B50, 4);
    appendLittleEndian(records, 44, 8); // the bytes after this field
    appendLittleEndian(records, 0x032D, 2); // made by: Unix, 4.5
    appendLittleEndian(records, 45, 2);
    appendLittleEndian(records, 0, 4 + 4);
    appendLittleEndian(records, entries, 8);
    appendLittleEndian(records, entries, 8);
    appendLittleEndian(records, directorySize, 8);
    appendLittleEndian(records, directoryOffset, 8);
    appendLittleEndian(records, 0x07064B50, 4);
    appendLittleEndian(records, 0, 4);
    appendLittleEndian(records, recordOffset, 8);
    appendLittleEndian(records, 1, 4);
    return records;
}

} // namespace

// The Unix mode fills the upper 16 bits of the attributes: 0100000 marks a regular file, so mode
// 0644 gives 0x81A40000.
STestZipEntry STestZipEntry::file(const std::string& name, const std::string& content, unsigned mode)
{
    STestZipEntry entry;
    entry.name = name;
    entry.content = content;
    entry.externalAttributes = (0100000u | mode) << 16;
    return entry;
}

// The name is written as passed in, so a caller that wants a trailing slash has to include it.
STestZipEntry STestZipEntry::folder(const std::string& name, unsigned mode)
{
    STestZipEntry entry;
    entry.name = name;
    entry.method = 0;
    entry.externalAttributes = (0040000u | mode) << 16;
    return entry;
}

// A link's target path is its content, stored without compression.
STestZipEntry STestZipEntry::symlink(const std::string& name, const std::string& target)
{
    STestZipEntry entry;
    entry.name = name;
    entry.content = target;
    entry.method = 0;
    entry.externalAttributes = (0120777u) << 16;
    return entry;
}

// The assignments passed in refer to the names entry and value of the generated body. They work on
// a copy, so an entry shared between test cases stays as it was.
#define TEST_ZIP_ENTRY_WITH(Name, Type, ...)                                                                           \
    STestZipEntry STestZipEntry::with##Name(Type value) const                                                          \
    {                                                                                                                  \
        STestZipEntry entry = *this;                                                                                   \
        __VA_ARGS__;                                                                                                   \
        return entry;                                                                                                  \
    }

// Crc, UncompressedSize and Data also raise their override flag. The flag, and not the value,
// makes buildTestZip use the override, so even 0 or an empty string can be forced.
TEST_ZIP_ENTRY_WITH(Method, std::uint16_t, entry.method = value)
TEST_ZIP_ENTRY_WITH(Flags, std::uint16_t, entry.flags = value)
TEST_ZIP_ENTRY_WITH(VersionNeeded, std::uint16_t, entry.versionNeeded = value)
TEST_ZIP_ENTRY_WITH(VersionMadeBy, std::uint16_t, entry.versionMadeBy = value)
TEST_ZIP_ENTRY_WITH(Crc, std::uint32_t, entry.overrideCrc = true; entry.crc = value)
TEST_ZIP_ENTRY_WITH(UncompressedSize, std::uint32_t, entry.overrideUncompressedSize = true;
                    entry.uncompressedSize = value)
TEST_ZIP_ENTRY_WITH(Data, const std::string&, entry.overrideData = true; entry.data = value)

std::string buildTestZip(const std::vector<STestZipEntry>& entries, const STestZipOptions& options)
{
    std::string archive;
    std::string directory;
    for (const STestZipEntry& entry : entries) {
        // Only method 8 is deflated. Any other number labels the raw content, so a test can
        // declare a method without having its encoder.
        const std::string data = entry.overrideData ? entry.data
            : entry.method == 8                     ? rawDeflate(entry.content)
                                                    : entry.content;
        SVxZipCentralFileHeader central;
        central.versionMadeBy = entry.versionMadeBy;
        central.versionNeeded = entry.versionNeeded;
        central.generalPurposeFlags = entry.flags;
        central.compressionMethod = entry.method;
        central.crc32 = entry.overrideCrc ? entry.crc : crcOf(entry.content);
        // The compressed size follows the bytes really written, overridden or not, so the next
        // local header stays where its offset says. CRC and uncompressed size come from the
        // content unless they have overrides of their own.
        central.compressedSize = std::uint32_t(data.size());
        central.uncompressedSize
            = entry.overrideUncompressedSize ? entry.uncompressedSize : std::uint32_t(entry.content.size());
        central.fileNameLength = std::uint16_t(entry.name.size());
        central.externalAttributes = entry.externalAttributes;
        // Must be read before the local header is appended, while the archive's size is still this
        // entry's offset.
        central.localHeaderOffset = std::uint32_t(archive.size());
        appendRecord(archive, SVxZipLocalFileHeader::fromCentral(central));
        archive += entry.name + data;
        appendRecord(directory, central);
        directory += entry.name;
    }
    SVxZipEndOfDirectory end;
    // With 65537 entries the count is 0xFFFF when the ZIP64 records are present. Without them the
    // cast below leaves 65537 - 65536 = 1.
    const std::size_t count = options.zip64EndRecords ? std::min<std::size_t>(entries.size(), 0xFFFF) : entries.size();
    end.entriesOnThisDisk = end.totalEntries = std::uint16_t(count);
    end.directorySize = std::uint32_t(directory.size());
    // Both this offset and the ZIP64 one need the archive's size before the directory is appended.
    end.directoryOffset = std::uint32_t(archive.size());
    end.commentLength = std::uint16_t(options.comment.size());
    const std::string zip64
        = options.zip64EndRecords ? zip64EndRecords(entries.size(), directory.size(), archive.size()) : "";
    archive += directory + zip64;
    appendRecord(archive, end);
    return archive + options.comment + options.trailing;
}
