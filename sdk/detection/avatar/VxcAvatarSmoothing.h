#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

// The number of expression coefficients an avatar network gives.
constexpr int kVxcAvatarCoefficients = 52;

// Coefficient index of a raw network value: its sigmoid, coefficient 17 lowered by 0.06 (at least
// 0.001).
float VxcAvatarCoefficient(int index, float raw);

// Per face identity: each coefficient averaged over its last four values (the newest weighing most),
// coefficient 17 only while it moves continuously, coefficient 51 limited to steps of 0.2. Faces
// are kept until the smoother is destroyed.
class VxcAvatarSmoother {
public:
    static constexpr std::size_t kHistoryLength = 4;

    // coefficients: kVxcAvatarCoefficients values, smoothed in place.
    void smooth(std::int32_t faceId, float* coefficients);

private:
    struct SFaceHistory {
        std::deque<float> queues[kVxcAvatarCoefficients];
        float lastValues[kVxcAvatarCoefficients];
    };

    std::map<std::int32_t, SFaceHistory> m_faces;
};

// The couplings between coefficients applied on every run, and the left-right swap of a mirrored
// face (only when there are exactly kVxcAvatarCoefficients).
void VxcApplyAvatarPostRules(std::vector<float>* coefficients, bool mirrored);
