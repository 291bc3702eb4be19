#pragma once

#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"
#include "SVxcFaceResult.h"
#include "VxcFaceNetwork.h"
#include "VxcFaceTensorTables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The landmark network's tensor names from a face model file; the visibility name may be empty.
struct SVxcFaceLandmarkNames {
    bool valid = false;
    std::string inputName;
    std::string pointsName;
    std::string anglesName;
    std::string scoreName;
    std::string visibilityName;
};

// One landmark network of a face model: a prepared face crop in, points in frame pixels out, with
// pose angles, a face score and point visibility where the network has them. The bytes stay the face
// context's. The runs share one preparation and differ in the outputs they decode and in how the crop
// maps to the frame: (x0, y0) is the crop's origin in the frame, the scales take crop pixels to frame
// pixels. A points buffer holds 106 points, followed by 134 for a network with second points.
class CVxFaceLandmarkNet {
public:
    // code: 0; 1 without bytes; 9 without an interpreter; 11 without a session; 2 input missing (also
    // for a "240" model of a version no table holds); 3 a named output missing; 4 a named output not
    // float or smaller than a run reads (212 point values, 268 second-point values, 3 angles, 2
    // scores, 212 visibility values).
    CVxFaceLandmarkNet(const std::uint8_t* modelBytes, std::size_t length, int* code, const SVxcFaceConfig& config,
        const SVxcModelVersion& version, int landmarkType, const SVxcFaceLandmarkNames& names);

    void setMean(const std::vector<float>& values) { m_norm.setMean(values); }
    void setScale(const std::vector<float>& values) { m_norm.setScale(values); }

    // Each returns 0; 1 without a crop or a points buffer; 5 for a pixel format without a kernel; 13
    // when the run fails.
    int runWithVisibility(const SVxImagePlanes& crop, int pixelFormat, float x0, float y0, float scaleX, float scaleY,
        SVxcPoint2f* points, float* score, std::vector<float>* visibility);
    int runTwoOutputs(const SVxImagePlanes& crop, int pixelFormat, float x0, float y0, float scale, SVxcPoint2f* points,
        SVxcPoint2f* secondPoints);
    int runSingleOutput(
        const SVxImagePlanes& crop, int pixelFormat, float x0, float y0, float scale, SVxcPoint2f* points);
    // mirrored: the crop was flipped, and the points are those of the unflipped face.
    int runWithScore(const SVxImagePlanes& crop, int pixelFormat, float x0, float y0, float scale, SVxcPoint2f* points,
        float* score, bool mirrored);

    // The last run's angle outputs 2, 1, 0 times the angle scale; zeros without an angle output.
    std::array<float, 3> poseAngles() const;
    bool hasAngles() const { return !m_anglesName.empty(); }
    bool hasSecondPoints() const { return !m_secondPointsName.empty(); }
    float angleScale() const { return m_angleScale; }
    int inputWidth() const { return m_network.inputWidth(); }
    int inputHeight() const { return m_network.inputHeight(); }
    int inputChannels() const { return m_network.inputChannels(); }
    const SVxcFaceNormalisation& normalisation() const { return m_norm; }
    const std::string& inputName() const { return m_inputName; }
    const std::string& pointsName() const { return m_pointsName; }
    const std::string& secondPointsName() const { return m_secondPointsName; }
    const std::string& anglesName() const { return m_anglesName; }
    const std::string& scoreName() const { return m_scoreName; }
    const std::string& visibilityName() const { return m_visibilityName; }

private:
    struct SOutput {
        const std::string* name;
        CMnTensor** tensor;
        int needed;
    };

    int construct(const std::uint8_t* modelBytes, std::size_t length, const SVxcFaceConfig& config,
        const SVxcModelVersion& version, int landmarkType, const SVxcFaceLandmarkNames& names);
    // The name source: 0 or 1 the type's table, 2 the extra-point table, 3 the main table.
    int takeBuiltInNames(const SVxcModelVersion& version, int landmarkType);
    void takeBuiltInNorm(const SVxcModelVersion& version, int landmarkType, int source);
    int findOutputs();
    int prepareAndRun(const SVxImagePlanes& crop, int pixelFormat, const void* points);
    // The main points, then the second points after them.
    template <typename Mapping> void mapIntoOneBuffer(SVxcPoint2f* points, Mapping map) const;
    float faceScore() const;

    std::string m_inputName;
    std::string m_pointsName;
    std::string m_secondPointsName;
    std::string m_anglesName;
    std::string m_scoreName;
    std::string m_visibilityName;
    SVxcFaceNormalisation m_norm { { 127.5f, 127.5f, 127.5f }, { 0.0078125f, 0.0078125f, 0.0078125f }, 127.5f,
        0.0078125f };
    VxcFaceNetwork m_network;
    CMnTensor* m_points = nullptr;
    CMnTensor* m_secondPoints = nullptr;
    CMnTensor* m_angles = nullptr;
    CMnTensor* m_score = nullptr;
    CMnTensor* m_visibility = nullptr;
    std::vector<float> m_visibilityScratch;
    std::array<float, 3> m_lastAngles {};
    float m_angleScale = 1.0f;
};
