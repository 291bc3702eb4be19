#pragma once

#include "CVxString.h"
#include "SVxRational.h"

#include <cstdint>
#include <vector>

struct SVxWebSegment {
    std::int64_t start = 0; // microseconds: the durations of the segments before it
    std::int64_t duration = 0; // microseconds, above 0
    CVxString url; // host + "/" + the segment line
};

// What a web media playlist says of its asset, so that nothing is probed over the network. A plain
// record, owned by whoever loaded it and not changed after loading.
class CVxWebAVFileInfo {
public:
    // The parser's state, handed to every tag handler.
    struct ParseContext {
        CVxWebAVFileInfo* info = nullptr;
        std::int64_t segmentStart = 0;
        std::int64_t pendingDuration = 0;
    };

    // The segment that holds the time, or -1.
    int segmentIndexAt(std::int64_t time) const;

    bool live = false;
    int mediaType = -1; // 0 video, 1 audio, 2 image
    std::int64_t duration = 0; // microseconds
    int videoStreamCount = 0;
    int width = 0;
    int height = 0;
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational frameRate { 0, 0 };
    int gopSize = 0;
    int displayRotation = 0; // quarter turns
    int audioStreamCount = 0;
    int sampleRate = 0;
    int channelCount = 0;
    CVxString host;
    CVxString assetUuid;
    std::vector<SVxWebSegment> segments;
};
