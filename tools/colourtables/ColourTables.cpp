// Writes the built-in colour tables of the effects, so that none is checked in:
//   colour_tables <look> <output .zvlut or .png>
// A ".zvlut" file is a 17-point cube; a ".png" file a 512 x 512 LUT image of 8 x 8 tiles (64 points
// a side, blue choosing the tile from the top left, red across and green down it). The looks:
//   cartoon        fuller, slightly warm poster colours before the cartoon quantises their luma
//   nature         skin a touch warmer and fresher, greys kept
//   fair           skin lighter and less red
//   bronze         skin tanned: warmer and a little deeper
//   moisturize     a soft sheen: highlights lifted, colours a little fuller
//   brighten_eyes  a contrast curve that brightens the eye whites and deepens the iris
//   whiten_teeth   lighter, with yellow pulled towards neutral
//   dark_circles   greys unchanged; dark bluish and purplish tones warmed and lifted
//   beauty_preprocess  mid-tones and skin lifted, highlights a little cooler
//   beauty_whiten      everything lifted towards white with a cool cast
//   beauty_redden      red raised on skin and light tones, blue kept
// The beauty looks pass through colours the beauty effect is known by (anchors): a smooth
// correction of the identity, Gaussian bumps around the anchors, solved so that each anchor's grid
// point comes out as given.
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<double, 3>;
using Look = std::function<Rgb(const Rgb&)>;

constexpr std::uint32_t kCubeLevels = 17;
constexpr std::uint64_t kLevelOffset = 48;
constexpr int kImageTiles = 8;
constexpr int kImageLevels = kImageTiles * kImageTiles;

double luma709(const Rgb& c)
{
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

double firm(double v)
{
    // A smoothstep mixed half-way with the identity: steeper mid-tones, ends kept.
    const double s = v * v * (3.0 - 2.0 * v);
    return 0.5 * (v + s);
}

// The curve through 17 byte values at the grid points 0, 1/16 ... 1, linear between them.
double curve17(const std::array<int, 17>& bytes, double v)
{
    const double x = std::clamp(v, 0.0, 1.0) * 16.0;
    const int i = std::min(int(x), 15);
    const double t = x - double(i);
    return (double(bytes[std::size_t(i)]) * (1 - t) + double(bytes[std::size_t(i + 1)]) * t) / 255.0;
}

// How much the colour looks like skin: reddish, and red above green above blue.
double skinWeight(const Rgb& c)
{
    const double chroma = std::max({ c[0], c[1], c[2] }) - std::min({ c[0], c[1], c[2] });
    const bool ordered = c[0] >= c[1] && c[1] >= c[2];
    return ordered ? std::clamp(chroma * 3.0, 0.0, 1.0) : 0.0;
}

Rgb withChroma(const Rgb& c, double luma, double saturation)
{
    return { luma + saturation * (c[0] - luma), luma + saturation * (c[1] - luma), luma + saturation * (c[2] - luma) };
}

Rgb cartoon(const Rgb& c)
{
    const double warmth[3] = { 1.03, 1.0, 0.96 };
    const Rgb saturated = withChroma(c, luma709(c), 1.5);
    Rgb out {};
    for (int i = 0; i < 3; ++i)
        out[std::size_t(i)] = firm(0.04 + 0.96 * std::clamp(saturated[std::size_t(i)], 0.0, 1.0)) * warmth[i];
    return out;
}

// A skin tone moved by the weight of its skin look: a gain per channel and a saturation.
Look skinLook(Rgb gain, double saturation, double lift)
{
    return [gain, saturation, lift](const Rgb& c) {
        const double w = skinWeight(c);
        const Rgb toned = withChroma(c, luma709(c), 1.0 + (saturation - 1.0) * w);
        Rgb out {};
        for (std::size_t i = 0; i < 3; ++i)
            out[i] = toned[i] * (1.0 + (gain[i] - 1.0) * w) + lift * w * (1.0 - toned[i]);
        return out;
    };
}

Rgb moisturize(const Rgb& c)
{
    const double l = luma709(c);
    const Rgb fuller = withChroma(c, l, 1.1);
    const double sheen = 0.12 * l * l;
    return { fuller[0] + sheen * (1 - fuller[0]), fuller[1] + sheen * (1 - fuller[1]),
        fuller[2] + sheen * (1 - fuller[2]) };
}

Rgb brightenEyes(const Rgb& c)
{
    static const std::array<int, 17> bytes { 0, 12, 35, 61, 82, 101, 116, 130, 143, 158, 173, 188, 203, 217, 231, 243,
        255 };
    return { curve17(bytes, c[0]), curve17(bytes, c[1]), curve17(bytes, c[2]) };
}

Rgb whitenTeeth(const Rgb& c)
{
    static const std::array<int, 17> bytes { 0, 4, 20, 40, 60, 80, 100, 120, 141, 152, 163, 174, 185, 196, 207, 218,
        229 };
    const double l = luma709(c);
    // Yellow (blue below red and green) loses most of its colour; greys keep the curve alone.
    const double yellow = std::clamp((std::min(c[0], c[1]) - c[2]) * 4.0, 0.0, 1.0);
    const Rgb neutral = withChroma(c, l, 1.0 - 0.7 * yellow);
    const double lifted = curve17(bytes, l) - l;
    return { neutral[0] + lifted, neutral[1] + lifted, neutral[2] + lifted };
}

Rgb darkCircles(const Rgb& c)
{
    // Only coloured tones move, so the grey axis stays the identity.
    const double chroma = std::max({ c[0], c[1], c[2] }) - std::min({ c[0], c[1], c[2] });
    const double bluish = std::clamp((c[2] - c[1]) * 4.0, 0.0, 1.0) * chroma;
    const double dark = 1.0 - luma709(c);
    const double amount = bluish * dark;
    return { c[0] + 0.5 * amount, c[1] + 0.35 * amount, c[2] - 0.2 * amount };
}

// An input grid colour and its output, both in bytes; inputs lie on the 17-point grid.
struct SAnchor {
    std::array<int, 3> in;
    std::array<int, 3> out;
};

constexpr double kAnchorWidth = 0.25;

double anchorBump(const Rgb& a, const Rgb& b)
{
    double d2 = 0;
    for (std::size_t i = 0; i < 3; ++i)
        d2 += (a[i] - b[i]) * (a[i] - b[i]);
    return std::exp(-d2 / (2 * kAnchorWidth * kAnchorWidth));
}

Rgb gridColour(const std::array<int, 3>& bytes)
{
    // The grid point of the byte: level round(byte × 16 / 255) of 16.
    Rgb c {};
    for (std::size_t i = 0; i < 3; ++i)
        c[i] = std::round(double(bytes[i]) * 16.0 / 255.0) / 16.0;
    return c;
}

// Solves the square system in place by Gaussian elimination with partial pivoting.
std::vector<double> solveLinear(std::vector<std::vector<double>> a, std::vector<double> b)
{
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col]))
                pivot = row;
        }
        std::swap(a[col], a[pivot]);
        std::swap(b[col], b[pivot]);
        for (std::size_t row = col + 1; row < n; ++row) {
            const double f = a[row][col] / a[col][col];
            for (std::size_t k = col; k < n; ++k)
                a[row][k] -= f * a[col][k];
            b[row] -= f * b[col];
        }
    }
    std::vector<double> x(n);
    for (std::size_t row = n; row-- > 0;) {
        double sum = b[row];
        for (std::size_t k = row + 1; k < n; ++k)
            sum -= a[row][k] * x[k];
        x[row] = sum / a[row][row];
    }
    return x;
}

// The identity plus the correction through the anchors: per channel, a sum of Gaussian bumps at
// the anchors, so that colours far from every anchor (saturated ones) keep their value.
Look anchoredLook(const std::vector<SAnchor>& anchors)
{
    const std::size_t n = anchors.size();
    std::vector<Rgb> points;
    for (const SAnchor& anchor : anchors)
        points.push_back(gridColour(anchor.in));
    std::vector<std::vector<double>> system(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            system[i][j] = anchorBump(points[i], points[j]);
    }
    std::array<std::vector<double>, 3> weights;
    for (std::size_t c = 0; c < 3; ++c) {
        std::vector<double> residual(n, 0.0);
        for (std::size_t i = 0; i < n; ++i)
            residual[i] = double(anchors[i].out[c]) / 255.0 - points[i][c];
        weights[c] = solveLinear(system, residual);
    }
    return [points, weights, n](const Rgb& c) {
        Rgb out = c;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            for (std::size_t i = 0; i < n; ++i)
                out[channel] += weights[channel][i] * anchorBump(points[i], c);
        }
        return out;
    };
}

// The grey axis and three skin tones of each beauty look.
const std::array<std::array<int, 3>, 8> kBeautyAnchorInputs { { { 0, 0, 0 }, { 64, 64, 64 }, { 128, 128, 128 },
    { 191, 191, 191 }, { 255, 255, 255 }, { 207, 159, 143 }, { 175, 128, 112 }, { 128, 96, 80 } } };

Look beautyLook(const std::array<std::array<int, 3>, 8>& outputs)
{
    std::vector<SAnchor> anchors;
    for (std::size_t i = 0; i < outputs.size(); ++i)
        anchors.push_back({ kBeautyAnchorInputs[i], outputs[i] });
    return anchoredLook(anchors);
}

Look lookNamed(const std::string& name)
{
    if (name == "beauty_preprocess") {
        return beautyLook({ { { 0, 0, 0 }, { 64, 62, 66 }, { 135, 131, 134 }, { 196, 193, 198 }, { 250, 253, 255 },
            { 218, 171, 162 }, { 192, 143, 131 }, { 147, 107, 95 } } });
    }
    if (name == "beauty_whiten") {
        return beautyLook({ { { 0, 4, 0 }, { 66, 71, 69 }, { 139, 143, 145 }, { 201, 202, 203 }, { 255, 255, 255 },
            { 216, 176, 163 }, { 189, 147, 133 }, { 146, 115, 100 } } });
    }
    if (name == "beauty_redden") {
        return beautyLook({ { { 0, 0, 0 }, { 64, 66, 64 }, { 131, 131, 128 }, { 201, 194, 191 }, { 255, 255, 255 },
            { 218, 163, 143 }, { 187, 130, 109 }, { 132, 98, 79 } } });
    }
    if (name == "cartoon")
        return cartoon;
    if (name == "nature")
        return skinLook({ 1.03, 1.02, 0.98 }, 1.05, 0.03);
    if (name == "fair")
        return skinLook({ 1.02, 1.05, 1.06 }, 0.8, 0.12);
    if (name == "bronze")
        return skinLook({ 1.0, 0.9, 0.78 }, 1.2, -0.02);
    if (name == "moisturize")
        return moisturize;
    if (name == "brighten_eyes")
        return brightenEyes;
    if (name == "whiten_teeth")
        return whitenTeeth;
    if (name == "dark_circles")
        return darkCircles;
    return {};
}

std::uint8_t byteOf(double v)
{
    return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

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

bool writeCube(const Look& look, const char* path)
{
    std::string file(kLevelOffset, '\0');
    std::memcpy(&file[0], ".ZV-LUT ", 8);
    put32(file, 8, 1); // version
    put32(file, 12, kCubeLevels);
    put32(file, 16, 0); // 8-bit samples
    put32(file, 20, 1); // a 3D table
    put64(file, 32, kLevelOffset);
    put64(file, 40, kLevelOffset + 4 * kCubeLevels);
    for (std::uint32_t i = 0; i < kCubeLevels; ++i) {
        const float level = float(i) / float(kCubeLevels - 1);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &level, 4);
        file.resize(file.size() + 4);
        put32(file, file.size() - 4, bits);
    }
    // Red slowest, blue fastest.
    const double top = double(kCubeLevels - 1);
    for (std::uint32_t r = 0; r < kCubeLevels; ++r) {
        for (std::uint32_t g = 0; g < kCubeLevels; ++g) {
            for (std::uint32_t b = 0; b < kCubeLevels; ++b) {
                const Rgb out = look({ double(r) / top, double(g) / top, double(b) / top });
                for (const double channel : out)
                    file.push_back(char(byteOf(channel)));
            }
        }
    }
    std::ofstream out(path, std::ios::binary);
    out.write(file.data(), std::streamsize(file.size()));
    return out.good();
}

bool writeImage(const Look& look, const char* path)
{
    const int side = kImageTiles * kImageLevels;
    QImage image(side, side, QImage::Format_RGB32);
    const double top = double(kImageLevels - 1);
    for (int b = 0; b < kImageLevels; ++b) {
        const int left = (b % kImageTiles) * kImageLevels;
        const int upper = (b / kImageTiles) * kImageLevels;
        for (int g = 0; g < kImageLevels; ++g) {
            for (int r = 0; r < kImageLevels; ++r) {
                const Rgb out = look({ double(r) / top, double(g) / top, double(b) / top });
                image.setPixel(left + r, upper + g, qRgb(byteOf(out[0]), byteOf(out[1]), byteOf(out[2])));
            }
        }
    }
    return image.save(QString::fromLocal8Bit(path), "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    const Look look = argc == 3 ? lookNamed(argv[1]) : Look();
    if (!look) {
        std::fprintf(stderr, "usage: colour_tables <look> <output .zvlut or .png>\n");
        return 2;
    }
    const std::string path = argv[2];
    const bool image = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    return (image ? writeImage(look, argv[2]) : writeCube(look, argv[2])) ? 0 : 1;
}
