// Writes the cartoon look's colour table, a 17-point ".zvlut" cube: colours pushed towards fuller,
// slightly warm poster colours before the cartoon quantises their luma.
//   cartoon_lut <output .zvlut>
// Saturation rises by half around the BT.709 luma, shadows lift a little and a gentle S-curve
// firms the mid-tones; the result is clamped to the 8-bit range.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr std::uint32_t kLevels = 17;
constexpr std::uint64_t kLevelOffset = 48;

void put32(std::string& file, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + std::size_t(i)] = char(value >> (8 * i));
}

void put64(std::string& file, std::size_t at, std::uint64_t value)
{
    put32(file, at, std::uint32_t(value));
    put32(file, at + 4, std::uint32_t(value >> 32));
}

double firm(double v)
{
    // A smoothstep mixed half-way with the identity: steeper mid-tones, ends kept.
    const double s = v * v * (3.0 - 2.0 * v);
    return 0.5 * (v + s);
}

std::uint8_t byteOf(double v)
{
    return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: cartoon_lut <output .zvlut>\n");
        return 2;
    }
    std::string file(kLevelOffset, '\0');
    std::memcpy(&file[0], ".ZV-LUT ", 8);
    put32(file, 8, 1); // version
    put32(file, 12, kLevels);
    put32(file, 16, 0); // 8-bit samples
    put32(file, 20, 1); // a 3D table
    put64(file, 32, kLevelOffset);
    put64(file, 40, kLevelOffset + 4 * kLevels);
    for (std::uint32_t i = 0; i < kLevels; ++i) {
        const float level = float(i) / float(kLevels - 1);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &level, 4);
        file.resize(file.size() + 4);
        put32(file, file.size() - 4, bits);
    }
    // Red slowest, blue fastest.
    for (std::uint32_t r = 0; r < kLevels; ++r) {
        for (std::uint32_t g = 0; g < kLevels; ++g) {
            for (std::uint32_t b = 0; b < kLevels; ++b) {
                double rgb[3] = { double(r) / (kLevels - 1), double(g) / (kLevels - 1), double(b) / (kLevels - 1) };
                const double luma = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
                const double warmth[3] = { 1.03, 1.0, 0.96 };
                for (int c = 0; c < 3; ++c) {
                    const double saturated = luma + 1.5 * (rgb[c] - luma);
                    const double lifted = 0.04 + 0.96 * std::clamp(saturated, 0.0, 1.0);
                    file.push_back(char(byteOf(firm(lifted) * warmth[c])));
                }
            }
        }
    }
    std::ofstream out(argv[1], std::ios::binary);
    out.write(file.data(), std::streamsize(file.size()));
    return out.good() ? 0 : 1;
}
