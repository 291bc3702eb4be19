// Hands arbitrary bytes to the face detector, landmark and tracker networks as a face model file
// would: the engine verifies them first, then each wrapper finds its tensors by its built-in names
// and checks their sizes, or refuses with a code. A wrapper that is built runs once on a picture of
// its input size. No crash, no read outside the outputs.
#include "CVxFaceDetectorNet.h"
#include "CVxFaceLandmarkNet.h"
#include "CVxFaceTracker.h"
#include "VxPixelFormat.h"

#include <cstdint>
#include <vector>

namespace {

// Larger inputs are valid too, only slow to run for every input the fuzzer tries.
constexpr int kFaceFuzzMaxSide = 128;
constexpr int kFaceFuzzFrameWidth = 96;
constexpr int kFaceFuzzFrameHeight = 64;

bool faceFuzzSmall(int width, int height)
{
    return width <= kFaceFuzzMaxSide && height <= kFaceFuzzMaxSide;
}

// A grey picture of four bytes a pixel.
struct SFaceFuzzPicture {
    SFaceFuzzPicture(int width, int height)
        : bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 90)
    {
        planes.data[0] = bytes.data();
        planes.lineSize[0] = width * 4;
    }
    std::vector<std::uint8_t> bytes;
    SVxImagePlanes planes;
};

void fuzzDetector(const std::uint8_t* data, std::size_t size, const SVxcFaceConfig& config)
{
    const std::vector<float> priors(4096, 0.5f);
    int code = -1;
    CVxFaceDetectorNet detector(
        data, size, priors.data(), static_cast<int>(priors.size()), &code, config, { 1, 2, 0 }, 0, {});
    if (code != 0 || !faceFuzzSmall(detector.inputWidth(), detector.inputHeight()))
        return;
    SFaceFuzzPicture picture(detector.inputWidth(), detector.inputHeight());
    std::vector<std::int32_t> boxes;
    std::vector<float> scores;
    detector.run(
        picture.planes, detector.inputWidth(), detector.inputHeight(), &boxes, &scores, 0.5f, VxPixelFormatRGBA);
}

void fuzzLandmarks(const std::uint8_t* data, std::size_t size, const SVxcFaceConfig& config)
{
    int code = -1;
    CVxFaceLandmarkNet landmarks(data, size, &code, config, { 1, 2, 2 }, 0, {});
    if (code != 0 || !faceFuzzSmall(landmarks.inputWidth(), landmarks.inputHeight()))
        return;
    SFaceFuzzPicture picture(landmarks.inputWidth(), landmarks.inputHeight());
    std::vector<SVxcPoint2f> points(240);
    float score = 0.0f;
    landmarks.runWithScore(picture.planes, VxPixelFormatRGBA, 0, 0, 1.0f, points.data(), &score, true);
}

void fuzzTracker(const std::uint8_t* data, std::size_t size, const SVxcFaceConfig& config)
{
    int code = -1;
    CVxFaceTracker tracker(data, size, &code, config, { 1, 2, 1 }, SVxcFaceTrackerSettings(), 0, {});
    if (code != 0 || !faceFuzzSmall(tracker.inputWidth(), tracker.inputHeight()))
        return;
    SFaceFuzzPicture frame(kFaceFuzzFrameWidth, kFaceFuzzFrameHeight);
    bool found = false;
    SVxcFaceBox box {};
    tracker.trackInFrame(frame.planes, kFaceFuzzFrameWidth, kFaceFuzzFrameHeight, 90, VxPixelFormatRGBA, 1,
        { 10, 10, 40, 40 }, &found, &box);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SVxcFaceConfig config;
    config.runMode = 1;
    fuzzDetector(data, size, config);
    fuzzLandmarks(data, size, config);
    fuzzTracker(data, size, config);
    return 0;
}
