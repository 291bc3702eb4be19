/*
 * Copies the zip payload of a container into the intermediate file in five steps: open the
 * container, check its header, seek to the payload and open the output, copy by version, finish.
 * The order matters, because each step goes on from the read position the one before it left, and
 * the copying needs the block buffer that openZip allocates. Each step returns a result code, and
 * the first one that is not 0 ends the extraction. The copy object's destructor then removes the
 * unfinished output.
 */
#include "CVxAssetPackageExtractor.h"

#include "CVxFile.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "VxAssetPackageResult.h"
#include "VxAssetPackageSubstitution.h"
#include "VxAssetPackageType.h"
#include "VxMakePath.h"
#include "VxPackageNames.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

// 128 KiB: both the size of the copy buffer and the most that one read asks for.
constexpr std::int64_t kBlockSize = 0x20000;
constexpr std::int64_t kHeaderLength = 16;
// An entry is three 32-bit little-endian fields: start, length and flag.
constexpr std::uint32_t kSegmentEntryLength = 12;
const char kMagic[4] = { 'V', 'X', 'A', 'P' };

// The bytes 01 02 00 00 give 1 + 2 * 256 = 513 whatever the byte order of the host. Each byte is
// widened to unsigned before the shift, since a byte of 0x80 or more shifted by 24 would overflow
// a signed int.
std::uint32_t littleEndian32(const std::uint8_t* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

struct SContainerHeader {
    std::uint32_t version = 0;
    std::uint32_t payloadOffset = 0;
    std::uint32_t assetType = 0;
};

// One copy of a container's zip into the intermediate file. The intermediate file is removed
// unless the whole zip arrived, so a failure never leaves a truncated zip for the next step.
class CPayloadCopy {
public:
    CPayloadCopy(const CVxString& packagePath, const CVxString& zipPath)
        : m_package(packagePath)
        , m_zip(zipPath)
    {
    }
    ~CPayloadCopy()
    {
        // When a step before the opening of the output failed, a file already at that path is not
        // ours and stays.
        if (m_done || !m_zip.isOpen())
            return;
        // Closed first: a close that fails to flush would keep remove() from removing.
        m_zip.close();
        CVxFile::remove(m_zip.fileName());
    }

    int openPackage();
    int readHeader(int assetType, SContainerHeader& header);
    int openZip(std::uint32_t payloadOffset);
    int copyVersion1();
    int copyVersion2();
    int finish();

private:
    bool readExactly(void* data, std::int64_t size);
    // Copies up to length bytes, or to the end of the container when it comes first; restores
    // the substituted bytes of a flagged segment on the way.
    int copySegment(std::int64_t length, bool substituted);
    int readFailed();
    int writeFailed();
    int invalidHeader();

    CVxFile m_package;
    CVxFile m_zip;
    // Allocated by openZip and reused for each block of the copy.
    std::unique_ptr<std::uint8_t[]> m_block;
    // Set by finish() alone; until then the destructor treats an open output as incomplete.
    bool m_done = false;
};

int CPayloadCopy::openPackage()
{
    if (m_package.open(CVxIODevice::ReadOnly))
        return VxAssetPackageOk;
    CVxMessageLogger().error() << "Failed to open " << m_package.fileName() << " due to " << m_package.errorString();
    return VxAssetPackageFileError;
}

int CPayloadCopy::readHeader(int assetType, SContainerHeader& header)
{
    std::uint8_t bytes[kHeaderLength];
    // Signature and version are read and checked first, so a file of another kind is told apart
    // from a container whose header is cut short.
    if (!readExactly(bytes, 4))
        return VxAssetPackageBadData;
    if (!std::equal(bytes, bytes + 4, kMagic)) {
        CVxMessageLogger().error() << "Invalid signature in " << m_package.fileName();
        return VxAssetPackageBadData;
    }
    if (!readExactly(bytes + 4, 4))
        return VxAssetPackageBadData;
    header.version = littleEndian32(bytes + 4);
    if (header.version != 1 && header.version != 2) {
        CVxMessageLogger().error() << "Unsupported file version(" << header.version << ") in " << m_package.fileName();
        return VxAssetPackageBadData;
    }
    // The whole header is read again from the start, which leaves the read position at 16.
    if (!m_package.seek(0))
        return readFailed();
    if (!readExactly(bytes, kHeaderLength))
        return invalidHeader();
    header.payloadOffset = littleEndian32(bytes + 8);
    header.assetType = littleEndian32(bytes + 12);
    // The cast makes a negative type very large: -1 becomes 4294967295, lies above the last type
    // and so counts as 0.
    const std::uint32_t wanted = std::uint32_t(assetType) > VxAssetTypeLast ? 0 : std::uint32_t(assetType);
    if (header.assetType != wanted) {
        CVxMessageLogger().error() << "Invalid assetTypeOfFileFormat in " << m_package.fileName();
        return VxAssetPackageWrongType;
    }
    return VxAssetPackageOk;
}

int CPayloadCopy::openZip(std::uint32_t payloadOffset)
{
    // The output is opened last, with truncation, so a failed seek or allocation leaves an
    // existing file at its path untouched.
    if (!m_package.seek(payloadOffset)) {
        CVxMessageLogger().info() << "Invalid InvalidPackageError in " << m_package.fileName();
        return VxAssetPackageFileError;
    }
    m_block.reset(new (std::nothrow) std::uint8_t[kBlockSize]);
    if (!m_block)
        return VxAssetPackageNoResources;
    if (m_zip.open(CVxIODevice::WriteOnly | CVxIODevice::Truncate))
        return VxAssetPackageOk;
    CVxMessageLogger().error() << "Failed to open " << m_zip.fileName() << " due to " << m_zip.errorString();
    return VxAssetPackageFileError;
}

int CPayloadCopy::copyVersion1()
{
    // No length is stored for version 1; the limit is never reached, and the copy ends when a read
    // returns 0 at the end of the container.
    return copySegment(INT64_MAX, false);
}

int CPayloadCopy::copyVersion2()
{
    std::uint8_t field[4];
    if (!readExactly(field, 4))
        return invalidHeader();
    // The length counts its own four bytes: 28 means 24 bytes of entries, which is two segments.
    // The subtraction is done in 64 bits, so a length below 4 turns negative and is refused
    // instead of wrapping round.
    const std::uint32_t tableLength = littleEndian32(field);
    // The table is held whole, so its length must be one the container can hold.
    const std::int64_t entriesLength = std::int64_t(tableLength) - 4;
    if (entriesLength < 0 || entriesLength > m_package.size() - m_package.pos())
        return invalidHeader();
    std::vector<std::uint8_t> table(static_cast<std::size_t>(entriesLength));
    if (!readExactly(table.data(), entriesLength))
        return invalidHeader();
    // The segments' start fields are not needed: they follow one another in table order.
    for (std::size_t at = 0; at + kSegmentEntryLength <= table.size(); at += kSegmentEntryLength) {
        // The data is read from where the table ended, so the entries must be taken in order. With
        // the payload at 16 and a table length of 28, the first segment starts at 44. Bytes at the
        // end of the table too few for an entry are ignored.
        const std::uint32_t length = littleEndian32(&table[at + 4]);
        const std::uint32_t flag = littleEndian32(&table[at + 8]);
        if (const int result = copySegment(length, flag != 0))
            return result;
    }
    return VxAssetPackageOk;
}

int CPayloadCopy::copySegment(std::int64_t length, bool substituted)
{
    for (std::int64_t left = length; left > 0;) {
        // With full reads, a segment of 300000 bytes takes three rounds: 131072, 131072 and 37856
        // bytes. A shorter read is fine, since only what arrived is subtracted.
        const std::int64_t n = m_package.read(reinterpret_cast<char*>(m_block.get()), std::min(left, kBlockSize));
        if (n < 0)
            return readFailed();
        if (n == 0)
            return VxAssetPackageOk;
        // Restored in place before writing. The call gets the bytes and their count but no offset
        // in the segment, as a block may end anywhere.
        if (substituted)
            VxRestoreAssetPackageBytes(m_block.get(), std::size_t(n));
        // A short write counts as a failure too.
        if (m_zip.write(reinterpret_cast<const char*>(m_block.get()), n) != n)
            return writeFailed();
        left -= n;
    }
    return VxAssetPackageOk;
}

int CPayloadCopy::finish()
{
    // Buffered data may fail to reach the disk only here. The file is still open and m_done unset
    // at that point, so the destructor removes it.
    if (!m_zip.flush())
        return writeFailed();
    m_zip.close();
    m_done = true;
    return VxAssetPackageOk;
}

// A short read gives false just as an error does; the caller chooses the code and the message.
bool CPayloadCopy::readExactly(void* data, std::int64_t size)
{
    return m_package.read(static_cast<char*>(data), size) == size;
}

int CPayloadCopy::readFailed()
{
    CVxMessageLogger().error() << "Failed to read " << m_package.fileName() << " due to " << m_package.errorString();
    return VxAssetPackageFileError;
}

int CPayloadCopy::writeFailed()
{
    CVxMessageLogger().error() << "Failed to write " << m_zip.fileName() << " due to " << m_zip.errorString();
    return VxAssetPackageFileError;
}

int CPayloadCopy::invalidHeader()
{
    CVxMessageLogger().info() << "Invalid header in " << m_package.fileName();
    return VxAssetPackageBadData;
}

} // namespace

int CVxAssetPackageExtractor::extractAssetPackage(
    const CVxString& packageId, int assetType, const CVxString& packageFilePath, CVxString& zipPath) const
{
    zipPath
        = tempAssetPackageDir(assetType) + CVxLatin1String("/packages/") + packageId + CVxLatin1String(".assetpackage");
    // The id is part of the output path, so it is checked before any folder is made.
    if (!VxIsSingleName(packageId)) {
        CVxMessageLogger().error() << "Invalid asset package id " << packageId;
        return VxAssetPackageBadData;
    }
    if (!VxMakePath(zipPath))
        return VxAssetPackageFileError;

    // Neither file is open yet. Each return below runs the destructor, which does the clean-up.
    CPayloadCopy copy(packageFilePath, zipPath);
    SContainerHeader header;
    if (const int result = copy.openPackage())
        return result;
    if (const int result = copy.readHeader(assetType, header))
        return result;
    if (const int result = copy.openZip(header.payloadOffset))
        return result;
    // readHeader let only versions 1 and 2 through, so anything but 1 is 2 here.
    if (const int result = header.version == 1 ? copy.copyVersion1() : copy.copyVersion2())
        return result;
    return copy.finish();
}
