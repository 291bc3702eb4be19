#pragma once

#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxVideoFrame.h"
#include "SVxRational.h"

#include <cstdint>
#include <memory>
#include <optional>

// Play modes of an animation: once (no frame after the last), loop, forward then backward, and
// hold the last frame.
enum EVxCafPlayMode : std::int32_t {
    VxCafPlayOnce = 0,
    VxCafPlayLoop = 1,
    VxCafPlayPingPong = 2,
    VxCafPlayHoldLast = 3,
};

// A stretch of an animation played repeatCount times (forever when not above 0). Plain value.
struct SVxCafLoopRange {
    float startMilliseconds;
    float endMilliseconds;
    float repeatCount;
};

// A decoded animation frame and, for animations that carry one, its separate alpha frame, with the
// pixel aspect ratio they are shown at.
struct SVxCafFrames {
    CVxComPtr<IVxVideoFrame> color;
    CVxComPtr<IVxVideoFrame> alpha;
    SVxRational pixelAspectRatio { 1, 1 };
};

// A reader of one ".CAF" animation file, which the media readers provide (IVxCafFileOpener). Used
// on one thread at a time; closes the file when destroyed.
class IVxCafFile {
public:
    virtual ~IVxCafFile() = default;

    virtual bool IsOpen() const = 0;
    virtual std::int32_t PlayMode() const = 0;
    virtual std::uint32_t FrameCount() const = 0;
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    virtual SVxRational PixelAspectRatio() const = 0;
    virtual SVxRational FrameRate() const = 0;
    virtual std::optional<SVxCafLoopRange> LoopRange() const = 0;
    // Frame n in host memory; no colour frame when it cannot be decoded.
    virtual SVxCafFrames DecodeFrame(std::uint32_t index) = 0;
};

// Opens animation files for the effect framework. The library of the media readers installs its
// opener when it starts; until then no animation opens.
class IVxCafFileOpener {
public:
    virtual ~IVxCafFileOpener() = default;
    // A reader of the file, or null when it does not open.
    virtual std::unique_ptr<IVxCafFile> Open(const CVxString& path, std::uint32_t flags) = 0;
};

// Replaces the process's opener (null removes it). Safe on any thread.
void VxInstallCafFileOpener(std::shared_ptr<IVxCafFileOpener> opener);
// A reader through the installed opener; null without one, for an empty path or a file that does
// not open.
std::unique_ptr<IVxCafFile> VxOpenCafFile(const CVxString& path, std::uint32_t flags);

// Decoded frames of several animations, which the media readers provide: a cache that decodes on
// its caller's thread and one that decodes ahead on a thread pool. Every operation resets out
// first, then fills what the cache has; the colour frame may be absent.
class CVxCafCacheManagerBase {
public:
    virtual ~CVxCafCacheManagerBase() = default;
    // The frame shown at the time (microseconds) in the play mode, the file's own for a negative
    // one, loaded when the cache does not hold it yet.
    virtual void LoadFrameAtTime(
        const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrames* out)
        = 0;
    // Frame index of the animation when the cache holds it; never loads.
    virtual void GetFrame(const CVxString& path, std::uint32_t index, SVxCafFrames* out) = 0;
    // The held frame shown at the time in the play mode, taken as given; never loads.
    virtual void FindFrameAtTime(
        const CVxString& path, std::int64_t microseconds, std::int32_t playMode, SVxCafFrames* out)
        = 0;
    // Drops every frame and closes every file.
    virtual void Clear() = 0;
};

class CVxThreadPool;

// Makes the frame cache that a resource manager shares between the effects of its thread, decoding
// on the pool and holding at most frameLimit frames.
using VxCafCacheManagerCreator
    = std::unique_ptr<CVxCafCacheManagerBase> (*)(CVxThreadPool* pool, std::int32_t frameLimit);

// Replaces the process's creator (null removes it); the library of the media readers installs its
// own when it starts. Safe on any thread.
void VxInstallCafCacheManagerCreator(VxCafCacheManagerCreator creator);
// A cache through the installed creator; null without one.
std::unique_ptr<CVxCafCacheManagerBase> VxCreateCafCacheManager(CVxThreadPool* pool, std::int32_t frameLimit);

// The frame of an animation shown at a time in microseconds, or none: times are turned into frame
// numbers rounded down after adding 0.005 frame; past the last frame the play mode decides, and a
// loop range first folds the time into the range for the loop and ping-pong modes.
std::optional<std::uint32_t> CafFrameIndexAtTime(const SVxRational& frameRate, std::uint32_t frameCount,
    std::int64_t microseconds, std::int32_t playMode, const std::optional<SVxCafLoopRange>& loopRange);
