#include "CVxZipWriter.h"

#include "CVxDeflateFileReader_p.h"
#include "CVxMessageLogger.h"
#include "CVxZipWriter_p.h"
#include "VxZlibParameters_p.h"

#include <zlib.h>

#include <limits>

namespace {

constexpr int kLongestName = 0xFFFF;
constexpr std::int64_t kLargestSize = std::numeric_limits<std::uint32_t>::max();
// The Unix host in the high byte, version 0.
constexpr std::uint16_t kVersionMadeBy = 0x0300;
// Every permission but OtherWrite, the permissions of CVxFileMetaData.
constexpr std::uint32_t kEntryPermissions = 0x7775;

constexpr std::uint32_t unixModeOf(std::uint32_t permissions)
{
    // The owner's and the process user's bits both give the Unix owner's.
    constexpr struct {
        std::uint32_t permissions, mode;
    } bits[] = { { 0x4400, 0400 }, { 0x2200, 0200 }, { 0x1100, 0100 }, { 0x0040, 0040 }, { 0x0020, 0020 },
        { 0x0010, 0010 }, { 0x0004, 0004 }, { 0x0002, 0002 }, { 0x0001, 0001 } };
    std::uint32_t mode = 0;
    for (const auto& bit : bits)
        mode |= (permissions & bit.permissions) ? bit.mode : 0;
    return mode;
}
static_assert(unixModeOf(kEntryPermissions) == 0775, "entries carry the mode 0775");

constexpr std::uint32_t typeBitsOf(CVxZipWriter::EntryType type)
{
    switch (type) {
    case CVxZipWriter::Directory:
        return 0x4000;
    case CVxZipWriter::Symlink:
        return 0xA000;
    case CVxZipWriter::File:
        break;
    }
    return 0x8000;
}

// Raw deflate of a whole buffer, with the room that zlib says it can need at most.
int deflateAll(const CVxByteArray& contents, std::vector<unsigned char>& compressed)
{
    z_stream stream {};
    int result = deflateInit2(&stream, VxZlib::kDeflateLevel, Z_DEFLATED, VxZlib::kRawWindowBits,
        VxZlib::kDeflateMemoryLevel, VxZlib::kDeflateStrategy);
    if (result != Z_OK)
        return result;
    compressed.resize(deflateBound(&stream, uLong(contents.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(contents.constData()));
    stream.avail_in = uInt(contents.size());
    stream.next_out = compressed.data();
    stream.avail_out = uInt(compressed.size());
    result = deflate(&stream, Z_FINISH);
    compressed.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END ? Z_OK : result;
}

std::uint32_t crcOf(const CVxByteArray& contents)
{
    return std::uint32_t(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(contents.constData()), uInt(contents.size())));
}

} // namespace

SVxZipFileHeader CVxZipWriterPrivate::newRecord(CVxZipWriter::EntryType type, const CVxString& name) const
{
    SVxZipFileHeader record;
    record.fileName = name.toUtf8();
    if (record.fileName.size() > kLongestName) {
        CVxMessageLogger().warning("QZip: Filename is too long, chopping it to 65535 bytes");
        record.fileName.truncate(kLongestName);
    }
    SVxZipCentralFileHeader& h = record.h;
    h.versionMadeBy = kVersionMadeBy;
    h.versionNeeded = VxZip::kVersionNeeded;
    h.generalPurposeFlags = VxZip::Utf8Name;
    h.compressionMethod = VxZip::Deflated;
    h.fileNameLength = std::uint16_t(record.fileName.size());
    h.externalAttributes = (typeBitsOf(type) | unixModeOf(kEntryPermissions)) << 16;
    h.localHeaderOffset = std::uint32_t(output->end());
    return record;
}

void CVxZipWriterPrivate::appendLocalHeader(const SVxZipFileHeader& record)
{
    unsigned char header[SVxZipLocalFileHeader::Size];
    SVxZipLocalFileHeader::fromCentral(record.h).toBytes(header);
    output->append(header, sizeof header);
    output->append(record.fileName.constData(), std::size_t(record.fileName.size()));
}

void CVxZipWriterPrivate::finishEntry(const SVxZipFileHeader& record)
{
    if (output->failed()) {
        CVxMessageLogger().warning() << "CVxZipWriter: Failed to write to " << archivePath;
        fail(CVxZipWriter::FileWriteError);
        return;
    }
    records.push_back(record);
}

void CVxZipWriter::addEntry(EntryType type, const CVxString& name, const CVxByteArray& contents)
{
    if (!d->beginEntry("CVxZipWriter::addEntry"))
        return;
    std::vector<unsigned char> compressed;
    const int result = deflateAll(contents, compressed);
    if (result != Z_OK) {
        if (result == Z_MEM_ERROR)
            CVxMessageLogger().warning("QZip: Z_MEM_ERROR: Not enough memory to compress file, skipping");
        else
            CVxMessageLogger().warning("CVxZipWriter::addEntry: Failed to compress. error code: %d", result);
        d->fail(FileError);
        return;
    }
    SVxZipFileHeader record = d->newRecord(type, name);
    record.h.crc32 = crcOf(contents);
    record.h.compressedSize = std::uint32_t(compressed.size());
    record.h.uncompressedSize = std::uint32_t(contents.size());
    d->appendLocalHeader(record);
    d->output->append(compressed.data(), compressed.size());
    d->finishEntry(record);
}

void CVxZipWriter::addFile(EntryType type, const CVxString& name, const CVxString& sourcePath)
{
    if (!d->beginEntry("CVxZipWriter::addFile"))
        return;
    SVxZipFileHeader record = d->newRecord(type, name);
    d->appendLocalHeader(record);

    // The size is what is read, not what the file system said before: a file may change meanwhile.
    CVxDeflateFileReader reader(sourcePath, CVxZipWriterPrivate::kFileChunk);
    std::vector<char>& buffer = d->deflateOutput;
    std::uint32_t crc = std::uint32_t(crc32(0, nullptr, 0));
    std::int64_t compressedSize = 0;
    // The size bound also ends a source that never ends, such as a device.
    while (!reader.isFinished() && !d->output->failed() && reader.bytesRead() <= kLargestSize) {
        const std::int64_t n = reader.read(buffer.data(), std::int64_t(buffer.size()), crc);
        d->output->append(buffer.data(), std::size_t(n));
        compressedSize += n;
    }
    if (reader.hasFailed()) {
        CVxMessageLogger().warning() << "CVxZipWriter::addFile: Failed to read " << sourcePath;
        d->fail(FileError);
        return;
    }
    if (reader.bytesRead() > kLargestSize || compressedSize > kLargestSize) {
        d->failTooLarge();
        return;
    }
    record.h.crc32 = crc;
    record.h.compressedSize = std::uint32_t(compressedSize);
    record.h.uncompressedSize = std::uint32_t(reader.bytesRead());
    unsigned char header[SVxZipLocalFileHeader::Size];
    SVxZipLocalFileHeader::fromCentral(record.h).toBytes(header);
    d->output->patch(record.h.localHeaderOffset, header, sizeof header);
    d->finishEntry(record);
}
