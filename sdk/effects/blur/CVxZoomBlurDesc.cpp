/*
 * Registers "zoom blur" through a namespace-scope object and declares its length, centre and
 * mipmap settings.
 */
#include "CVxZoomBlurDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxZoomBlur_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kZoomBlurRegistration(
    "zoom blur", VxCreateVideoEffectDescriptor<CVxZoomBlurDesc>,
    VxCreateVideoEffect<CVxZoomBlurDesc, CVxZoomBlur>);

} // namespace

CVxZoomBlurDesc::CVxZoomBlurDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxZoomBlurDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

void CVxZoomBlurDesc::DeclareParams()
{
    DeclareFloatParam(100, 50.0, 0.0, 1000.0);
    DeclareFloatParam(200, 0.0, -1.0, 1.0);
    DeclareFloatParam(300, 0.0, -1.0, 1.0);
    // The same id goes from CVxZoomBlur's constructor to the base class, which reads it to pick
    // the form; change both together.
    DeclareBooleanParam(400, 0);
}
