#pragma once

#include <cstdint>

// The trim window of a template clip fitted to the file that plays it, in microseconds.
struct SVxTemplateTrim {
    std::int64_t trimIn = 0;
    std::int64_t trimOut = 0;
};

// What a template clip of timeline length (out point - in point) plays of a file: a trim out of 0
// takes the whole file (a still: the timeline length); a window beyond the end of the stream
// keeps its length and ends there, or starts at 0 when it is longer than the stream.
// fileDuration is the file's, streamDuration that of the stream the clip plays.
SVxTemplateTrim VxFitTemplateTrim(const SVxTemplateTrim& trim, std::int64_t length, std::int64_t fileDuration,
    std::int64_t streamDuration, bool isStill);
