/*
 * Supplies the hexagon mesh and the pass-through test for a kaleidoscope effect whose base class
 * gets the remaining parameter ids.
 */
#include "CVxKaleido_p.h"

#include "IVxEffectSettings.h"

CVxKaleido::CVxKaleido()
    : CVxKaleidoscopeEffect({ 900, 500, 600, 700, 800 })
{
}

bool CVxKaleido::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // Written as negated comparisons so that a NaN value also passes through.
    return !(settings->GetFloatParam(100) > 0.0) || !(settings->GetFloatParam(900) > 0.0);
}

SVxKaleidoMesh CVxKaleido::BuildMesh(const SVxKaleidoFrame& frame, IVxEffectSettings* settings)
{
    return VxHexagonMesh(frame, float(settings->GetFloatParam(100)), float(settings->GetFloatParam(200)),
        float(settings->GetFloatParam(300)), float(settings->GetFloatParam(400)));
}
