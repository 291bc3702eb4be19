/*
 * Registers "corner pin" and declares the settings that CVxCornerPin reads by the same numbers.
 * Twelve points are held as x and y pairs from 500 to 2800, followed by three switches.
 * Renumbering a setting here means changing its reader as well.
 */
#include "CVxCornerPinDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxCornerPin_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kCornerPinRegistration(
    "corner pin", VxCreateVideoEffectDescriptor<CVxCornerPinDesc>,
    VxCreateVideoEffect<CVxCornerPinDesc, CVxCornerPin>);

} // namespace

CVxCornerPinDesc::CVxCornerPinDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxCornerPinDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings;
}

void CVxCornerPinDesc::DeclareParams()
{
    // These four defaults span a 1280 by 720 frame centred on 0, from -640 to 640 and from -360 to
    // 360.
    DeclareFloatParam(100, -640.0, -100000.0, 100000.0);
    DeclareFloatParam(200, 640.0, -100000.0, 100000.0);
    DeclareFloatParam(300, -360.0, -100000.0, 100000.0);
    DeclareFloatParam(400, 360.0, -100000.0, 100000.0);
    // From here each corner is followed by its two handles, a third of the way along the edges
    // that meet there. The first corner is (-640, 360): 1280 / 3 = 426.67 puts one handle at
    // (-213.33, 360) and 720 / 3 = 240 puts the other at (-640, 120), so the default edges are
    // straight.
    DeclareFloatParam(500, -640.0, -100000.0, 100000.0);
    DeclareFloatParam(600, 360.0, -100000.0, 100000.0);
    DeclareFloatParam(700, -213.3333282470703, -100000.0, 100000.0);
    DeclareFloatParam(800, 360.0, -100000.0, 100000.0);
    DeclareFloatParam(900, -640.0, -100000.0, 100000.0);
    DeclareFloatParam(1000, 120.0, -100000.0, 100000.0);
    DeclareFloatParam(1100, -640.0, -100000.0, 100000.0);
    DeclareFloatParam(1200, -360.0, -100000.0, 100000.0);
    DeclareFloatParam(1300, -640.0, -100000.0, 100000.0);
    DeclareFloatParam(1400, -120.0, -100000.0, 100000.0);
    DeclareFloatParam(1500, -213.3333282470703, -100000.0, 100000.0);
    DeclareFloatParam(1600, -360.0, -100000.0, 100000.0);
    DeclareFloatParam(1700, 640.0, -100000.0, 100000.0);
    DeclareFloatParam(1800, -360.0, -100000.0, 100000.0);
    DeclareFloatParam(1900, 213.3333282470703, -100000.0, 100000.0);
    DeclareFloatParam(2000, -360.0, -100000.0, 100000.0);
    DeclareFloatParam(2100, 640.0, -100000.0, 100000.0);
    DeclareFloatParam(2200, -120.0, -100000.0, 100000.0);
    DeclareFloatParam(2300, 640.0, -100000.0, 100000.0);
    DeclareFloatParam(2400, 360.0, -100000.0, 100000.0);
    DeclareFloatParam(2500, 640.0, -100000.0, 100000.0);
    DeclareFloatParam(2600, 120.0, -100000.0, 100000.0);
    DeclareFloatParam(2700, 213.3333282470703, -100000.0, 100000.0);
    DeclareFloatParam(2800, 360.0, -100000.0, 100000.0);
    DeclareBooleanParam(2900, 0);
    // This one reaches the shader only while 2900 is on.
    DeclareBooleanParam(3000, 0);
    DeclareBooleanParam(3100, 0);
}
