#include "VxTestHugeMedia.h"

#include "VxTestMedia.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

bool failed(const char* what)
{
    std::fprintf(stderr, "test media: %s\n", what);
    return false;
}

void putBig32(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

void putBig16(unsigned char* at, int value)
{
    at[0] = static_cast<unsigned char>(value >> 8);
    at[1] = static_cast<unsigned char>(value);
}

void putLittle16(Bytes& bytes, int value)
{
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

void putChunk(Bytes& png, const char* type, const Bytes& data)
{
    putBig32(png, std::uint32_t(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const uLong crc = crc32(0, png.data() + start, uInt(png.size() - start));
    putBig32(png, std::uint32_t(crc));
}

bool writeAll(const std::string& path, const Bytes& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file.good() || failed("cannot write the file");
}

Bytes readAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int channelsOf(int colourType)
{
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// The PNG of the header and rows that row(i, bytes) fills (after the filter byte, which stays 0).
template <typename Row>
bool writePng(const std::string& path, int width, int height, int bitDepth, int colourType, int rows, Row row)
{
    Bytes header;
    putBig32(header, std::uint32_t(width));
    putBig32(header, std::uint32_t(height));
    header.insert(
        header.end(), { static_cast<unsigned char>(bitDepth), static_cast<unsigned char>(colourType), 0, 0, 0 });
    const std::size_t rowBytes = (std::size_t(width) * std::size_t(channelsOf(colourType) * bitDepth) + 7) / 8 + 1;
    z_stream deflater {};
    if (deflateInit(&deflater, 6) != Z_OK)
        return failed("deflateInit");
    Bytes packed;
    Bytes line(rowBytes, 0);
    Bytes out(1 << 16);
    for (int at = 0; at <= rows; ++at) {
        const bool last = at == rows;
        if (!last)
            row(at, line.data() + 1);
        deflater.next_in = last ? nullptr : line.data();
        deflater.avail_in = last ? 0 : uInt(line.size());
        do {
            deflater.next_out = out.data();
            deflater.avail_out = uInt(out.size());
            deflate(&deflater, last ? Z_FINISH : Z_NO_FLUSH);
            packed.insert(packed.end(), out.data(), out.data() + (out.size() - deflater.avail_out));
        } while (deflater.avail_out == 0);
    }
    deflateEnd(&deflater);
    Bytes png { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    putChunk(png, "IHDR", header);
    if (colourType == 3)
        putChunk(png, "PLTE", { 0, 0, 0, 255, 255, 255 });
    putChunk(png, "IDAT", packed);
    putChunk(png, "IEND", {});
    return writeAll(path, png);
}

// The first box of the type after from, in a file of boxes: the offset of its size field.
std::size_t findBox(const Bytes& bytes, const char* type, std::size_t from)
{
    for (std::size_t at = from + 4; at + 4 <= bytes.size(); ++at)
        if (std::equal(type, type + 4, bytes.begin() + std::ptrdiff_t(at)))
            return at - 4;
    return bytes.size();
}

} // namespace

bool VxWriteDeclaredPng(const std::string& path, int width, int height, int bitDepth, int colourType, bool allRows)
{
    return writePng(path, width, height, bitDepth, colourType, allRows ? height : 4, [](int, unsigned char*) {});
}

bool VxWriteBandedPng(const std::string& path, int width, int height)
{
    static const unsigned char colours[][3] = { { 220, 40, 40 }, { 40, 200, 60 }, { 40, 60, 220 }, { 240, 240, 240 } };
    const int band = std::max(1, height / 8);
    return writePng(path, width, height, 8, 2, height, [&](int row, unsigned char* pixels) {
        const unsigned char* colour = colours[(row / band) % 4];
        for (int x = 0; x < width; ++x)
            std::copy(colour, colour + 3, pixels + 3 * x);
    });
}

bool VxWriteDeclaredJpeg(const std::string& path, int width, int height)
{
    if (!VxWriteTestStill(path, 16, 16))
        return false;
    Bytes jpeg = readAll(path);
    for (std::size_t at = 2; at + 9 <= jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
            putBig16(&jpeg[at + 5], height);
            putBig16(&jpeg[at + 7], width);
            return writeAll(path, jpeg);
        }
    }
    return failed("no frame header in the JPEG");
}

bool VxWriteDeclaredGif(const std::string& path, int width, int height)
{
    Bytes gif { 'G', 'I', 'F', '8', '9', 'a' };
    putLittle16(gif, width);
    putLittle16(gif, height);
    gif.insert(
        gif.end(), { 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x00, 0x3B });
    return writeAll(path, gif);
}

bool VxWriteDeclaredVideo(const std::string& path, int width, int height)
{
    STestVideoSpec video;
    video.frameCount = 10;
    if (!VxWriteTestVideo(path, video))
        return false;
    Bytes mp4 = readAll(path);
    // The visual sample entry: its box header, 6 reserved bytes, the reference index, 16 bytes of
    // version, revision, vendor and qualities, then width and height.
    const std::size_t entry = findBox(mp4, "avc1", findBox(mp4, "stsd", 0));
    // The track header (version 0): its box header, version and flags, four times, the track, a
    // reserved word, the duration, 8 reserved bytes, layer, group, volume, 2 reserved bytes and the
    // matrix, then width and height in 16.16.
    const std::size_t track = findBox(mp4, "tkhd", 0);
    if (entry + 36 > mp4.size() || track + 92 > mp4.size())
        return failed("no sample entry or track header in the MP4");
    putBig16(&mp4[entry + 32], width);
    putBig16(&mp4[entry + 34], height);
    putBig16(&mp4[track + 84], width);
    putBig16(&mp4[track + 88], height);
    return writeAll(path, mp4);
}
