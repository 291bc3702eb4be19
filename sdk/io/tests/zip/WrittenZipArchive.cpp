/*
 * Takes an archive apart so that tests can look at each entry's headers and content.
 * readWrittenZip lets VxReadZipDirectory list the entries, then follows each one's offset to its
 * local header and inflates the data behind it. Problems are recorded as test failures, and the
 * function carries on with what it could read.
 */
#include "WrittenZipArchive.h"

#include "CVxBuffer.h"
#include "VxRawInflate_p.h"
#include "VxZipDirectory_p.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

const unsigned char* bytesAt(const std::string& bytes, std::size_t offset)
{
    return reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
}

std::string inflatedOf(const std::string& data, std::uint32_t size)
{
    // The spare byte lets a stream one byte longer than declared come out at its real length, and
    // it keeps &content[0] usable for size 0.
    std::string content(std::size_t(size) + 1, '\0');
    std::uint32_t produced = std::uint32_t(content.size());
    EXPECT_EQ(rawInflate(
                  reinterpret_cast<std::uint8_t*>(&content[0]), produced, bytesAt(data, 0), std::uint32_t(data.size())),
        Z_OK);
    content.resize(produced);
    return content;
}

} // namespace

std::vector<std::string> SWrittenZipArchive::names() const
{
    std::vector<std::string> names;
    for (const SWrittenZipEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

// The first match wins. The pointer leads into entries, so it lasts only while the archive lives
// and that vector is unchanged.
const SWrittenZipEntry* SWrittenZipArchive::find(const std::string& name) const
{
    for (const SWrittenZipEntry& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

SWrittenZipArchive readWrittenZip(const std::string& bytes)
{
    SWrittenZipArchive archive;
    CVxByteArray array(bytes.data(), int(bytes.size()));
    CVxBuffer buffer(&array);
    buffer.open(CVxIODevice::ReadOnly);
    const SVxZipDirectory directory = VxReadZipDirectory(buffer);
    // An archive without entries holds no local header.
    EXPECT_TRUE(directory.state == SVxZipDirectory::Complete || directory.state == SVxZipDirectory::NotAnArchive);
    const std::vector<SVxZipFileHeader>& headers = directory.headers;
    if (bytes.size() < std::size_t(SVxZipEndOfDirectory::Size)) {
        ADD_FAILURE() << "no end record";
        return archive;
    }
    // Reads the last 22 bytes, which is right only for an archive without a comment.
    archive.end = SVxZipEndOfDirectory::fromBytes(bytesAt(bytes, bytes.size() - SVxZipEndOfDirectory::Size));
    for (const SVxZipFileHeader& record : headers) {
        SWrittenZipEntry entry;
        entry.record = record;
        entry.name = std::string(record.fileName.constData(), std::size_t(record.fileName.size()));
        const std::size_t at = record.h.localHeaderOffset;
        if (at + SVxZipLocalFileHeader::Size > bytes.size()) {
            ADD_FAILURE() << "local header outside the archive: " << entry.name;
            // A skipped entry leaves entries shorter than the directory.
            continue;
        }
        entry.local = SVxZipLocalFileHeader::fromBytes(bytesAt(bytes, at));
        // The lengths come from the local header, since its extra field may differ in size from
        // the central one.
        const std::size_t dataAt
            = at + SVxZipLocalFileHeader::Size + entry.local.fileNameLength + entry.local.extraFieldLength;
        entry.data = bytes.substr(dataAt, record.h.compressedSize);
        entry.content = inflatedOf(entry.data, record.h.uncompressedSize);
        archive.entries.push_back(entry);
    }
    return archive;
}
