#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct AVFrame;

// Media files made at test time with FFmpeg's libraries, so that no large sample file is checked in.
// Every video frame carries its own number as a row of dark and light blocks in the luma plane,
// which survives lossy coding, so that a test reads back which frame a decoder produced.

enum class ETestVideoCodec { H264, Hevc, Mpeg4, Vp9 };

// A stretch of a stream, in microseconds from its first sample.
struct STestToneSpan {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

enum class ETestAudioCodec { Aac, Mp3, Mp2, Flac, PcmS16, Vorbis };

// One audio stream of a test file: channel c plays a sine of frequency * (c + 1) Hz at a quarter
// of full scale, so that a test can tell the channels apart.
struct STestAudioTrack {
    ETestAudioCodec codec = ETestAudioCodec::Aac;
    int sampleRate = 44100;
    int channels = 2;
    double frequency = 440.0;
    // When not empty the tone sounds only in these stretches (beeps), and the stream is silent
    // elsewhere.
    std::vector<STestToneSpan> beeps {};
    // When set, sample n of channel c (full scale 1) in place of the tone and its beeps.
    std::function<double(int channel, std::int64_t sample)> samples {};
};

struct STestVideoSpec {
    ETestVideoCodec codec = ETestVideoCodec::H264;
    // "mp4", "matroska", "mpegts", ... as FFmpeg names its muxers.
    std::string container = "mp4";
    int width = 320;
    int height = 240;
    int frameCount = 25;
    int frameRateNum = 25;
    int frameRateDen = 1;
    // A key frame every gopSize frames; 1 makes every frame a key frame.
    int gopSize = 12;
    // Most B-frames between two reference frames; 0 for none.
    int bFrames = 0;
    // 10-bit 4:2:0 instead of 8-bit.
    bool tenBit = false;
    // 8-bit 4:4:4 instead of 4:2:0 (H.264 and HEVC).
    bool chroma444 = false;
    // Called with each picture and its frame number after the picture is drawn, before it is encoded,
    // to paint over it.
    std::function<void(AVFrame* picture, int frame)> paint;
    // Coded as interlaced, top field first; the top field (even rows) carries number 2n and the
    // bottom field (odd rows) 2n + 1 for frame n.
    bool interlaced = false;
    // Clockwise turn in degrees that shows the picture upright, stored in the display matrix.
    int rotation = 0;
    // Frame durations in a 1, 1, 2 frame-time pattern instead of a constant rate.
    bool variableFrameRate = false;
    // Time of the first frame, microseconds.
    std::int64_t startTime = 0;
    // An audio track beside the video, as `audio` describes it.
    bool withAudio = false;
    STestAudioTrack audio { ETestAudioCodec::Aac, 48000, 2 };
};

// Video levels of a picture's quarters, top-left, top-right, bottom-left, bottom-right: greys, so
// that any YUV matrix shows them alike, and different, so that turns and flips show.
extern const int kTestQuarterLuma[4];
// A paint of STestVideoSpec that fills the luma plane with those quarters, over the frame number.
void VxPaintTestQuarters(AVFrame* picture, int frame);
// The level a video-range luma shows as in full-range RGB.
int VxTestFullRangeLevel(int videoLevel);

// Writes the video; false (with a line on standard error) when FFmpeg refuses.
bool VxWriteTestVideo(const std::string& path, const STestVideoSpec& media);
// The presentation time of frame n in microseconds, as written.
std::int64_t VxTestFrameTime(const STestVideoSpec& media, int frame);
// The duration of frame n in microseconds.
std::int64_t VxTestFrameDuration(const STestVideoSpec& media, int frame);

struct STestAudioSpec {
    // "ipod" (.m4a), "mp3", "wav", "flac", "ogg", "matroska", ... as FFmpeg names its muxers.
    std::string container = "ipod";
    // The streams in file order.
    std::vector<STestAudioTrack> tracks { STestAudioTrack {} };
    int durationMs = 1000;
    // Time of the first sample, microseconds.
    std::int64_t startTime = 0;
};

// Writes the audio file; false (with a line on standard error) when FFmpeg refuses.
bool VxWriteTestAudioFile(const std::string& path, const STestAudioSpec& media);
// What a channel holds at sample n of its stream, before the encoder quantises it.
double VxTestToneSample(const STestAudioTrack& track, int channel, std::int64_t sample);
// An AAC file (".m4a") of one track of 440 Hz (channel 2 880 Hz, ...).
bool VxWriteTestAudio(const std::string& path, int sampleRate, int channels, int durationMs);
// A still image in a gradient: PNG of RGB24 pixels, or JPEG (4:2:0) when the path ends in ".jpg".
bool VxWriteTestStill(const std::string& path, int width, int height);

// Reads the frame number back from a luma plane: bytesPerSample 1 for 8-bit, 2 for 10-bit
// little-endian samples; rowParity 0 reads even rows only, 1 odd rows only, -1 all rows. -1 when
// the blocks are not readable.
int VxTestFrameNumber(const std::uint8_t* luma, int lineSize, int bytesPerSample, int rowParity = -1);

// One segment file of VxWriteTestSegments: its place in the source, in microseconds from the
// source's first packet.
struct STestSegment {
    std::string path;
    std::int64_t start = 0;
    std::int64_t duration = 0;
};

// Copies the packets of a media file, unchanged, into segment files named by pattern with "%d" as
// the segment number: a new segment begins at the first key packet of the video stream (of the first
// stream without video) at or after each multiple of segmentDuration (microseconds). container as
// FFmpeg names its muxers. The segments in file order; empty (with a line on standard error) when
// FFmpeg refuses.
std::vector<STestSegment> VxWriteTestSegments(
    const std::string& source, const std::string& pattern, std::int64_t segmentDuration, const std::string& container);
