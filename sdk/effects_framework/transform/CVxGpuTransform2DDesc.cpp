/*
 * Declares the settings that the rest of the transform code works from, as an id, a default and,
 * for numbers, a range. The defaults add up to an untouched picture: scale 1, no rotation or
 * translation, full opacity, transparent background and a clip region spanning the output from -1
 * to 1.
 */
#include "CVxGpuTransform2DDesc_p.h"

#include "SVxEffectInfo.h"

CVxGpuTransform2DDesc::CVxGpuTransform2DDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxGpuTransform2DDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings;
}

void CVxGpuTransform2DDesc::DeclareParams()
{
    // The ids are written as plain numbers and must equal those of EVxTransform2DParam, by which
    // BuildModelMatrix, BuildTextureTransform and VxTransformCaptureFrame address the same
    // settings.
    DeclareFloatParam(100, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(200, 1.0, -1000.0, 1000.0);
    // The limit of 3600000 degrees is 10000 full turns either way, so an animated angle can keep
    // growing without being wrapped.
    DeclareFloatParam(300, 0.0, -3600000.0, 3600000.0);
    DeclareFloatParam(310, 0.0, -3600000.0, 3600000.0);
    DeclareFloatParam(320, 0.0, -3600000.0, 3600000.0);
    DeclareFloatParam(400, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(500, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(600, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(700, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(800, 1.0, 0.0, 1.0);
    // Default 0 of three choices, matching the three wrap modes 0 to 2.
    DeclareMenuParam(900, 0, 3);
    DeclareFloatParam(1000, 0.0, -100.0, 100.0);
    DeclareFloatParam(1100, 0.0, -100.0, 100.0);
    DeclareFloatParam(1200, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(1300, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(1400, 0.0, -3600000.0, 3600000.0);
    DeclareFloatParam(1500, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(1600, 0.0, -100000.0, 100000.0);
    DeclareColorParam(1700, 0.0f, 0.0f, 0.0f, 0.0f);
    DeclareFloatParam(1800, -1.0, -1.0, 1.0);
    DeclareFloatParam(1900, 1.0, -1.0, 1.0);
    DeclareFloatParam(2000, 1.0, -1.0, 1.0);
    DeclareFloatParam(2100, -1.0, -1.0, 1.0);
    DeclareBooleanParam(2200, 0);
    DeclareBooleanParam(2300, 0);
    DeclareBooleanParam(2400, 0);
}
