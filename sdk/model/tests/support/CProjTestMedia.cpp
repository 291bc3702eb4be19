/*
 * Writes small media files into a temporary folder that the constructor makes and the destructor
 * removes, so returned paths are good just while the object lives. The WAV is written here byte by
 * byte, while stills and videos go through the VxTestMedia helpers. One counter numbers the files
 * of all three kinds, so repeated calls do not overwrite earlier files.
 */
#include "CProjTestMedia.h"

#include "VxTestMedia.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// WAV fields are little-endian, so the low byte goes first whatever the host's byte order.
void put16(std::ofstream& file, std::uint16_t value)
{
    const char bytes[2] = { char(value & 0xff), char(value >> 8) };
    file.write(bytes, 2);
}

void put32(std::ofstream& file, std::uint32_t value)
{
    put16(file, std::uint16_t(value & 0xffff));
    put16(file, std::uint16_t(value >> 16));
}

} // namespace

CProjTestMedia::CProjTestMedia()
{
    // mkdtemp writes the chosen name over the X's, so it needs a modifiable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "projmedia-XXXXXX").string();
    m_folder = mkdtemp(pattern.data());
}

CProjTestMedia::~CProjTestMedia()
{
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string CProjTestMedia::still(int width, int height)
{
    const std::string path = m_folder + "/still" + std::to_string(m_next++) + ".png";
    VxWriteTestStill(path, width, height);
    return path;
}

std::string CProjTestMedia::wav(int durationMs, int sampleRate, int channels)
{
    const std::string path = m_folder + "/sound" + std::to_string(m_next++) + ".wav";
    // The product is formed in 64 bits, since 48000 * 60000 already exceeds an int. One second at
    // 48000 Hz in stereo gives 48000 * 2 * 2 = 192000 bytes.
    const std::uint32_t bytes
        = std::uint32_t(std::int64_t(sampleRate) * durationMs / 1000) * 2 * std::uint32_t(channels);
    std::ofstream file(path, std::ios::binary);
    file.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 header bytes and the samples.
    put32(file, 36 + bytes);
    file.write("WAVEfmt ", 8);
    put32(file, 16);
    put16(file, 1);
    put16(file, std::uint16_t(channels));
    put32(file, std::uint32_t(sampleRate));
    put32(file, std::uint32_t(sampleRate * channels * 2));
    put16(file, std::uint16_t(channels * 2));
    put16(file, 16);
    file.write("data", 4);
    put32(file, bytes);
    for (std::uint32_t i = 0; i < bytes; ++i)
        file.put(0);
    return path;
}

std::string CProjTestMedia::video(int frameCount, bool withAudio)
{
    const std::string path = m_folder + "/video" + std::to_string(m_next++) + ".mp4";
    STestVideoSpec media;
    media.width = 64;
    media.height = 36;
    media.frameCount = frameCount;
    media.withAudio = withAudio;
    VxWriteTestVideo(path, media);
    return path;
}
