#include "CVxFaceLandmarkNet.h"

#include "VxcLandmarkMapping.h"

#include <cmath>

namespace {

constexpr float kLandmarkDegreesPerRadian = 57.29578f;
constexpr int kLandmarkAngleValues = 3;
constexpr int kLandmarkScoreValues = 2;
constexpr int kLandmarkMainPointCount = kVxcMainLandmarkValues / 2;

const float* landmarkValues(const CMnTensor* tensor)
{
    return tensor ? tensor->host<float>() : nullptr;
}

} // namespace

CVxFaceLandmarkNet::CVxFaceLandmarkNet(const std::uint8_t* modelBytes, std::size_t length, int* code,
    const SVxcFaceConfig& config, const SVxcModelVersion& version, int landmarkType, const SVxcFaceLandmarkNames& names)
{
    *code = construct(modelBytes, length, config, version, landmarkType, names);
}

int CVxFaceLandmarkNet::construct(const std::uint8_t* modelBytes, std::size_t length, const SVxcFaceConfig& config,
    const SVxcModelVersion& version, int landmarkType, const SVxcFaceLandmarkNames& names)
{
    if (!modelBytes || length == 0)
        return 1;
    const VxcFaceNetwork::OpenResult opened = m_network.open(modelBytes, length, config.landmarkThreads, 0, 0);
    if (opened != VxcFaceNetwork::OpenResult::Opened)
        return opened == VxcFaceNetwork::OpenResult::NoInterpreter ? 9 : 11;
    int source = -1;
    if (names.valid) {
        m_inputName = names.inputName;
        m_pointsName = names.pointsName;
        m_anglesName = names.anglesName;
        m_scoreName = names.scoreName;
        m_visibilityName = names.visibilityName;
    } else {
        source = takeBuiltInNames(version, landmarkType);
    }
    if (!m_network.findInput(m_inputName))
        return 2;
    const int outputs = findOutputs();
    if (outputs != 0)
        return outputs;
    if (source >= 0)
        takeBuiltInNorm(version, landmarkType, source);
    return 0;
}

int CVxFaceLandmarkNet::takeBuiltInNames(const SVxcModelVersion& version, int landmarkType)
{
    if (landmarkType != 1) {
        if (version < SVxcModelVersion { 1, 2, 2 })
            m_angleScale = kLandmarkDegreesPerRadian;
        if (const auto* row = lookupOrLatest(VxcFaceLandmarkNameTable(0), version)) {
            m_inputName = (*row)[0];
            m_pointsName = (*row)[1];
            m_anglesName = row->size() > 2 ? (*row)[2] : std::string();
            m_scoreName = row->size() > 3 ? (*row)[3] : std::string();
        }
        return 0;
    }
    if (const auto* row = lookupExact(VxcFaceLandmarkNameTable(1), version)) {
        m_inputName = (*row)[0];
        m_pointsName = (*row)[1];
        m_secondPointsName = row->size() > 2 ? (*row)[2] : std::string();
        m_anglesName = row->size() > 3 ? (*row)[3] : std::string();
        return 1;
    }
    // A version no table holds finds no input name and is refused with the input's code.
    if (m_network.outputCount() == 1) {
        if (const auto* row = lookupExact(VxcFaceExtraLandmarkNameTable(), version)) {
            m_inputName = (*row)[0];
            m_secondPointsName = (*row)[1];
        }
        return 2;
    }
    if (const auto* row = lookupExact(VxcFaceMainLandmarkNameTable(), version)) {
        m_inputName = (*row)[0];
        m_pointsName = (*row)[1];
        m_scoreName = (*row)[2];
        m_anglesName = (*row)[3];
    }
    return 3;
}

void CVxFaceLandmarkNet::takeBuiltInNorm(const SVxcModelVersion& version, int landmarkType, int source)
{
    const VxcFaceNormTable& table = source == 2 ? VxcFaceExtraLandmarkNormTable()
        : source == 3                           ? VxcFaceMainLandmarkNormTable()
                                                : VxcFaceLandmarkNormTable(landmarkType);
    const std::array<float, 6>* row = lookupExact(table, version);
    if (!row)
        return;
    m_norm.setMean({ (*row)[0], (*row)[1], (*row)[2] });
    m_norm.setScale({ (*row)[3], (*row)[4], (*row)[5] });
}

int CVxFaceLandmarkNet::findOutputs()
{
    const SOutput outputs[] = {
        { &m_pointsName, &m_points, kVxcMainLandmarkValues },
        { &m_secondPointsName, &m_secondPoints, kVxcExtraLandmarkValues },
        { &m_anglesName, &m_angles, kLandmarkAngleValues },
        { &m_scoreName, &m_score, kLandmarkScoreValues },
        { &m_visibilityName, &m_visibility, kVxcMainLandmarkValues },
    };
    for (const SOutput& output : outputs) {
        if (output.name->empty())
            continue;
        int count = 0;
        const VxcFaceNetwork::OutputResult found = m_network.findOutput(*output.name, output.tensor, &count);
        if (found == VxcFaceNetwork::OutputResult::Missing)
            return 3;
        // The runs read this many values whatever the output holds.
        if (found == VxcFaceNetwork::OutputResult::NotFloat || count < output.needed)
            return 4;
    }
    return 0;
}

int CVxFaceLandmarkNet::prepareAndRun(const SVxImagePlanes& crop, int pixelFormat, const void* points)
{
    if (!crop.data[0] || !points)
        return 1;
    const int filled = m_network.fillInput(crop.data[0], crop.lineSize[0], pixelFormat, m_norm);
    if (filled != 0)
        return filled;
    if (!m_network.run())
        return 13;
    for (const CMnTensor* output : { m_points, m_secondPoints, m_angles, m_score, m_visibility })
        if (output && !output->host())
            return 13;
    if (const float* angles = landmarkValues(m_angles))
        for (int angle = 0; angle < kLandmarkAngleValues; ++angle)
            m_lastAngles[static_cast<std::size_t>(angle)] = angles[angle] * m_angleScale;
    return 0;
}

template <typename Mapping> void CVxFaceLandmarkNet::mapIntoOneBuffer(SVxcPoint2f* points, Mapping map) const
{
    SVxcPoint2f* next = points;
    if (const float* main = landmarkValues(m_points)) {
        map(main, kVxcMainLandmarkValues, next);
        next += kLandmarkMainPointCount;
    }
    if (const float* second = landmarkValues(m_secondPoints))
        map(second, kVxcExtraLandmarkValues, next);
}

float CVxFaceLandmarkNet::faceScore() const
{
    const float* logits = landmarkValues(m_score);
    if (!logits)
        return 0.0f;
    // e^s1 / (e^s0 + e^s1), without overflow for large logits.
    return 1.0f / (1.0f + std::exp(logits[0] - logits[1]));
}

std::array<float, 3> CVxFaceLandmarkNet::poseAngles() const
{
    if (!m_angles)
        return { 0.0f, 0.0f, 0.0f };
    return { m_lastAngles[2], m_lastAngles[1], m_lastAngles[0] };
}

int CVxFaceLandmarkNet::runWithVisibility(const SVxImagePlanes& crop, int pixelFormat, float x0, float y0, float scaleX,
    float scaleY, SVxcPoint2f* points, float* score, std::vector<float>* visibility)
{
    const int ran = prepareAndRun(crop, pixelFormat, points);
    if (ran != 0)
        return ran;
    mapIntoOneBuffer(points, [&](const float* values, int count, SVxcPoint2f* out) {
        VxcMapLandmarksCentred(values, count, inputWidth(), inputHeight(), scaleX, scaleY, x0, y0, out);
    });
    if (score)
        *score = faceScore();
    if (!visibility)
        return 0;
    if (const float* pairs = landmarkValues(m_visibility))
        VxcLandmarkVisibility(pairs, &m_visibilityScratch, visibility);
    else
        visibility->clear();
    return 0;
}

int CVxFaceLandmarkNet::runTwoOutputs(const SVxImagePlanes& crop, int pixelFormat, float x0, float y0, float scale,
    SVxcPoint2f* points, SVxcPoint2f* secondPoints)
{
    const int ran = prepareAndRun(crop, pixelFormat, points);
    if (ran != 0)
        return ran;
    const float* main = landmarkValues(m_points);
    const float* second = landmarkValues(m_secondPoints);
    if (main && second && secondPoints)
        VxcMapLandmarksUnitPair(main, second, inputWidth(), inputHeight(), scale, x0, y0, points, secondPoints);
    else if (main)
        VxcMapLandmarksUnit(main, inputWidth(), inputHeight(), scale, x0, y0, points);
    return 0;
}

int CVxFaceLandmarkNet::runSingleOutput(
    const SVxImagePlanes& crop, int pixelFormat, float x0, float y0, float scale, SVxcPoint2f* points)
{
    return runTwoOutputs(crop, pixelFormat, x0, y0, scale, points, nullptr);
}

int CVxFaceLandmarkNet::runWithScore(const SVxImagePlanes& crop, int pixelFormat, float x0, float y0, float scale,
    SVxcPoint2f* points, float* score, bool mirrored)
{
    const int ran = prepareAndRun(crop, pixelFormat, points);
    if (ran != 0)
        return ran;
    mapIntoOneBuffer(points, [&](const float* values, int count, SVxcPoint2f* out) {
        VxcMapLandmarksCentredMirror(values, count, inputWidth(), inputHeight(), scale, x0, y0, mirrored, out);
    });
    if (score)
        *score = faceScore();
    return 0;
}
