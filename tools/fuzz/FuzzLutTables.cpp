// Feeds arbitrary bytes through the lut effect's table building, as a ".zvlut" file (first byte
// even), as raw level values for the shaper (first byte 1 mod 4) or as a LUT image (3 mod 4):
// the cube texels, the shaper over unsorted or non-finite levels and the tile count must stay
// within their tables, which ASan watches, and answer what their contracts say.
#include "CVxLutFile_p.h"
#include "CVxMessageLogger.h"
#include "FuzzResourceMedia.h"
#include "VxLutTables_p.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0);
    return 0;
}

namespace {

void checkShaper(const float* levels, std::uint32_t count)
{
    const std::array<std::uint8_t, 256> shaper = VxLutShaper(levels, count);
    // Entries are texture coordinates of level centres: never past the last one.
    const std::uint32_t last = std::uint32_t(255.0f * (float(count) - 0.5f) / float(count));
    for (std::uint8_t entry : shaper) {
        if (entry > last)
            std::abort();
    }
    VxLutLevelsUniform(levels, count);
}

void fuzzCube(const std::uint8_t* data, std::size_t size)
{
    const CFuzzResourceMedia media("table.zvlut", data, size);
    const CVxLutFile file(media.path());
    const std::uint32_t n = file.GetLevelCount();
    if (!file.IsValid() || !file.Is3D() || n == 0)
        return;
    const std::vector<std::uint8_t> texels = VxLutCubeTexels(file.GetSamples(), n);
    if (texels.size() != 4 * std::size_t(n) * n * n || texels.back() != 255)
        std::abort();
    checkShaper(file.GetLevels(), n);
}

void fuzzLevels(const std::uint8_t* data, std::size_t size)
{
    const std::uint32_t count = std::uint32_t(std::min<std::size_t>(size / 4, 65));
    if (count == 0)
        return;
    std::vector<float> levels(count);
    std::memcpy(levels.data(), data, 4 * std::size_t(count));
    checkShaper(levels.data(), count);
}

void fuzzImage(const std::uint8_t* data, std::size_t size)
{
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(data), int(size)) || image.width() > 4096)
        return;
    const std::uint32_t width = std::uint32_t(image.width());
    const std::uint32_t tiles = VxImageLutTiles(width);
    if (tiles && tiles * tiles * tiles != width)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 1 << 20)
        return 0;
    const std::uint8_t mode = data[0];
    if (mode % 2 == 0)
        fuzzCube(data + 1, size - 1);
    else if (mode % 4 == 1)
        fuzzLevels(data + 1, size - 1);
    else
        fuzzImage(data + 1, size - 1);
    return 0;
}
