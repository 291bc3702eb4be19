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

// A decoded animation frame and, for animations that carry one, its separate alpha frame.
struct SVxCafFrames {
    CVxComPtr<IVxVideoFrame> color;
    CVxComPtr<IVxVideoFrame> alpha;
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

// A source of decoded animation frames that may decode ahead on threads of its own; the cache only
// calls it, on its own thread.
class CVxCafCacheManagerBase {
public:
    virtual ~CVxCafCacheManagerBase() = default;
    // Resets out, then fills what the source has of frame index of the animation; the colour frame
    // may be absent.
    virtual void GetFrame(const CVxString& path, std::uint32_t index, SVxCafFrames* out) = 0;
};

// The frame of an animation shown at a time in microseconds, or none: times are turned into frame
// numbers rounded down after adding 0.005 frame; past the last frame the play mode decides, and a
// loop range first folds the time into the range for the loop and ping-pong modes.
std::optional<std::uint32_t> CafFrameIndexAtTime(const SVxRational& frameRate, std::uint32_t frameCount,
    std::int64_t microseconds, std::int32_t playMode, const std::optional<SVxCafLoopRange>& loopRange);
