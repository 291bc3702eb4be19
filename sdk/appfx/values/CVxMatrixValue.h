#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxMatrix4x4.h"

// A 4 x 4 matrix as a parameter value, blended element by element.
class CVxMatrixValue final : public CVxFxArbitraryData {
public:
    CVxMatrixValue() = default;
    explicit CVxMatrixValue(const CVxMatrix4x4& matrix)
        : m_matrix(matrix)
    {
    }

    const CVxMatrix4x4& matrix() const { return m_matrix; }

    void Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out) override;
    bool CopyTo(CVxFxArbitraryData* target) override;

private:
    CVxMatrix4x4 m_matrix;
};
