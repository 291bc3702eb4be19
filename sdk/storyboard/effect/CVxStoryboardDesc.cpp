/*
 * Describes the storyboard effect to its host: its flags, its two inputs, its parameters with
 * their limits, and the sub-effects it can list. CreateContext makes the per-instance context,
 * which is handed a pointer to this descriptor. The parameter numbers declared here are the keys
 * by which the drawing code reads its settings, so a number changed here must change there too.
 * The descriptor adds no state of its own beyond what the base class holds.
 */
#include "CVxStoryboardDesc.h"

#include "CVxStoryboardEffectContext.h"
#include "VxStoryboardFilterFactory.h"

CVxStoryboardDesc::CVxStoryboardDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxStoryboardDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectUsesContext;
}

std::int32_t CVxStoryboardDesc::GetMaxInputCount()
{
    // The frames arrive in the drawing code as input0 and input1. Items showing the external input
    // video take the second and stay undrawn when it is null.
    return 2;
}

VxResult CVxStoryboardDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxStoryboardEffectContext(this));
    return VxResultSuccess;
}

bool CVxStoryboardDesc::HasSubEffects()
{
    return true;
}

void CVxStoryboardDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    // Cleared first, so the caller gets this effect's list alone, whatever the vector held before.
    out->clear();
    ListStoryboardFilterSubEffects(*out);
}

void CVxStoryboardDesc::DeclareParams()
{
    // The float and integer calls give the number, the default, the minimum and the maximum, in
    // that order: 450 starts at 1.0 and runs from 0.0 to 1.0.
    DeclareStringParam(100, 2, CVxString());
    DeclareStringParam(110, 1, CVxString());
    DeclareStringParam(120, 2, CVxString());
    // Read when an input-video item has no rectangle: 2 takes the whole scene, 0 and 1 a rectangle
    // by the input's aspect.
    DeclareMenuParam(200, 0, 3);
    DeclareFloatParam(130, 0.0, 0.0, 8192.0);
    DeclareFloatParam(140, 0.0, 0.0, 8192.0);
    DeclareBooleanParam(300, 0);
    DeclareColorParam(320, 0.0f, 0.0f, 0.0f, 1.0f);
    DeclareMenuParam(310, 0, 2);
    DeclareBooleanParam(400, 0);
    DeclareFloatParam(450, 1.0, 0.0, 1.0);
    // While this is on, glyph motion takes the caption transform into account.
    DeclareBooleanParam(500, 0);
    DeclareBooleanParam(510, 0);
    DeclareIntParam(520, 600, 0, 3600000);
    DeclareIntParam(530, 500, 0, 3600000);
    DeclareIntParam(540, 500, 0, 3600000);
    DeclareBooleanParam(600, 0);
    DeclareBooleanParam(610, 0);
    DeclareBooleanParam(620, 0);
    DeclareFloatParam(630, 1.0, 0.0, 16.0);
    DeclareFloatParam(710, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(720, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(730, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(740, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(750, 0.0, -3600000.0, 3600000.0);
    DeclareFloatParam(800, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(900, 0.0, -100000.0, 100000.0);
    DeclareBooleanParam(910, 0);
    DeclareFloatParam(920, 90.0, 0.0, 180.0);
    DeclareFloatParam(930, 180.0, -180.0, 180.0);
    DeclareFloatParam(940, 30.0, 0.0, 180.0);
    DeclareFloatParam(950, 256.0, 0.0, 8192.0);
    DeclareFloatParam(960, 256.0, 0.0, 8192.0);
    DeclareFloatParam(970, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(980, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(990, 0.0, -3600000.0, 3600000.0);
    DeclareBooleanParam(1000, 0);
    DeclareBooleanParam(1100, 0);
    DeclareFloatParam(1200, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(1210, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(1220, 1.0, -1000.0, 1000.0);
    DeclareBooleanParam(1300, 0);
    DeclareBooleanParam(1400, 0);
    DeclareFloatParam(1500, 0.0, -3600000.0, 3600000.0);
    DeclareFloatParam(1600, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(1700, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(1800, 0.0, -100000.0, 100000.0);
    DeclareFloatParam(1900, 0.0, -100000.0, 100000.0);
    DeclareIntParam(1110, 600, 0, 3600000);
    DeclareIntParam(1120, 500, 0, 3600000);
    DeclareIntParam(1130, 500, 0, 3600000);
    DeclareBooleanParam(1910, 0);
    DeclareFloatParam(1920, 90.0, 0.0, 180.0);
    DeclareFloatParam(1930, 180.0, -180.0, 180.0);
    DeclareFloatParam(1940, 30.0, 0.0, 180.0);
    DeclareFloatParam(1950, 256.0, 0.0, 8192.0);
    DeclareFloatParam(1960, 256.0, 0.0, 8192.0);
    DeclareFloatParam(1970, 1.0, -1000.0, 1000.0);
    DeclareFloatParam(1980, 0.0, -3600000.0, 3600000.0);
    // External images find their path at 2000 + 100 * index, so index 2 reads 2200. The spacing of
    // these three numbers must stay.
    DeclareStringParam(2000, 2, CVxString());
    DeclareStringParam(2100, 2, CVxString());
    DeclareStringParam(2200, 2, CVxString());
    DeclareStringParam(3000, 4, CVxString());
    DeclareBooleanParam(3100, 0);
}
