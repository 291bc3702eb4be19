#pragma once

#include "CTemporaryFolder.h"
#include "IVxCafFile.h"
#include "IVxVideoFrame.h"
#include "VxTestMedia.h"

#include <QImage>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A CAF file as the tests write it, field by field from the layout: a 64-byte header, the frame
// index right after it (unless moved), then the payloads in order. Every field can be set to
// anything, so that tests write broken files as easily as good ones.
struct STestCafFile {
    std::string signature = ".CAF";
    std::uint32_t version = 2;
    std::uint32_t headerSize = 64;
    std::string payloadKind = "PNG ";
    std::uint32_t payloadFlags = 0;
    std::uint32_t width = 16;
    std::uint32_t height = 8;
    std::uint32_t pixelAspectNum = 1;
    std::uint32_t pixelAspectDen = 1;
    std::uint32_t frameRateNum = 25;
    std::uint32_t frameRateDen = 1;
    // The number of payloads when not set; records past the payloads point at the first one.
    std::optional<std::uint32_t> frameCount;
    // The records written, when fewer than the count: a header may claim more than the file holds.
    std::optional<std::uint32_t> recordsWritten;
    std::uint32_t defaultLoopMode = 0;
    std::uint32_t unnamed = 0;
    // Right after the header when not set; the table is written there only when it fits the
    // file's layout.
    std::optional<std::uint64_t> frameIndexOffset;
    std::vector<std::string> payloads;
    // Records written with other values than their payload's place: record number -> {offset, size}.
    std::map<std::uint32_t, std::pair<std::int64_t, std::uint32_t>> records;
};

// The bytes of the file.
std::string VxTestCafBytes(const STestCafFile& file);

// A width x height picture whose every pixel is qRgba(red, 255 - red, 40, alpha).
QImage VxTestCafPicture(int width, int height, int red, int alpha = 255);
// The bytes of the image in a format Qt writes ("PNG", "JPEG").
std::string VxTestImageBytes(const QImage& image, const char* format);
// count PNG (or JPEG) frames of 16 x 8 pixels; frame n has red 20 * n + 10.
std::vector<std::string> VxTestCafPictureFrames(int count, const char* format = "PNG");
// An animation of count such frames with the loop mode.
STestCafFile VxTestCafPictureAnimation(int count, std::uint32_t loopMode = 0);
// The red the test frames give frame n.
inline int VxTestCafRed(int frame)
{
    return 20 * frame + 10;
}

// The bytes of a test video, made once per process under the name.
std::string VxTestVideoBytes(const std::string& name, const STestVideoSpec& media);

// The test streams that CAF files embed: 30 frames of 256 x 64, a key frame every gopSize.
constexpr int kTestCafStreamWidth = 256;
constexpr int kTestCafStreamHeight = 64;
constexpr int kTestCafStreamFrames = 30;
STestVideoSpec VxTestCafStreamSpec(int gopSize = 10, int bFrames = 0);
std::string VxTestCafStreamBytes(int gopSize = 10, int bFrames = 0);
// A file of embedded streams of that size: colour, then alpha when given.
STestCafFile VxTestCafStreamsFile(std::vector<std::string> payloads);

// The red of a host frame's top-left pixel (RGBA, BGRA, ARGB and GRAY8 frames); -1 for another
// layout.
int VxRedOfFrame(IVxVideoFrame* frame);
// The red of a cache result's colour frame; -1 without one.
int VxRedOfCafFrames(const SVxCafFrames& frames);
// The number the test video drew into the frame's plane, read as luma; -1 when it is not readable.
int VxTestFrameNumberOfPlane(IVxVideoFrame* frame, int plane);

// A folder for the test's files.
CTemporaryFolder& VxCafTestFolder();
// Writes the file under the name in the test folder (and "<name>.json" with that text when given).
CVxString VxWriteTestCafFile(
    const std::string& name, const STestCafFile& file, const std::optional<std::string>& companion = std::nullopt);
