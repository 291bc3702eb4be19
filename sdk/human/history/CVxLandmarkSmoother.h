#pragma once

#include "SVxFaceDetection.h"

#include <unordered_map>
#include <vector>

// Damps the jitter of each face's 2D landmarks across frames, keyed by the face's tracking id: a
// face whose points moved on average by about 6.9 pixels or more is taken as it is, smaller moves
// are blended towards the previous frame in proportion to the mean squared move. A face id missing
// from a frame is forgotten. Runs on the thread that drives the detector.
class CVxLandmarkSmoother {
public:
    CVxLandmarkSmoother();

    // Smooths landmarks and extra landmarks of every face in place; always true.
    bool smooth(std::vector<SVxFaceDetection>& faces);

private:
    using PointHistory = std::unordered_map<int, std::vector<float>>;

    PointHistory m_landmarks;
    PointHistory m_extraLandmarks;
};
