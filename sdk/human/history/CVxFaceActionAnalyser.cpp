/*
 * Turns the landmarks and head angles of successive frames into action flags. Each update first
 * prunes the histories of absent faces, then adds the new measurements of each remaining face and
 * has the history checks look for a blink or a rise. The histories count calls, not time, so
 * update is meant to run once a frame.
 */
#include "CVxFaceActionAnalyser.h"

#include "CVxVector2D.h"
#include "VxFaceActions.h"
#include "VxForgetMissingFaces_p.h"
#include "VxVector2D.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kActionHistoryLength = 6;
constexpr std::size_t kActionLandmarkValues = 212;

// The gap between two landmarks as a share of the face width, so that it does not depend on the
// face's size in the image: 6 pixels on a face 200 wide give 0.03.
float eyeOpenness(const SVxFaceDetection& face, int upper, int lower, float width)
{
    const std::vector<float>& p = face.landmarks;
    const CVxVector2D gap { p[std::size_t(2 * upper)] - p[std::size_t(2 * lower)],
        p[std::size_t(2 * upper + 1)] - p[std::size_t(2 * lower + 1)] };
    return vectorLength(gap) / width;
}

void appendToHistory(std::vector<float>& history, float value)
{
    history.push_back(value);
    // One value goes in per call, so dropping one is enough to hold the limit: the seventh pushes
    // out the first.
    if (history.size() > kActionHistoryLength)
        history.erase(history.begin());
}

} // namespace

void CVxFaceActionAnalyser::update(std::vector<SVxFaceDetection>& faces)
{
    VxForgetMissingFaces(m_histories, faces);
    for (SVxFaceDetection& face : faces) {
        // Openness needs the 106 landmarks; a face without them keeps no history.
        if (face.landmarks.size() < kActionLandmarkValues)
            continue;
        // The absolute value makes the order of the two edges irrelevant.
        const float width = std::fabs(face.rect[0] - face.rect[2]);
        const float left = eyeOpenness(face, 72, 73, width);
        const float right = eyeOpenness(face, 75, 76, width);
        const auto found = m_histories.find(face.id);
        if (found == m_histories.end()) {
            // A first sighting has nothing to compare with, so it only seeds the histories and
            // clears the flags.
            m_histories.emplace(face.id, SVxFaceActionHistory { { left }, { right }, { face.pitch }, { face.yaw } });
            face.faceActions[VxFaceAction::Blink] = 0;
            face.faceActions[VxFaceAction::HeadTurn] = 0;
            face.faceActions[VxFaceAction::HeadRaise] = 0;
            continue;
        }
        SVxFaceActionHistory& history = found->second;
        appendToHistory(history.leftEyeOpenness, left);
        appendToHistory(history.rightEyeOpenness, right);
        // The check sees the current frame too. From here on a flag is only written when its check
        // succeeds.
        if (VxBlinkInHistory(history.leftEyeOpenness, history.rightEyeOpenness))
            face.faceActions[VxFaceAction::Blink] = 1.0f;
        appendToHistory(history.pitch, face.pitch);
        if (VxRisesInHistory(history.pitch))
            face.faceActions[VxFaceAction::HeadRaise] = 1.0f;
        appendToHistory(history.yaw, face.yaw);
        if (VxRisesInHistory(history.yaw))
            face.faceActions[VxFaceAction::HeadTurn] = 1.0f;
    }
}
