#pragma once

#include "CTemporaryFolder.h"
#include "IVxCafFile.h"
#include "IVxVideoFrame.h"
#include "VxTestCafBytes.h"
#include "VxTestMedia.h"

#include <QImage>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
