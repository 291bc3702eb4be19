#include "CVxLutFile_p.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"

#include <cstring>

namespace {

constexpr char kLutSignature[8] = { '.', 'Z', 'V', '-', 'L', 'U', 'T', ' ' };
constexpr std::int64_t kLutHeaderBytes = 48;
constexpr std::uint32_t kLutMaxLevels = 65;

std::uint32_t LittleEndian32(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16
        | std::uint32_t(bytes[3]) << 24;
}

std::uint64_t LittleEndian64(const unsigned char* bytes)
{
    return std::uint64_t(LittleEndian32(bytes)) | std::uint64_t(LittleEndian32(bytes + 4)) << 32;
}

bool ReadExactly(CVxFile& file, void* data, std::int64_t size)
{
    return file.read(static_cast<char*>(data), size) == size;
}

} // namespace

CVxLutFile::CVxLutFile(const CVxString& path)
    : m_path(path)
{
    Load();
}

void CVxLutFile::Load()
{
    CVxFile file(m_path);
    if (!file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error("Failed to open lut file %s", m_path.toUtf8().constData());
        return;
    }
    char signature[sizeof(kLutSignature)];
    if (!ReadExactly(file, signature, sizeof(signature)))
        return;
    if (std::memcmp(signature, kLutSignature, sizeof(kLutSignature)) != 0) {
        CVxMessageLogger().error("Invalid lut file signature!");
        return;
    }
    unsigned char version[4];
    if (!ReadExactly(file, version, sizeof(version)) || LittleEndian32(version) != 1)
        return;
    unsigned char header[kLutHeaderBytes];
    if (!file.seek(0))
        return;
    if (!ReadExactly(file, header, sizeof(header))) {
        CVxMessageLogger().error("Failed to read lut file header!");
        return;
    }
    const std::uint32_t levelCount = LittleEndian32(header + 12);
    if (LittleEndian32(header + 16) != 0 || levelCount < 1 || levelCount > kLutMaxLevels)
        return;
    const bool is3D = LittleEndian32(header + 20) != 0;
    // An offset beyond what a position can hold cannot be sought; the seek refuses it.
    const std::uint64_t levelOffset = LittleEndian64(header + 32);
    if (levelOffset > std::uint64_t(INT64_MAX) || !file.seek(std::int64_t(levelOffset)))
        return;
    std::vector<unsigned char> levelBytes(4 * std::size_t(levelCount));
    if (!ReadExactly(file, levelBytes.data(), std::int64_t(levelBytes.size()))) {
        CVxMessageLogger().error("Failed to read lut level values!");
        return;
    }
    std::vector<float> levels(levelCount);
    for (std::uint32_t i = 0; i < levelCount; ++i) {
        const std::uint32_t bits = LittleEndian32(levelBytes.data() + 4 * i);
        std::memcpy(&levels[i], &bits, sizeof(bits));
    }
    const std::size_t sampleBytes = 3 * std::size_t(levelCount) * (is3D ? levelCount * levelCount : 1);
    CSamples samples(static_cast<std::uint8_t*>(::operator new (sampleBytes, std::align_val_t { 64 }, std::nothrow)));
    if (!samples)
        return;
    if (!ReadExactly(file, samples.get(), std::int64_t(sampleBytes))) {
        CVxMessageLogger().error("Failed to read lut data!");
        return;
    }
    m_version = 1;
    m_is3D = is3D;
    m_levels = std::move(levels);
    m_samples = std::move(samples);
}
