#include "WriterTesting.h"

#include "CVxHostAudioSamplesAllocator.h"
#include "VxCreateFFMpegFileWriterFactory.h"
#include "VxFFMpegFormats.h"
#include "VxPixelFormat.h"
#include "VxSampleFormat.h"
#include "VxTestHostFrame.h"

#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace {

constexpr int kSquare = 16;
constexpr double kPi = 3.14159265358979323846;

struct SFormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct SCodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct SFrameCloser {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct SPacketCloser {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Opens the file and a decoder for its best stream of the type; false when either fails.
struct SDecoding {
    std::unique_ptr<AVFormatContext, SFormatCloser> format;
    std::unique_ptr<AVCodecContext, SCodecCloser> decoder;
    int stream = -1;

    // The ordinal-th stream of the type, counted from 0.
    bool open(const std::string& path, AVMediaType type, int ordinal = 0)
    {
        AVFormatContext* opened = nullptr;
        if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0)
            return false;
        format.reset(opened);
        if (avformat_find_stream_info(opened, nullptr) < 0)
            return false;
        for (unsigned i = 0; i < opened->nb_streams && stream < 0; ++i) {
            if (opened->streams[i]->codecpar->codec_type == type && ordinal-- == 0)
                stream = int(i);
        }
        const AVCodec* codec = stream < 0 ? nullptr : avcodec_find_decoder(opened->streams[stream]->codecpar->codec_id);
        if (!codec)
            return false;
        decoder.reset(avcodec_alloc_context3(codec));
        return decoder && avcodec_parameters_to_context(decoder.get(), opened->streams[stream]->codecpar) >= 0
            && avcodec_open2(decoder.get(), codec, nullptr) >= 0;
    }
    // Calls take for every decoded frame, the flush included.
    template <typename Take> void decodeAll(Take take)
    {
        std::unique_ptr<AVPacket, SPacketCloser> packet(av_packet_alloc());
        std::unique_ptr<AVFrame, SFrameCloser> frame(av_frame_alloc());
        auto receive = [&] {
            while (avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
                take(*frame);
                av_frame_unref(frame.get());
            }
        };
        while (av_read_frame(format.get(), packet.get()) >= 0) {
            if (packet->stream_index == stream && avcodec_send_packet(decoder.get(), packet.get()) >= 0)
                receive();
            av_packet_unref(packet.get());
        }
        avcodec_send_packet(decoder.get(), nullptr);
        receive();
    }
};

int swsColorSpaceOf(AVColorSpace space)
{
    switch (space) {
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
        return SWS_CS_ITU601;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return SWS_CS_BT2020;
    default:
        return SWS_CS_ITU709;
    }
}

SDecodedPicture toRgb(const AVFrame& frame, AVRational timeBase)
{
    SDecodedPicture picture;
    picture.time = av_rescale_q(frame.best_effort_timestamp, timeBase, { 1, 1000000 });
    picture.width = frame.width;
    picture.height = frame.height;
    picture.rgb.resize(std::size_t(frame.width) * std::size_t(frame.height) * 3);
    SwsContext* scaler = sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), frame.width,
        frame.height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler)
        return picture;
    const int* coefficients = sws_getCoefficients(swsColorSpaceOf(frame.colorspace));
    sws_setColorspaceDetails(
        scaler, coefficients, frame.color_range == AVCOL_RANGE_JPEG, coefficients, 1, 0, 1 << 16, 1 << 16);
    std::uint8_t* target[4] = { picture.rgb.data() };
    const int targetLines[4] = { frame.width * 3 };
    sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, target, targetLines);
    sws_freeContext(scaler);
    return picture;
}

double sampleOf(const AVFrame& frame, int channel, int i)
{
    const auto format = AVSampleFormat(frame.format);
    const int channels = frame.ch_layout.nb_channels;
    const bool planar = av_sample_fmt_is_planar(format);
    const std::uint8_t* plane = frame.extended_data[planar ? channel : 0];
    const int index = planar ? i : i * channels + channel;
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_FLT:
        return reinterpret_cast<const float*>(plane)[index];
    case AV_SAMPLE_FMT_S16:
        return reinterpret_cast<const std::int16_t*>(plane)[index] / 32768.0;
    case AV_SAMPLE_FMT_S32:
        return reinterpret_cast<const std::int32_t*>(plane)[index] / 2147483648.0;
    case AV_SAMPLE_FMT_DBL:
        return reinterpret_cast<const double*>(plane)[index];
    default:
        return 0.0;
    }
}

template <typename T>
void writeTone(std::uint8_t* const* planes, bool planar, int channels, int count, std::int64_t first, int rate,
    double frequency, double scale)
{
    for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < count; ++i) {
            const double value = TestToneAt(rate, frequency, c, first + i) * scale;
            T* target = reinterpret_cast<T*>(planar ? planes[c] : planes[0]);
            target[planar ? i : i * channels + c] = T(value);
        }
    }
}

} // namespace

QJsonObject ProbeMediaFile(const std::string& path, const QStringList& extraArguments)
{
    const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (ffprobe.isEmpty()) {
        ADD_FAILURE() << "ffprobe is missing: scripts/install-deps installs the Debian package ffmpeg";
        return {};
    }
    QProcess process;
    QStringList arguments { "-v", "error", "-print_format", "json", "-show_streams", "-show_format" };
    arguments << extraArguments << QString::fromStdString(path);
    process.start(ffprobe, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "ffprobe failed on " << path << ": " << process.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

bool RunFFmpeg(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), { "ffmpeg", "-nostdin", "-v", "error", "-y" });
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "ffmpeg is missing: scripts/install-deps installs the Debian package ffmpeg";
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QJsonObject FirstStreamOf(const QJsonObject& probe, const char* type)
{
    for (const QJsonValue stream : probe.value("streams").toArray()) {
        if (stream.toObject().value("codec_type").toString() == QLatin1String(type))
            return stream.toObject();
    }
    return {};
}

double NumberField(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString().toDouble() : value.toDouble();
}

void TestPictureAt(int x, int y, int width, int height, int index, std::uint8_t rgb[3])
{
    const int squaresPerRow = std::max(1, width / kSquare - 1);
    const int squareX = kSquare * (index % squaresPerRow);
    const int squareY = kSquare * ((index / squaresPerRow) % std::max(1, height / kSquare - 1));
    if (x >= squareX && x < squareX + kSquare && y >= squareY && y < squareY + kSquare) {
        rgb[0] = rgb[1] = rgb[2] = 235;
        return;
    }
    // A triangle wave of red across the picture that moves 8 pixels a frame.
    const double phase = std::fmod((double(x) + 8.0 * index) / 128.0, 1.0);
    const double v = double(y) / double(height);
    rgb[0] = std::uint8_t(40 + 150 * (phase < 0.5 ? 2.0 * phase : 2.0 - 2.0 * phase));
    rgb[1] = std::uint8_t(40 + 150 * v);
    rgb[2] = std::uint8_t(160 - 100 * v);
}

std::vector<std::uint8_t> TestPictureBytes(int width, int height, int index)
{
    std::vector<std::uint8_t> bytes(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &bytes[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            TestPictureAt(x, y, width, height, index, pixel);
            pixel[3] = 255;
        }
    }
    return bytes;
}

CVxComPtr<IVxVideoFrame> MakeTestPictureFrame(int width, int height, int index, std::int32_t pixelFormat)
{
    CVxComPtr<IVxVideoFrame> rgba = VxMakeTestHostFrame(VxPixelFormatRGBA, width, height);
    SVxImagePlanes planes = VxTestFramePlanes(rgba.get());
    const std::vector<std::uint8_t> bytes = TestPictureBytes(width, height, index);
    for (int y = 0; y < height; ++y)
        std::memcpy(planes.data[0] + std::ptrdiff_t(y) * planes.lineSize[0], &bytes[std::size_t(y) * width * 4],
            std::size_t(width) * 4);
    if (pixelFormat == VxPixelFormatRGBA)
        return rgba;
    CVxComPtr<IVxVideoFrame> converted = VxMakeTestHostFrame(pixelFormat, width, height);
    SVxImagePlanes target = VxTestFramePlanes(converted.get());
    SwsContext* scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height,
        AVPixelFormat(VxPixelFormatToAV(pixelFormat)), SWS_POINT, nullptr, nullptr, nullptr);
    if (!scaler) {
        ADD_FAILURE() << "no test picture in pixel format " << pixelFormat;
        return converted;
    }
    const int* coefficients = sws_getCoefficients(SWS_CS_ITU709);
    sws_setColorspaceDetails(scaler, coefficients, 1, coefficients, 0, 0, 1 << 16, 1 << 16);
    sws_scale(scaler, planes.data, planes.lineSize, 0, height, target.data, target.lineSize);
    sws_freeContext(scaler);
    return converted;
}

std::vector<SDecodedPicture> DecodePictures(const std::string& path)
{
    SDecoding decoding;
    std::vector<SDecodedPicture> pictures;
    if (!decoding.open(path, AVMEDIA_TYPE_VIDEO)) {
        ADD_FAILURE() << "cannot decode the video of " << path;
        return pictures;
    }
    const AVRational timeBase = decoding.format->streams[decoding.stream]->time_base;
    decoding.decodeAll([&](const AVFrame& frame) { pictures.push_back(toRgb(frame, timeBase)); });
    return pictures;
}

double PictureError(const SDecodedPicture& picture, int index)
{
    if (picture.rgb.empty())
        return 255.0;
    double sum = 0.0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t expected[3];
            TestPictureAt(x, y, picture.width, picture.height, index, expected);
            const std::uint8_t* actual = &picture.rgb[(std::size_t(y) * std::size_t(picture.width) + x) * 3];
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(actual[c]) - int(expected[c]));
        }
    }
    return sum / (3.0 * picture.width * picture.height);
}

std::vector<std::vector<double>> DecodeAudio(const std::string& path, int stream)
{
    SDecoding decoding;
    std::vector<std::vector<double>> channels;
    if (!decoding.open(path, AVMEDIA_TYPE_AUDIO, stream)) {
        ADD_FAILURE() << "cannot decode the audio of " << path;
        return channels;
    }
    channels.resize(std::size_t(decoding.decoder->ch_layout.nb_channels));
    decoding.decodeAll([&](const AVFrame& frame) {
        for (std::size_t c = 0; c < channels.size(); ++c) {
            for (int i = 0; i < frame.nb_samples; ++i)
                channels[c].push_back(sampleOf(frame, int(c), i));
        }
    });
    return channels;
}

double CrossingsPerSecond(const std::vector<double>& samples, std::size_t first, std::size_t count, int rate)
{
    int crossings = 0;
    for (std::size_t i = first + 1; i < first + count && i < samples.size(); ++i) {
        if ((samples[i - 1] < 0.0) != (samples[i] < 0.0))
            ++crossings;
    }
    return crossings * double(rate) / double(count);
}

double RmsOf(const std::vector<double>& samples, std::size_t first, std::size_t count)
{
    double sum = 0.0;
    for (std::size_t i = first; i < first + count && i < samples.size(); ++i)
        sum += samples[i] * samples[i];
    return std::sqrt(sum / double(count));
}

double TestToneAt(int sampleRate, double frequency, int channel, std::int64_t n)
{
    return 0.25 * std::sin(2.0 * kPi * frequency * (channel + 1) * double(n) / double(sampleRate));
}

CVxComPtr<IVxAudioSamples> MakeToneSamples(
    int sampleFormat, int sampleRate, int channels, int count, std::int64_t first, double frequency)
{
    IVxAudioSamplesAllocator* allocator = nullptr;
    VxCreateHostAudioSamplesAllocator(nullptr, &allocator);
    IVxAudioSamples* made = nullptr;
    allocator->Allocate(sampleFormat, sampleRate, count, channels, &made);
    allocator->Release();
    CVxComPtr<IVxAudioSamples> samples(made);
    if (!samples)
        return samples;
    SVxAudioPlanes planes;
    samples->GetDataPlanes(&planes);
    const bool planar = VxIsPlanarSampleFormat(sampleFormat);
    switch (VxPackedSampleFormat(sampleFormat)) {
    case VxSampleFormatFloat:
        writeTone<float>(planes.planes, planar, channels, count, first, sampleRate, frequency, 1.0);
        break;
    case VxSampleFormatS16:
        writeTone<std::int16_t>(planes.planes, planar, channels, count, first, sampleRate, frequency, 32767.0);
        break;
    default:
        ADD_FAILURE() << "no tone for sample format " << sampleFormat;
    }
    samples->SetActualSampleCount(std::uint32_t(count));
    return samples;
}

std::string FileBytes(const std::string& path)
{
    // Through the stream buffer: the byte-by-byte iterator made unoptimised test builds spend
    // most of a decoded-video check reading FFmpeg's raw pictures.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string EncoderOptionsOf(const std::string& path)
{
    const std::string bytes = FileBytes(path);
    const std::size_t options = bytes.find("options: ");
    return options == std::string::npos ? std::string() : bytes.substr(options, bytes.find('\0', options) - options);
}

CVxSettingsMap SettingsOf(std::initializer_list<std::pair<const char*, CVxVariant>> values)
{
    CVxSettingsMap settings;
    for (const auto& value : values)
        settings.emplace(CVxString::fromUtf8(value.first), value.second);
    return settings;
}

CWriterKit::CWriterKit(IVxVideoEffectResourceManager* manager)
{
    IVxAVFileWriterFactory* made = nullptr;
    EXPECT_EQ(VxCreateFFMpegFileWriterFactory(manager, &made), VxResultSuccess);
    m_factory.reset(made);
}

CWriterKit::CWriterKit(CVxComPtr<IVxAVFileWriterFactory> factory)
    : m_factory(std::move(factory))
{
}

CVxComPtr<IVxAVFileWriter> CWriterKit::createWriter(
    const std::string& name, const CVxSettingsMap& settings, std::uint32_t flags)
{
    IVxAVFileWriter* writer = nullptr;
    EXPECT_EQ(m_factory->CreateWriter(m_folder.pathOf(name), settings, flags, &writer), VxResultSuccess);
    return CVxComPtr<IVxAVFileWriter>(writer);
}

void CWriterKit::writeFile(IVxAVFileWriter* writer, const SWriteRun& run, const VideoFrameMaker& makeFrame)
{
    ASSERT_NE(writer, nullptr);
    const SVxVideoResolution resolution { run.width, run.height, run.pixelAspectRatio, { 1, 1 }, run.bitDepth };
    if (run.video) {
        ASSERT_EQ(
            writer->AddVideoStream(resolution, run.frameRate, run.inputPixelFormat, run.rotation), VxResultSuccess);
    }
    if (run.audio) {
        ASSERT_EQ(writer->AddAudioStream(run.audioFormat), VxResultSuccess);
    }
    ASSERT_EQ(writer->Start(), VxResultSuccess);
    const int frameSize = run.audio ? writer->GetAudioFrameSize(0) : 0;
    const std::int64_t duration = std::int64_t(run.frames) * 1000000 * run.frameRate.den / run.frameRate.num;
    std::int64_t samplesWritten = 0;
    auto audioTime = [&] { return samplesWritten * 1000000 / run.audioFormat.sampleRate; };
    auto writeAudioUntil = [&](std::int64_t until) {
        while (run.audio && audioTime() < until) {
            CVxComPtr<IVxAudioSamples> samples = MakeToneSamples(run.audioFormat.sampleFormat,
                run.audioFormat.sampleRate, run.audioFormat.channelCount, frameSize, samplesWritten, 440.0);
            IVxAudioSamples* const buffers[] = { samples.get() };
            const std::int64_t times[] = { audioTime() };
            ASSERT_EQ(writer->WriteAudioSamples(buffers, times), VxResultSuccess);
            samplesWritten += frameSize;
        }
    };
    for (int i = 0; run.video && i < run.frames; ++i) {
        const std::int64_t time = run.videoTimes.empty()
            ? std::int64_t(i) * 1000000 * run.frameRate.den / run.frameRate.num
            : run.videoTimes[std::size_t(i)];
        writeAudioUntil(time);
        const CVxComPtr<IVxVideoFrame> frame
            = makeFrame ? makeFrame(i) : MakeTestPictureFrame(run.width, run.height, i, run.framePixelFormat);
        ASSERT_EQ(writer->WriteVideoFrame(frame.get(), time), VxResultSuccess) << "frame " << i;
    }
    writeAudioUntil(duration);
    writer->BeginVideoFlush();
    writer->BeginAudioFlush();
    ASSERT_EQ(writer->Finish(), VxResultSuccess);
}

void WriterTest::SetUp()
{
    LoggerTest::SetUp();
    VxSetLogToFile(true);
    kit = std::make_unique<CWriterKit>();
}

void WriterTest::TearDown()
{
    kit.reset();
    LoggerTest::TearDown();
}

bool WriterTest::logged(const std::string& text) const
{
    for (const std::string& record : fileRecords()) {
        if (record.find(text) != std::string::npos)
            return true;
    }
    return false;
}

namespace {

std::mutex g_ffmpegErrorsMutex;
std::vector<std::string> g_ffmpegErrors;

void recordFFmpegMessage(void* context, int level, const char* format, va_list arguments)
{
    if (level > AV_LOG_ERROR)
        return;
    char line[1024];
    int prefix = 1;
    av_log_format_line2(context, level, format, arguments, line, int(sizeof line), &prefix);
    const std::lock_guard<std::mutex> lock(g_ffmpegErrorsMutex);
    g_ffmpegErrors.emplace_back(line);
}

} // namespace

CFFmpegErrorRecorder::CFFmpegErrorRecorder()
{
    {
        const std::lock_guard<std::mutex> lock(g_ffmpegErrorsMutex);
        g_ffmpegErrors.clear();
    }
    av_log_set_callback(recordFFmpegMessage);
}

CFFmpegErrorRecorder::~CFFmpegErrorRecorder()
{
    av_log_set_callback(av_log_default_callback);
}

std::vector<std::string> CFFmpegErrorRecorder::messages() const
{
    const std::lock_guard<std::mutex> lock(g_ffmpegErrorsMutex);
    return g_ffmpegErrors;
}
