#pragma once

// Test-only: checking written media files as a user would, with ffprobe and by decoding them back,
// and the test pictures and tones that go into them.

#include "CTemporaryFolder.h"
#include "CVxLightUnknown.h"
#include "CVxSettingsMap.h"
#include "IVxAVFileWriterFactory.h"
#include "IVxVideoEffectResourceManager.h"
#include "LoggerTest.h"
#include "SVxAudioResolution.h"
#include "VxPixelFormat.h"
#include "VxSampleFormat.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

CVxSettingsMap SettingsOf(std::initializer_list<std::pair<const char*, CVxVariant>> values);

// ffprobe's JSON report of the file: "streams" and "format", and what the extra arguments ask for
// ("-count_frames", "-show_frames", "-show_packets", ...). A failure names ffprobe when it is
// missing (scripts/install-deps installs Debian's package "ffmpeg"); empty when it fails.
QJsonObject ProbeMediaFile(const std::string& path, const QStringList& extraArguments = {});
// Runs the ffmpeg command with these arguments (after "-nostdin -v error -y"), without a shell;
// false when it fails. A failure names ffmpeg when it is missing.
bool RunFFmpeg(std::vector<std::string> arguments);
// The first stream of the type ("video", "audio") in a report; empty when there is none.
QJsonObject FirstStreamOf(const QJsonObject& probe, const char* type);
// The number in a field that ffprobe reports as a string ("duration", "nb_read_frames", ...).
double NumberField(const QJsonObject& object, const char* key);

// The test picture of frame index at pixel (x, y): colour waves that move with the index and
// a bright square whose place tells the index. Opaque RGB.
void TestPictureAt(int x, int y, int width, int height, int index, std::uint8_t rgb[3]);
// A host frame of the test picture in the pixel format; YUV in BT.709's limited range.
CVxComPtr<IVxVideoFrame> MakeTestPictureFrame(
    int width, int height, int index, std::int32_t pixelFormat = VxPixelFormatRGBA);
// RGBA bytes of the test picture, rows from the top.
std::vector<std::uint8_t> TestPictureBytes(int width, int height, int index);

// A decoded frame as RGB24 rows, converted with the matrix and range the frame is tagged with
// (untagged: BT.709 in limited range).
struct SDecodedPicture {
    std::int64_t time = 0; // microseconds
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};
// Every video frame of the first video stream, in presentation order.
std::vector<SDecodedPicture> DecodePictures(const std::string& path);
// The mean of |decoded - expected test picture| over all channels and pixels.
double PictureError(const SDecodedPicture& picture, int index);

// The samples of every channel of an audio stream (counted from 0 among the audio streams) as
// values of full scale 1, one vector per channel, from the first decoded sample on.
std::vector<std::vector<double>> DecodeAudio(const std::string& path, int stream = 0);
// Zero crossings per second of count samples from first on: twice the frequency of a pure tone.
double CrossingsPerSecond(const std::vector<double>& samples, std::size_t first, std::size_t count, int rate);
double RmsOf(const std::vector<double>& samples, std::size_t first, std::size_t count);
// A sine of frequency * (channel + 1) Hz at a quarter of full scale, sample n of the stream.
double TestToneAt(int sampleRate, double frequency, int channel, std::int64_t n);
// A buffer of count samples of the tone from sample first on, in the format.
CVxComPtr<IVxAudioSamples> MakeToneSamples(
    int sampleFormat, int sampleRate, int channels, int count, std::int64_t first, double frequency);

// The bytes of a file; empty when it cannot be read.
std::string FileBytes(const std::string& path);
// The encoder's own account of its options, which x264 and x265 write into the stream; empty
// when the file has none.
std::string EncoderOptionsOf(const std::string& path);

// What a test file holds: video frames of the test picture at regular stream times, and a tone in
// encoder-sized buffers, interleaved by time.
struct SWriteRun {
    int width = 320;
    int height = 240;
    SVxRational frameRate { 25, 1 };
    int frames = 25;
    // The pixel format the video stream is added with, and the one of the frames given (the
    // writer converts them).
    std::int32_t inputPixelFormat = VxPixelFormatYUV420P;
    std::int32_t framePixelFormat = VxPixelFormatRGBA;
    int bitDepth = 0;
    std::int32_t rotation = 0;
    SVxRational pixelAspectRatio { 1, 1 };
    bool video = true;
    bool audio = true;
    SVxAudioResolution audioFormat { 44100, VxSampleFormatFloatPlanar, 2 };
    // Frame n's stream time; empty: n frame periods.
    std::vector<std::int64_t> videoTimes;
};

using VideoFrameMaker = std::function<CVxComPtr<IVxVideoFrame>(int index)>;

// Writers of a factory into a temporary folder of their own.
class CWriterKit {
public:
    // The FFmpeg factory over the manager (null: the writers take host frames only).
    explicit CWriterKit(IVxVideoEffectResourceManager* manager = nullptr);
    explicit CWriterKit(CVxComPtr<IVxAVFileWriterFactory> factory);

    CVxComPtr<IVxAVFileWriter> createWriter(
        const std::string& name, const CVxSettingsMap& settings = {}, std::uint32_t flags = 0x20);
    // Streams, start, every frame and buffer, both flushes and the finish, each expected to succeed.
    void writeFile(IVxAVFileWriter* writer, const SWriteRun& run, const VideoFrameMaker& makeFrame = {});
    std::string pathOf(const std::string& name) const { return m_folder.bytesOf(name); }

private:
    CTemporaryFolder m_folder;
    CVxComPtr<IVxAVFileWriterFactory> m_factory;
};

// FFmpeg's own messages of error level and worse, from any thread, while the object lives; the
// default log is back after it.
class CFFmpegErrorRecorder {
public:
    CFFmpegErrorRecorder();
    ~CFFmpegErrorRecorder();
    CFFmpegErrorRecorder(const CFFmpegErrorRecorder&) = delete;
    CFFmpegErrorRecorder& operator=(const CFFmpegErrorRecorder&) = delete;

    std::vector<std::string> messages() const;
};

// Host-frame writers with the log collected.
class WriterTest : public LoggerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CVxComPtr<IVxAVFileWriter> createWriter(
        const std::string& name, const CVxSettingsMap& settings = {}, std::uint32_t flags = 0x20)
    {
        return kit->createWriter(name, settings, flags);
    }
    void writeFile(IVxAVFileWriter* writer, const SWriteRun& run, const VideoFrameMaker& makeFrame = {})
    {
        kit->writeFile(writer, run, makeFrame);
    }
    std::string pathOf(const std::string& name) const { return kit->pathOf(name); }
    // A record of the log contains the text.
    bool logged(const std::string& text) const;

    std::unique_ptr<CWriterKit> kit;
};
