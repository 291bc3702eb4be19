#pragma once

#include "CBenchFolder.h"
#include "CVxProjTimeline.h"

#include <cstdint>
#include <string>
#include <vector>

class CVxStreamingContext;

// The reference edit that the export and playback rows share: 1920 x 1080 at 25 fps, 10 s, two
// clips with a one-second cross fade and stereo sound.
constexpr std::int64_t kBenchSecond = 1000000;
constexpr int kReferenceEditFrames = 250;

struct SReferenceMedia {
    CBenchFolder folder { "tarnelo-bench-edit-" };
    std::string first = folder.path() + "/first.mp4";
    std::string second = folder.path() + "/second.mp4";
    std::string output = folder.path() + "/export.mp4";
};

// A 1920 x 1080 25 fps H.264 clip of that many frames with stereo sound, a key frame every two
// seconds, as the benchmarks' media are made; false when FFmpeg refuses.
bool writeBenchClip(const std::string& path, int frames);

// Written once per run; null when they cannot be.
const SReferenceMedia* referenceMedia();

// The edit as the model holds it: the clips touch, so the default fade joins them over
// [4.5 s, 5.5 s); their sound crossfades there too. Null when the model refuses it.
CVxRefPtr<CVxProjTimeline> referenceTimeline(CVxStreamingContext* context, const SReferenceMedia& media);

// The peers' forms of the same edit: ffmpeg's inputs, filter graph and stream maps (the streams
// "[v]" and "[a]", 10 s), and melt's producers with their mix.
std::vector<std::string> ffmpegReferenceEdit(const SReferenceMedia& media);
std::vector<std::string> meltReferenceEdit(const SReferenceMedia& media);
