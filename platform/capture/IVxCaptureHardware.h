#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The cameras and the microphone of the machine, as raw pictures and 16-bit samples with their
// times on the monotonic clock (microseconds). What the SDK makes of them is its own business.

// The picture layouts taken from cameras; compressed ones are not.
enum class EVxCameraPixelLayout { Yuyv422, Nv12, Yuv420 };

struct SVxCameraFormat {
    int width = 0;
    int height = 0;
    EVxCameraPixelLayout layout = EVxCameraPixelLayout::Yuyv422;
    int frameRateNumerator = 30;
    int frameRateDenominator = 1;
};

struct SVxCameraInfo {
    std::string name;
    std::string path;
};

// One picture, valid only while the callback that receives it runs. Planes follow one another
// without gaps between them, each line lineSize bytes (half that for the chroma planes of Yuv420).
struct SVxCameraFrame {
    const unsigned char* data = nullptr;
    std::size_t bytes = 0;
    SVxCameraFormat format;
    int lineSize = 0;
    std::int64_t timeUs = 0;
};

// An opened camera. Its members are called from one thread at a time; destruction stops it.
class IVxCamera {
public:
    virtual ~IVxCamera() = default;

    // What the camera offers in the layouts above, largest first.
    virtual std::vector<SVxCameraFormat> formats() = 0;
    // Streams in the format the device grants for the request; false when it grants none of ours.
    virtual bool start(const SVxCameraFormat& requested, SVxCameraFormat* granted) = 0;
    virtual void stop() = 0;
    // Waits up to timeoutMs for the next picture and hands it to deliver: 1 when one came, 0 when
    // none came in time, a negative errno when the device failed.
    virtual int readFrame(int timeoutMs, const std::function<void(const SVxCameraFrame&)>& deliver) = 0;
};

// Signed 16-bit samples, channels interleaved.
struct SVxMicrophoneFormat {
    int sampleRate = 44100;
    int channelCount = 1;
};

// An opened microphone, capturing from its opening. Its members are called from one thread at a
// time; destruction closes it.
class IVxMicrophone {
public:
    virtual ~IVxMicrophone() = default;

    virtual SVxMicrophoneFormat format() const = 0;
    // Waits up to timeoutMs for sound and reads at most maxFrames frames into samples: the count,
    // 0 when none came in time, a negative errno when the device failed. *timeUs gets the time of
    // the first frame read.
    virtual int read(std::int16_t* samples, int maxFrames, int timeoutMs, std::int64_t* timeUs) = 0;
};

// What the machine has. Any thread may call it.
class IVxCaptureHardware {
public:
    virtual ~IVxCaptureHardware() = default;

    virtual std::vector<SVxCameraInfo> cameras() = 0;
    // Null when the camera of that index is missing or cannot be opened.
    virtual std::unique_ptr<IVxCamera> openCamera(std::size_t index) = 0;
    // The default microphone in a format as near to the request as it takes; null when none opens.
    virtual std::unique_ptr<IVxMicrophone> openMicrophone(const SVxMicrophoneFormat& requested) = 0;
};

// The bytes of one picture of the format whose lines are lineSize bytes.
std::size_t VxCameraFrameBytes(const SVxCameraFormat& format, int lineSize);
