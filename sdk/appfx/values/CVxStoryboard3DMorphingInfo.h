#pragma once

#include "CVxByteArray.h"
#include "CVxFxArbitraryData.h"

#include <unordered_map>

// Morph target weights of a 3D scene, by target name.
class CVxStoryboard3DMorphingInfo final : public CVxFxArbitraryData {
public:
    using Weights = std::unordered_map<CVxByteArray, float>;

    Weights& weights() { return m_weights; }
    const Weights& weights() const { return m_weights; }

    // Weight by weight; a name one side lacks counts as weight 0 there.
    void Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out) override;

private:
    Weights m_weights;
};
