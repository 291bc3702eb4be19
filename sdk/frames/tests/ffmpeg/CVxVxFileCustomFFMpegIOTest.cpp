/*
 * Checks the IO objects through which FFmpeg reads and writes files, regions of files and embedded
 * resources. The tests make small files in a temporary folder, create an IO object through a
 * factory function and call its read, write and seek directly, or install it on a format context
 * and let FFmpeg open the media. Factories signal refusal with a null result, so tests check the
 * pointer before using it. CScribblingIO replaces the file with a hostile input to test how probe
 * bytes are padded.
 */
#include "CTemporaryFolder.h"
#include "CTestResourceBundle.h"
#include "CVxBaseCustomFFMpegIO.h"
#include "LoggerTest.h"
#include "VxCreateCustomFFMpegIO.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Byte i holds i modulo 256, so a byte read back tells its file offset: offset 150 holds 150 and
// offset 299 holds 43.
std::string countingBytes(int count)
{
    std::string bytes(std::size_t(count), '\0');
    for (int i = 0; i < count; ++i)
        bytes[std::size_t(i)] = char(i & 0xFF);
    return bytes;
}

// A mono 16-bit PCM WAV file: the smallest real media that FFmpeg probes.
std::string waveFile(int sampleCount)
{
    // Appends the low bytes of the value, least significant first, as RIFF fields require whatever
    // the byte order of the host.
    auto word = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(char((value >> (8 * i)) & 0xFF));
    };
    const std::uint32_t dataSize = std::uint32_t(sampleCount) * 2;
    std::string out = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of form type, 24 of format chunk and 8
    // of data header make 36, plus the samples. For 800 samples that is 36 + 1600 = 1636.
    word(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    // Length of the format chunk's body, which the six fields below must add up to: 2 + 2 + 4 + 4
    // + 2 + 2.
    word(out, 16, 4);
    word(out, 1, 2); // PCM
    word(out, 1, 2); // mono
    word(out, 8000, 4);
    // Bytes per second, which must agree with 8000 samples of 2 bytes.
    word(out, 16000, 4);
    // Bytes per frame, then bits per sample.
    word(out, 2, 2);
    word(out, 16, 2);
    out += "data";
    word(out, dataSize, 4);
    out.append(dataSize, '\0');
    return out;
}

class CustomFFMpegIOTest : public LoggerTest {
protected:
    CTemporaryFolder folder;
};

// Both limits are inclusive, so the cases sit on each limit and one step outside it. The message
// must appear exactly when the IO is refused.
TEST_F(CustomFFMpegIOTest, BufferSizeMustLieBetweenOneKibibyteAndOneMebibyte)
{
    const CVxString path = folder.makeFile("a.bin", countingBytes(10));
    const struct {
        int size;
        bool accepted;
    } cases[] = { { 1023, false }, { 1024, true }, { 1048576, true }, { 1048577, false } };
    for (const auto& c : cases) {
        const std::string output = debugOutputOf(
            [&] { EXPECT_EQ(VxCreateFileFFMpegIO(path, false, c.size) != nullptr, c.accepted) << c.size; });
        EXPECT_EQ(output.find("Improper buffer size!") != std::string::npos, !c.accepted) << c.size;
    }
}

TEST_F(CustomFFMpegIOTest, RefusesEmptyPathAndMissingFile)
{
    EXPECT_EQ(VxCreateFileFFMpegIO(CVxString(), false, 4096), nullptr);
    // The path lies in the folder, but no file was made there, so the refusal comes from opening
    // it and is logged.
    const std::string output
        = debugOutputOf([&] { EXPECT_EQ(VxCreateFileFFMpegIO(folder.pathOf("missing"), false, 4096), nullptr); });
    EXPECT_NE(output.find("CVxFile::open() failed for "), std::string::npos);
}

// A region runs from start up to but not including end, and an end of -1 means the end of the
// file. Of a 150-byte file, 100 to 150 is therefore the last valid stretch, while a region that
// ends past the file, starts before it or is empty is refused.
TEST_F(CustomFFMpegIOTest, RegionMustFitTheFile)
{
    const CVxString path = folder.makeFile("a.bin", countingBytes(150));
    EXPECT_EQ(VxCreateFileRegionFFMpegIO(path, 100, 200, 4096), nullptr);
    EXPECT_EQ(VxCreateFileRegionFFMpegIO(path, 150, -1, 4096), nullptr);
    EXPECT_EQ(VxCreateFileRegionFFMpegIO(path, -1, -1, 4096), nullptr);
    EXPECT_EQ(VxCreateFileRegionFFMpegIO(path, 50, 50, 4096), nullptr);
    EXPECT_NE(VxCreateFileRegionFFMpegIO(path, 100, 150, 4096), nullptr);
}

TEST_F(CustomFFMpegIOTest, RegionReadsAsAWholeStream)
{
    const CVxString path = folder.makeFile("a.bin", countingBytes(1000));
    auto open = VxCreateFileRegionFFMpegIO(path, 100, -1, 4096);
    ASSERT_NE(open, nullptr);
    // AVSEEK_SIZE asks for the stream's length instead of moving: 1000 - 100 bytes.
    EXPECT_EQ(open->seek(0, AVSEEK_SIZE), 900);

    auto io = VxCreateFileRegionFFMpegIO(path, 100, 300, 4096);
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(io->seek(0, AVSEEK_SIZE), 200);
    std::uint8_t bytes[512] = {};
    // The request is larger than the region and the file goes on after it, so the count of 200
    // shows that the read stops at the region's end. It also shows that the size query left the
    // position at the start.
    ASSERT_EQ(io->read(bytes, 512), 200);
    EXPECT_EQ(bytes[0], 100);
    EXPECT_EQ(bytes[199], std::uint8_t(299 & 0xFF));
    // FFmpeg expects the end of a stream as AVERROR_EOF, not as a count of zero.
    EXPECT_EQ(io->read(bytes, 512), AVERROR_EOF);

    // Positions are relative to the region: 50 is file offset 150, and the byte there has that
    // value.
    EXPECT_EQ(io->seek(50, SEEK_SET), 50);
    ASSERT_EQ(io->read(bytes, 1), 1);
    EXPECT_EQ(bytes[0], 150);
    EXPECT_EQ(io->seek(-10, SEEK_END), 190);
    // From 190 this would land at -10, before the region. The next call aims one past its length
    // of 200; both are refused with -1.
    EXPECT_EQ(io->seek(-200, SEEK_CUR), -1);
    EXPECT_EQ(io->seek(201, SEEK_SET), -1);
}

TEST_F(CustomFFMpegIOTest, WholeFileSeeksAndEnds)
{
    const CVxString path = folder.makeFile("a.bin", countingBytes(10));
    auto io = VxCreateFileFFMpegIO(path, false, 1024);
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(io->seek(0, AVSEEK_SIZE), 10);
    EXPECT_EQ(io->seek(-1, SEEK_SET), -1);
    EXPECT_EQ(io->seek(4, SEEK_SET), 4);
    std::uint8_t bytes[16] = {};
    EXPECT_EQ(io->read(bytes, 16), 6);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(io->read(bytes, 16), AVERROR_EOF);
    // The IO was opened for reading, so writing gives an error code instead of a count.
    EXPECT_EQ(io->write(bytes, 1), AVERROR_UNKNOWN);
}

TEST_F(CustomFFMpegIOTest, WritableIOTruncatesAndWrites)
{
    // The old text is longer than the new, so any part of it that was not truncated would show.
    const CVxString path = folder.makeFile("out.bin", "old contents");
    {
        auto io = VxCreateFileFFMpegIO(path, true, 1024);
        ASSERT_NE(io, nullptr);
        const std::uint8_t bytes[] = { 'n', 'e', 'w' };
        EXPECT_EQ(io->write(bytes, 3), 3);
    }
    EXPECT_EQ(folder.contentsOf("out.bin"), "new");
}

TEST_F(CustomFFMpegIOTest, OnlyResourcePathsGetCustomIO)
{
    CTestResourceBundle bundle({ { "ffmpegio/tone.wav", waveFile(800) } });
    // The resource path can be opened only once the bundle is registered.
    ASSERT_TRUE(bundle.registerData());
    EXPECT_NE(VxCreateCustomFFMpegIO(CVxString(":/ffmpegio/tone.wav")), nullptr);
    // The first two paths contain ":/" further in, which must not be taken for the resource prefix
    // at the start.
    for (const char* path : { "/tmp/a:/b.wav", "HTTP://example.invalid/a.mp4", "tone.wav" })
        EXPECT_EQ(VxCreateCustomFFMpegIO(CVxString(path)), nullptr) << path;
}

TEST_F(CustomFFMpegIOTest, ResourceMediaOpensThroughFFMpeg)
{
    CTestResourceBundle bundle({ { "ffmpegio/tone.wav", waveFile(800) } });
    ASSERT_TRUE(bundle.registerData());
    auto io = VxCreateCustomFFMpegIO(CVxString(":/ffmpegio/tone.wav"));
    ASSERT_NE(io, nullptr);
    AVFormatContext* context = avformat_alloc_context();
    // Installing must come before avformat_open_input, which then reads through the context's pb
    // instead of opening a file itself.
    ASSERT_TRUE(io->installOnFormatContext(context));
    EXPECT_FALSE(io->installOnFormatContext(context)); // already has IO
    ASSERT_EQ(avformat_open_input(&context, "", nullptr, nullptr), 0);
    ASSERT_EQ(avformat_find_stream_info(context, nullptr), 0);
    EXPECT_STREQ(context->iformat->name, "wav");
    ASSERT_EQ(context->nb_streams, 1u);
    EXPECT_EQ(context->streams[0]->codecpar->sample_rate, 8000);
    // FFmpeg does not free a caller's pb, so the context is closed here while io, which is
    // destroyed at the end of the test, still exists.
    avformat_close_input(&context);
}

TEST_F(CustomFFMpegIOTest, ProbeFailuresAreLogged)
{
    const struct {
        const char* name;
        std::string contents;
        const char* message;
    } cases[] = {
        { "empty.wav", "", "Failed to read header from file " },
        { "noise.wav", std::string(64, '\x01'), "Failed to probe input format for file " },
    };
    for (const auto& c : cases) {
        auto io = VxCreateFileFFMpegIO(folder.makeFile(c.name, c.contents), false, 4096);
        ASSERT_NE(io, nullptr);
        AVFormatContext* context = avformat_alloc_context();
        const std::string output = debugOutputOf([&] { EXPECT_FALSE(io->installOnFormatContext(context)); });
        EXPECT_NE(output.find(c.message), std::string::npos) << c.name;
        // A failed installation leaves no IO behind on the context, which the test still owns and
        // frees itself.
        EXPECT_EQ(context->pb, nullptr);
        avformat_free_context(context);
    }
    EXPECT_FALSE(VxCreateFileFFMpegIO(folder.makeFile("x", "x"), false, 4096)->installOnFormatContext(nullptr));
}

TEST_F(CustomFFMpegIOTest, OutputFormatIsGuessedFromThePath)
{
    auto io = VxCreateFileFFMpegIO(folder.makeFile("out.mp4", ""), true, 4096);
    ASSERT_NE(io, nullptr);
    // The guess goes by the extension in the path the IO was created with; the file has no
    // contents to go by. FFmpeg owns the returned format, so it is not freed.
    const AVOutputFormat* format = VxGuessOutputFormat(*io);
    ASSERT_NE(format, nullptr);
    EXPECT_STREQ(format->name, "mp4");
}

// An input that writes over the whole buffer it is given but reports only some of it as read.
class CScribblingIO : public CVxBaseCustomFFMpegIO {
public:
    explicit CScribblingIO(int reported)
        : CVxBaseCustomFFMpegIO(CVxString::fromUtf8("scribbling"), false)
        , m_reported(reported)
    {
    }
    bool open() override { return createContext(kBufferSize); }
    int read(std::uint8_t* buffer, int size) override
    {
        // Dirties the whole buffer whatever is reported, so zeros found after the reported bytes
        // cannot be left over from an earlier clearing of it.
        std::memset(buffer, 0xA5, std::size_t(size));
        return std::min(m_reported, size);
    }
    std::int64_t seek(std::int64_t, int) override { return 0; }

    // Shared with the test, so that one case fills the buffer completely and its padding must lie
    // beyond these 4096 bytes.
    static constexpr int kBufferSize = 4096;

private:
    const int m_reported;
};

TEST_F(CustomFFMpegIOTest, ProbeBytesAreFollowedByZeroPadding)
{
    // A full buffer, one whose padding fits in the unread tail, and a single byte.
    for (const int reported : { CScribblingIO::kBufferSize, CScribblingIO::kBufferSize - 100, 1 }) {
        CScribblingIO io(reported);
        ASSERT_TRUE(io.open());
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(io.readProbeBytes(&bytes), reported);
        // FFmpeg's format probes may read past the data, so the block must have room for the
        // padding as well as the bytes counted.
        ASSERT_GE(bytes.size(), std::size_t(reported) + AVPROBE_PADDING_SIZE) << reported;
        // The last reported byte must survive, which catches padding that starts one byte too
        // early.
        EXPECT_EQ(bytes[std::size_t(reported) - 1], 0xA5) << reported;
        const auto padding = bytes.begin() + reported;
        EXPECT_TRUE(std::all_of(padding, padding + AVPROBE_PADDING_SIZE, [](std::uint8_t b) { return b == 0; }))
            << reported;
    }
}

} // namespace
