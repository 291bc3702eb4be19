#include "CVxExpressionModel.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr double kExpressionRiseReset = 0.05;
constexpr double kExpressionFallReset = 0.2;

float expressionClamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Small eye-closing, brow and smile values are lifted so that the avatar reacts to them.
float expressionBoost(int channel, float v)
{
    switch (channel) {
    case 0:
    case 7:
        return expressionClamp01(std::log(v + 0.9f) / std::log(1.6f));
    case 25:
    case 26:
        return expressionClamp01(std::log(v + 1.0f) / std::log(1.6f));
    case 49:
    case 50:
        return expressionClamp01(std::log(v + 1.0f) / std::log(1.7f));
    default:
        return v;
    }
}

// A turned head hides one eye and brow: their values fade from 20 degrees and vanish past 30. The
// factor is clamped, as the logarithm turns negative within a degree of 30.
float expressionHeadTurnFactor(int channel, float yaw)
{
    float turn;
    if (channel == 0 || channel == 49)
        turn = -yaw;
    else if (channel == 7 || channel == 50)
        turn = yaw;
    else
        return 1.0f;
    if (turn >= 30.0f)
        return 0.0f;
    if (turn > 20.0f)
        return expressionClamp01(std::log10(30.0f - turn));
    return 1.0f;
}

} // namespace

CVxExpressionModel::CVxExpressionModel(bool video)
    : m_video(video)
{
}

bool CVxExpressionModel::load(int id, const CVxString& path)
{
    m_shapeModel.reset();
    m_history.clear();
    auto model = std::make_unique<CVxExpressionShapeModel>();
    if (!model->load(id, path))
        return false;
    m_shapeModel = std::move(model);
    m_modelId = id;
    m_path = path;
    return true;
}

bool CVxExpressionModel::run(std::vector<SVxFaceDetection>& faces)
{
    if (m_shapeModel)
        m_shapeModel->fitAll(faces, m_video ? 2 : 10);
    filterCoefficients(faces);
    return true;
}

void CVxExpressionModel::filterCoefficients(std::vector<SVxFaceDetection>& faces)
{
    if (faces.empty()) {
        m_history.clear();
        return;
    }
    for (SVxFaceDetection& face : faces) {
        for (int channel = 0; channel < int(face.expression.size()); ++channel) {
            float& value = face.expression[std::size_t(channel)];
            // NaN counts as no expression, like a negative value.
            if (!(value > 0.0f)) {
                value = 0.0f;
                continue;
            }
            float v = std::min(value, 1.0f);
            if (m_video)
                v = smoothed(face, channel, v);
            v = expressionBoost(channel, v);
            value = v * expressionHeadTurnFactor(channel, face.yaw);
        }
    }
}

float CVxExpressionModel::smoothed(const SVxFaceDetection& face, int channel, float value)
{
    const auto [found, inserted] = m_history.try_emplace({ face.id, channel });
    SHistory& history = found->second;
    if (inserted) {
        history.values[0] = value;
        history.count = 1;
        return value;
    }
    if (history.count >= SHistory::kLength) {
        std::copy(history.values.begin() + 1, history.values.end(), history.values.begin());
        --history.count;
    }
    const float previous = history.values[std::size_t(history.count - 1)];
    // A quick rise or a large fall is followed at once; small changes are averaged away.
    if (double(value) - double(previous) >= kExpressionRiseReset
        || double(previous) - double(value) >= kExpressionFallReset) {
        history.values[0] = value;
        history.count = 1;
        return value;
    }
    history.values[std::size_t(history.count++)] = value;
    return std::accumulate(history.values.begin(), history.values.begin() + history.count, 0.0f) / float(history.count);
}
