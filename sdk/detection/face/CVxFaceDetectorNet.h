#pragma once

#include "SVxImagePlanes.h"
#include "SVxcDetectionConfigs.h"
#include "VxcFaceNetwork.h"
#include "VxcFaceTensorTables.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The detector's tensor names from a face model file; inputDim0 and inputDim1 are the requested input
// width and height, -1 when the file sets none.
struct SVxcFaceDetectorNames {
    bool valid = false;
    std::string inputName;
    std::string boxesName;
    std::string scoresName;
    int inputDim0 = -1;
    int inputDim1 = -1;
};

// The face detection network: a prepared detector-input picture in, face boxes and scores out,
// decoded against the model's prior boxes. The network bytes and the priors stay the face context's.
class CVxFaceDetectorNet {
public:
    // code: 0; 1 without bytes or priors, or with fewer prior values than box values; 8 without an
    // interpreter; 10 without a session; 2 input missing; 3 an output missing; 4 an output not float,
    // or a score output of fewer than half the box output's values. landmarkType 0 is "106", 1 "240";
    // priorCount counts floats.
    CVxFaceDetectorNet(const std::uint8_t* modelBytes, std::size_t length, const float* priors, int priorCount,
        int* code, const SVxcFaceConfig& config, const SVxcModelVersion& version, int landmarkType,
        const SVxcFaceDetectorNames& names);

    void setMean(const std::vector<float>& values) { m_norm.setMean(values); }
    void setScale(const std::vector<float>& values) { m_norm.setScale(values); }

    // image: plane 0 of a picture of the network's input size. boxes receives four int32 a face in a
    // width x height picture, scores one float a face. 0; 1 without a picture; 5 for a pixel format
    // without a kernel; 12 when the run fails.
    int run(const SVxImagePlanes& image, int width, int height, std::vector<std::int32_t>* boxes,
        std::vector<float>* scores, float scoreThreshold, int pixelFormat);

    int inputWidth() const { return m_network.inputWidth(); }
    int inputHeight() const { return m_network.inputHeight(); }
    int inputChannels() const { return m_network.inputChannels(); }
    const SVxcFaceNormalisation& normalisation() const { return m_norm; }
    const std::string& inputName() const { return m_inputName; }
    const std::string& boxesName() const { return m_boxesName; }
    const std::string& scoresName() const { return m_scoresName; }

private:
    int construct(const std::uint8_t* modelBytes, std::size_t length, const SVxcFaceConfig& config,
        const SVxcModelVersion& version, int landmarkType, const SVxcFaceDetectorNames& names);
    int findOutputs();

    std::string m_inputName;
    std::string m_boxesName;
    std::string m_scoresName;
    SVxcFaceNormalisation m_norm { { 127.0f, 127.0f, 127.0f }, { 0.0078125f, 0.0078125f, 0.0078125f }, 127.5f,
        0.0078125f };
    const float* m_priors;
    int m_priorCount;
    VxcFaceNetwork m_network;
    CMnTensor* m_boxes = nullptr;
    CMnTensor* m_scores = nullptr;
    int m_boxCount = 0;
    int m_scoreCount = 0;
    std::vector<float> m_centreBoxes;
    std::vector<float> m_cornerBoxes;
};
