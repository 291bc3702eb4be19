#include "CVxColorArray.h"

void CVxColorArray::Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out)
{
    auto* array = dynamic_cast<CVxColorArray*>(other);
    if (!out || !array || array->m_colors.size() != m_colors.size()) {
        VxStepInterpolate(this, other, t, out);
        return;
    }
    std::vector<Color> blended(m_colors.size());
    for (std::size_t i = 0; i < blended.size(); ++i) {
        for (std::size_t c = 0; c < 4; ++c)
            blended[i][c] = m_colors[i][c] + (array->m_colors[i][c] - m_colors[i][c]) * t;
    }
    out->reset(new CVxColorArray(std::move(blended)));
}

bool CVxColorArray::CopyTo(CVxFxArbitraryData* target)
{
    auto* array = dynamic_cast<CVxColorArray*>(target);
    if (!array)
        return CVxFxArbitraryData::CopyTo(target);
    array->m_colors = m_colors;
    return true;
}
