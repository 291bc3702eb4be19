#pragma once

#include "CVxExpressionShapeModel.h"

#include <map>
#include <memory>
#include <string>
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

    // Recent values per "<face id>_<channel>"; kept until a frame without faces.
    std::map<std::string, std::vector<float>> m_history;
    std::unique_ptr<CVxExpressionShapeModel> m_shapeModel;
    bool m_video;
    int m_modelId = -1;
    CVxString m_path;
};
