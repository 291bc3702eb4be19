#pragma once

#include "CVxExpressionShapeModel.h"

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The detector's own estimate of the 58 avatar-expression coefficients of each face: a linear
// model fitted to the face's fitted mesh writes 7 of them, then every coefficient is clamped,
// smoothed over the last frames in video, boosted and attenuated by head turn.
//
// Threads: the one thread that drives its detector.
class CVxExpressionModel {
public:
    explicit CVxExpressionModel(bool video);

    // Discards any earlier model and history first. Only id 0 reads the file.
    bool load(int id, const CVxString& path);
    int modelId() const { return m_modelId; }
    const CVxString& path() const { return m_path; }
    bool run(std::vector<SVxFaceDetection>& faces);
    void filterCoefficients(std::vector<SVxFaceDetection>& faces);

private:
    float smoothed(const SVxFaceDetection& face, int channel, float value);

    // The last values of one channel of one face, oldest first.
    struct SHistory {
        static constexpr int kLength = 3;
        std::array<float, kLength> values {};
        int count = 0;
    };
    // Per face id and channel; kept until a frame without faces.
    std::map<std::pair<int, int>, SHistory> m_history;
    std::unique_ptr<CVxExpressionShapeModel> m_shapeModel;
    bool m_video;
    int m_modelId = -1;
    CVxString m_path;
};
