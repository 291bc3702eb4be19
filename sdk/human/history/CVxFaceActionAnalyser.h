#pragma once

#include "SVxFaceDetection.h"

#include <map>
#include <vector>

// Short per-face histories, at most 6 values each: the openness of each eye, and the pitch and
// yaw in degrees.
struct SVxFaceActionHistory {
    std::vector<float> leftEyeOpenness;
    std::vector<float> rightEyeOpenness;
    std::vector<float> pitch;
    std::vector<float> yaw;
};

// Flags blinks, head turns and head raises in faceActions from each face's recent frames, keyed by
// tracking id; a face id missing from a frame loses its history. Runs on the thread that drives
// the detector.
class CVxFaceActionAnalyser {
public:
    void update(std::vector<SVxFaceDetection>& faces);

    const std::map<int, SVxFaceActionHistory>& histories() const { return m_histories; }

private:
    std::map<int, SVxFaceActionHistory> m_histories;
};
