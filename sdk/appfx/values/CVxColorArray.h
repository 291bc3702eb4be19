#pragma once

#include "CVxFxArbitraryData.h"

#include <array>
#include <vector>

// A list of RGBA colours, blended colour by colour between arrays of one length.
class CVxColorArray final : public CVxFxArbitraryData {
public:
    using Color = std::array<float, 4>;

    CVxColorArray() = default;
    explicit CVxColorArray(std::vector<Color> colors)
        : m_colors(std::move(colors))
    {
    }

    const std::vector<Color>& colors() const { return m_colors; }
    std::vector<Color>& colors() { return m_colors; }

    // Channel by channel for equal lengths, otherwise the step rule.
    void Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out) override;
    bool CopyTo(CVxFxArbitraryData* target) override;

private:
    std::vector<Color> m_colors;
};
