/*
 * Deflates and inflates whole strings in memory with zlib, as raw streams, and computes the CRC-32
 * of the uncompressed bytes on the way. Both directions move uncompressed data in steps of up to
 * 64 KiB: one checksums a piece just before deflate reads it, the other just after inflate has
 * written it. The stream made by the first function is in the form the second expects.
 */
#include "VxZlibLimit.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

// A negative value tells zlib to use a raw stream, without zlib header or trailer, and a 32 KiB
// window. Both directions must agree on it.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kChunk = 64 * 1024;

Bytef* bytesOf(const std::string& data)
{
    return reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
}

} // namespace

std::string deflatedWithCrc(const std::string& data, std::uint32_t* crc)
{
    z_stream stream {};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so the loop never has to supply more output space.
    std::string out(deflateBound(&stream, uLong(data.size())), '\0');
    stream.next_out = bytesOf(out);
    stream.avail_out = uInt(out.size());
    uLong sum = crc32(0, nullptr, 0);
    int flush = Z_NO_FLUSH;
    for (std::size_t at = 0; flush != Z_FINISH; at += kChunk) {
        const std::size_t size = std::min(kChunk, data.size() - at);
        // The last piece carries Z_FINISH: 150,000 bytes go in as 65,536, 65,536 and 18,928. Empty
        // data still makes one pass, with size 0, and gives a valid empty stream.
        flush = at + size == data.size() ? Z_FINISH : Z_NO_FLUSH;
        sum = crc32_z(sum, bytesOf(data) + at, size);
        stream.next_in = bytesOf(data) + at;
        stream.avail_in = uInt(size);
        deflate(&stream, flush);
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    *crc = std::uint32_t(sum);
    return out;
}

std::int64_t inflatedWithCrc(const std::string& stream, std::uint32_t* crc)
{
    std::vector<Bytef> chunk(kChunk);
    z_stream z {};
    inflateInit2(&z, kRawWindowBits);
    z.next_in = bytesOf(stream);
    z.avail_in = uInt(stream.size());
    uLong sum = crc32(0, nullptr, 0);
    int result = Z_OK;
    // Ends on Z_STREAM_END or on an error. A truncated stream stops with Z_BUF_ERROR once inflate
    // can make no progress, and so returns -1.
    while (result == Z_OK) {
        z.next_out = chunk.data();
        z.avail_out = uInt(chunk.size());
        result = inflate(&z, Z_NO_FLUSH);
        sum = crc32_z(sum, chunk.data(), chunk.size() - z.avail_out);
    }
    const std::int64_t produced = std::int64_t(z.total_out);
    inflateEnd(&z);
    *crc = std::uint32_t(sum);
    return result == Z_STREAM_END ? produced : -1;
}
