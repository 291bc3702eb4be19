#include "VxUnzipSingleEntry.h"

#include "CVxBuffer.h"
#include "CVxIODevice_p.h"
#include "CVxMessageLogger.h"
#include "CVxZipEntryLocator_p.h"
#include "VxRawInflate_p.h"
#include "VxZipDirectory_p.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace {

// Deflate codes at most 258 bytes in one bit-and-a-bit, so no stream inflates by more than this
// ratio; a declared size beyond it cannot be true, and is refused before any room is made for it.
constexpr std::int64_t kDeflateRatioLimit = 1032;

// The inflated content, or false when the stream is unusable.
bool inflateEntry(const CVxByteArray& compressed, const SVxZipFileHeader& header, CVxByteArray& out)
{
    const CVxMessageLogger log;
    const std::int64_t declared = header.h.uncompressedSize;
    if (declared > std::int64_t(compressed.size()) * kDeflateRatioLimit + kDeflateRatioLimit
        || declared > kVxByteArrayMaxSize) {
        log.warning("Zip: %s declares %lld bytes, more than its data can hold.", header.fileName.constData(),
            static_cast<long long>(declared));
        return false;
    }
    out = CVxByteArray(int(std::max<std::int64_t>(declared, 1)), Vx::NoInit);
    std::uint32_t produced = std::uint32_t(out.size());
    const int result = rawInflate(reinterpret_cast<std::uint8_t*>(out.data()), produced,
        reinterpret_cast<const std::uint8_t*>(compressed.constData()), std::uint32_t(compressed.size()));
    switch (result) {
    case Z_OK:
        out.resize(int(produced));
        return true;
    case Z_BUF_ERROR:
        // More data than declared: the declared size is the limit, not a first guess.
        VxZipReportEntryTooLong(header);
        return false;
    case Z_MEM_ERROR:
        log.warning("Zip: Z_MEM_ERROR: Not enough memory");
        return false;
    default:
        log.warning("Zip: Z_DATA_ERROR: Input data is corrupted");
        return false;
    }
}

} // namespace

CVxByteArray unzipSingleEntry(const CVxByteArray& zipData)
{
    CVxByteArray data = zipData;
    CVxBuffer device(&data);
    device.open(CVxIODevice::ReadOnly);
    const SVxZipDirectory directory = VxReadZipDirectory(device);
    const std::vector<SVxZipFileHeader>& headers = directory.headers;
    if (directory.state != SVxZipDirectory::Complete || headers.size() != 1)
        return CVxByteArray();
    const SVxZipFileHeader& header = headers.front();
    SVxZipEntryData located;
    if (!CVxZipEntryLocator(device).locate(header, located))
        return CVxByteArray();
    const CVxByteArray compressed = zipData.mid(int(located.dataOffset), int(located.compressedSize));
    CVxByteArray content;
    if (located.method == VxZip::Stored)
        content = compressed.left(int(std::min(located.uncompressedSize, located.compressedSize)));
    else if (!inflateEntry(compressed, header, content))
        return CVxByteArray();
    const auto crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
    if (!VxZipEntryContentMatches(header, crc, content.size()))
        return CVxByteArray();
    return content;
}
