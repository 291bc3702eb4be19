/*
 * Supplies the fan mesh and the pass-through test for a kaleidoscope effect, with parameter 200 in
 * the place 900 has in CVxKaleido.
 */
#include "CVxKaleidoRadial_p.h"

#include "IVxEffectSettings.h"

#include <cmath>

CVxKaleidoRadial::CVxKaleidoRadial()
    : CVxKaleidoscopeEffect({ 200, 500, 600, 700, 800 })
{
}

bool CVxKaleidoRadial::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    const double slices = settings->GetFloatParam(100);
    // Zero, negative and NaN slices all pass through: NaN fails the comparison with 0, and the
    // negation turns that into true.
    return std::fabs(slices) <= 1e-12 || !(slices > 0.0) || !(settings->GetFloatParam(200) > 0.0);
}

SVxKaleidoMesh CVxKaleidoRadial::BuildMesh(const SVxKaleidoFrame& frame, IVxEffectSettings* settings)
{
    return VxFanMesh(frame, float(settings->GetFloatParam(100)), float(settings->GetFloatParam(300)),
        float(settings->GetFloatParam(400)), float(settings->GetFloatParam(900)));
}
