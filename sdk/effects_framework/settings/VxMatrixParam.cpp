/*
 * Passes a transposed temporary's 16 floats to the settings within one statement.
 */
#include "VxMatrixParam.h"

#include "CVxMatrix4x4.h"
#include "IVxEffectSettings.h"

void VxSetMatrixParam(IVxEffectSettings* settings, std::int32_t id, const CVxMatrix4x4& matrix)
{
    settings->SetFloatArrayParam(id, matrix.transposed().constData(), 16);
}
