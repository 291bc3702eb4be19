#include "VxFaceActions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kActionMeshValues = 318;
constexpr std::size_t kBlinkMinimumHistory = 6;
constexpr float kBlinkStep = 0.005f;
constexpr float kBlinkFirstDrop = 0.01f;
constexpr float kRiseDegrees = 10.0f;
constexpr float kRiseMinimumCap = 180.0f;

float vertexDistance(const std::vector<float>& vertices, int a, int b)
{
    const float* p = &vertices[std::size_t(a) * 3];
    const float* q = &vertices[std::size_t(b) * 3];
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

bool blinkInOneHistory(const std::vector<float>& history)
{
    if (history.size() < kBlinkMinimumHistory)
        return false;
    float reference = history.front();
    float drop = kBlinkFirstDrop;
    float before = history.front();
    float after = history.front();
    for (std::size_t i = 1; i < history.size(); ++i) {
        const float value = history[i];
        const float step = reference - value;
        if (step <= kBlinkStep)
            continue;
        if (step > drop) {
            drop = step;
            before = reference;
            after = value;
        }
        reference = value;
    }
    return drop > after || drop > 0.5f * before;
}

} // namespace

void VxFaceMouthOpenness(SVxHumanDetectionData& result)
{
    for (SVxFaceDetection& face : result.faces) {
        if (face.meshVertices.size() != kActionMeshValues)
            continue;
        const float eyes = vertexDistance(face.meshVertices, 77, 74);
        const float opening = face.extraVertices.size() >= 112 * 3 ? vertexDistance(face.extraVertices, 111, 95)
                                                                   : vertexDistance(face.meshVertices, 102, 98);
        face.faceActions[VxFaceAction::MouthOpenness] = opening / eyes * 1.2f;
    }
}

void VxFaceCopyExpressionAction(SVxHumanDetectionData& result)
{
    for (SVxFaceDetection& face : result.faces)
        face.faceActions[VxFaceAction::Expression] = face.expression[57];
}

bool VxBlinkInHistory(const std::vector<float>& left, const std::vector<float>& right)
{
    return blinkInOneHistory(left) || blinkInOneHistory(right);
}

bool VxRisesInHistory(const std::vector<float>& history)
{
    if (history.empty())
        return false;
    const float minimum = std::min(kRiseMinimumCap, *std::min_element(history.begin(), history.end()));
    return history.back() - minimum > kRiseDegrees;
}

float VxLandmarkScoreDeficit(const SVxFaceDetection& face)
{
    float sum = 0;
    for (std::size_t i = 84; i <= 103 && i < face.landmarkScores.size(); ++i)
        sum += face.landmarkScores[i];
    return 1 - sum / 20;
}
