/*
 * Samples one colour curve per channel at evenly spaced levels, rounds the results to bytes and
 * lays them out as a binary cube, a text cube, a tiled image and a picture in memory. Each public
 * function builds its result inside a function-local static, so the first call pays for the
 * sampling and later calls return the same object. The three that write files share one folder,
 * and the paths they return are good only while it exists.
 */
#include "BenchColorLooks.h"

#include "CBenchFolder.h"

#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// The loops divide by 32.0f, this count less one, so that the last level is exactly 1; change both
// together. The same holds for 64, 63.0f and the 512 pixel sides.
constexpr int kCubeLevels = 33;
constexpr int kImageLevels = 64;

// A warm, slightly crushed look.
void look(float r, float g, float b, float out[3])
{
    out[0] = std::pow(r, 0.85f);
    // Runs from 0.03 at g = 0 to 0.03 + 0.475 + 0.45 = 0.955 at g = 1.
    out[1] = 0.03f + 0.95f * g * g * (3 - 2 * g) * 0.5f + 0.45f * g;
    out[2] = 0.9f * std::pow(b, 1.15f);
}

std::uint8_t byteOf(float value)
{
    // Clamped before the cast, so a value out of range cannot wrap; 0.03 gives 7.65 and rounds to
    // 8.
    return std::uint8_t(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
}

const CBenchFolder& folder()
{
    static const CBenchFolder made("tarnelo-colour-looks");
    return made;
}

// Stores the low bytes of value, lowest first, whatever the host's byte order: 33 in four bytes is
// 21 00 00 00 in hex. The string must already reach at + size.
void put(std::string& bytes, std::size_t at, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] = char(value >> (8 * i));
}

} // namespace

const std::string& benchLookZvlut()
{
    static const std::string path = [] {
        std::string bytes(48, '\0');
        std::memcpy(&bytes[0], ".ZV-LUT ", 8);
        put(bytes, 8, 1, 4);
        put(bytes, 12, kCubeLevels, 4);
        put(bytes, 20, 1, 4);
        // Where the two tables start: the levels right after the 48 header bytes, the colours
        // after 33 floats, at 48 + 132 = 180.
        put(bytes, 32, 48, 8);
        put(bytes, 40, 48 + 4 * kCubeLevels, 8);
        for (int i = 0; i < kCubeLevels; ++i) {
            const float level = float(i) / (kCubeLevels - 1);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &level, 4);
            bytes.resize(bytes.size() + 4);
            put(bytes, bytes.size() - 4, bits, 4);
        }
        // Blue varies fastest.
        for (int r = 0; r < kCubeLevels; ++r) {
            for (int g = 0; g < kCubeLevels; ++g) {
                for (int b = 0; b < kCubeLevels; ++b) {
                    float out[3];
                    look(r / 32.0f, g / 32.0f, b / 32.0f, out);
                    for (float channel : out)
                        bytes.push_back(char(byteOf(channel)));
                }
            }
        }
        const std::string file = folder().path() + "/look.zvlut";
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }();
    return path;
}

const std::string& benchLookCube()
{
    static const std::string path = [] {
        std::ostringstream text;
        text << "LUT_3D_SIZE " << kCubeLevels << "\n";
        // Red varies fastest; the bytes of the ".zvlut" look, so both sides map alike.
        for (int b = 0; b < kCubeLevels; ++b) {
            for (int g = 0; g < kCubeLevels; ++g) {
                for (int r = 0; r < kCubeLevels; ++r) {
                    float out[3];
                    look(r / 32.0f, g / 32.0f, b / 32.0f, out);
                    // Dividing by 255.0f also makes the byte a float; streamed as it is, it would
                    // print as a character.
                    text << byteOf(out[0]) / 255.0f << " " << byteOf(out[1]) / 255.0f << " " << byteOf(out[2]) / 255.0f
                         << "\n";
                }
            }
        }
        const std::string file = folder().path() + "/look.cube";
        std::ofstream(file) << text.str();
        return file;
    }();
    return path;
}

const std::string& benchLookImage()
{
    static const std::string path = [] {
        QImage image(512, 512, QImage::Format_RGBA8888);
        for (int blue = 0; blue < kImageLevels; ++blue) {
            // Blue picks the tile, row by row: blue 10 starts at left 128, top 64.
            const int left = (blue % 8) * kImageLevels;
            const int top = (blue / 8) * kImageLevels;
            for (int green = 0; green < kImageLevels; ++green) {
                for (int red = 0; red < kImageLevels; ++red) {
                    float out[3];
                    look(red / 63.0f, green / 63.0f, blue / 63.0f, out);
                    image.setPixel(left + red, top + green, qRgba(byteOf(out[0]), byteOf(out[1]), byteOf(out[2]), 255));
                }
            }
        }
        const std::string file = folder().path() + "/look.png";
        image.save(QString::fromStdString(file), "PNG");
        return file;
    }();
    return path;
}

const SBenchRgbaPicture& benchLookHald()
{
    // Pixel i of the rows holds levels (i mod 64, i / 64 mod 64, i / 4096).
    static const SBenchRgbaPicture picture = SBenchRgbaPicture::generate(512, 512, [](int x, int y, std::uint8_t rgba[4]) {
        // Counts on across row ends: x = 70, y = 1 is i = 582, so red 6, green 9, blue 0.
        const int i = y * 512 + x;
        float out[3];
        look((i % 64) / 63.0f, (i / 64 % 64) / 63.0f, (i / 4096) / 63.0f, out);
        for (int c = 0; c < 3; ++c)
            rgba[c] = byteOf(out[c]);
        rgba[3] = 255;
    });
    return picture;
}
