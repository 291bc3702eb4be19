/*
 * Steadies landmarks by blending each face's new points with those kept from the previous frame.
 * Landmarks and extra landmarks go through the same routine with separate histories, so each array
 * gets its own blend weight.
 */
#include "CVxLandmarkSmoother.h"

#include "VxForgetMissingFaces_p.h"

#include <algorithm>

namespace {

constexpr std::size_t kSmootherBuckets = 8;
constexpr float kSmootherFullMove = 47.0f; // squared pixels a point may move before it is taken as is

using SmootherHistory = std::unordered_map<int, std::vector<float>>;

void smoothPoints(
    SmootherHistory& history, std::vector<SVxFaceDetection>& faces, std::vector<float> SVxFaceDetection::*field)
{
    VxForgetMissingFaces(history, faces);
    for (SVxFaceDetection& face : faces) {
        std::vector<float>& points = face.*field;
        if (points.empty())
            continue;
        const auto previous = history.find(face.id);
        // Another landmark model gives another length: the entry starts afresh.
        if (previous != history.end() && previous->second.size() == points.size()) {
            const std::vector<float>& q = previous->second;
            float squared = 0;
            for (std::size_t j = 0; j < points.size(); ++j)
                squared += (points[j] - q[j]) * (points[j] - q[j]);
            // One weight serves the whole face, so its shape moves as one. With 106 points and a
            // squared sum of 2491, the weight is 2491 / (47 * 106) = 0.5, halfway between old and
            // new; from 4982 on it is 1.
            const float blend = std::min(1.0f, squared / (kSmootherFullMove * float(points.size() / 2)));
            for (std::size_t j = 0; j < points.size(); ++j)
                points[j] = (1 - blend) * q[j] + blend * points[j];
        }
        // The blended points are stored, not the raw ones, so a slow drift builds up distance and
        // is followed.
        history[face.id] = points;
    }
}

} // namespace

CVxLandmarkSmoother::CVxLandmarkSmoother()
    : m_landmarks(kSmootherBuckets)
    , m_extraLandmarks(kSmootherBuckets)
{
    m_landmarks.max_load_factor(1.0f);
    m_extraLandmarks.max_load_factor(1.0f);
}

bool CVxLandmarkSmoother::smooth(std::vector<SVxFaceDetection>& faces)
{
    smoothPoints(m_landmarks, faces, &SVxFaceDetection::landmarks);
    smoothPoints(m_extraLandmarks, faces, &SVxFaceDetection::extraLandmarks);
    return true;
}
