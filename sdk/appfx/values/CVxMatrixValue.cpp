/*
 * Blends and copies matrix parameters, leaving a null or differently typed partner to the base's
 * rules.
 */
#include "CVxMatrixValue.h"

void CVxMatrixValue::Interpolate(CVxFxArbitraryData* other, float t, CVxRefPtr<CVxFxArbitraryData>* out)
{
    auto* value = dynamic_cast<CVxMatrixValue*>(other);
    if (!out || !value) {
        VxStepInterpolate(this, other, t, out);
        return;
    }
    // Elements mix independently, so halfway between two rotations is generally no rotation; t is
    // not clamped.
    CVxMatrix4x4 blended = m_matrix * (1 - t);
    blended += value->m_matrix * t;
    out->reset(new CVxMatrixValue(blended));
}

bool CVxMatrixValue::CopyTo(CVxFxArbitraryData* target)
{
    auto* value = dynamic_cast<CVxMatrixValue*>(target);
    if (!value)
        return CVxFxArbitraryData::CopyTo(target);
    value->m_matrix = m_matrix;
    return true;
}
