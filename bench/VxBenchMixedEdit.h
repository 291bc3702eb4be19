#pragma once

#include "CBenchFolder.h"
#include "CVxProjTimeline.h"

#include <cstdint>
#include <string>

class CVxStreamingContext;

// The edit users make of the files they bring, 27 s: a 1080p H.264 clip cut to a 720p one through
// a one-second fade, an MJPEG clip, a photograph with its default motion and an animated GIF in a
// row, an MP3 under all of it and a caption over the first two clips. The timeline is the editor's
// own, 1280 x 720 at 25 fps, exported at 1080p30 as the export dialog asks for it.
struct SMixedEditMedia {
    CBenchFolder folder { "tarnelo-bench-mixed" };
    std::string camera = folder.path() + "/camera.mp4";
    std::string screen = folder.path() + "/screen.mp4";
    std::string mjpeg = folder.path() + "/old-camera.avi";
    std::string photo = folder.path() + "/photo.png";
    std::string gif = folder.path() + "/animation.gif";
    std::string music = folder.path() + "/music.mp3";
    // The same edit for melt.
    std::string mlt = folder.path() + "/edit.mlt";
    std::string output = folder.path() + "/export.mp4";
};

constexpr std::int64_t kMixedEditDuration = 27000000;
// What the export dialog's 1080p30 choice hands the compile.
constexpr std::uint32_t kMixedEditHeight = 1080;
constexpr std::int32_t kMixedEditCompileFlags = 2081;
constexpr int kMixedEditFrameRate = 30;
// The editor's: timelines up to 33,177,600 pixels, GIF files as video, no default transitions.
constexpr int kMixedEditContextFlags = 0x22004;

// Written once per run with the ffmpeg command; null when they cannot be.
const SMixedEditMedia* mixedEditMedia();

// The edit as the editor builds it, on a context made with the editor's creation flags. Null when
// the model refuses it.
CVxRefPtr<CVxProjTimeline> mixedEditTimeline(CVxStreamingContext* context, const SMixedEditMedia& media);
