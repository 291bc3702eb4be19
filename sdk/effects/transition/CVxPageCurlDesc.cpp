#include "CVxPageCurlDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxPageCurl_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kPageCurlRegistration(
    "page curl", VxCreateVideoEffectDescriptor<CVxPageCurlDesc>, VxCreateVideoEffect<CVxPageCurlDesc, CVxPageCurl>);

} // namespace

CVxPageCurlDesc::CVxPageCurlDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxPageCurlDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

std::int32_t CVxPageCurlDesc::GetMaxInputCount()
{
    return 2;
}

std::int32_t CVxPageCurlDesc::GetProgressParamId()
{
    return 1300;
}

void CVxPageCurlDesc::DeclareParams()
{
    DeclareFloatParam(1400, 0.0, 0.0, 1.0);
    DeclareFloatParam(1300, 0.0, 0.0, 1.0);
    DeclareFloatParam(300, 70.0, 0.0, 360.0);
    DeclareFloatParam(400, 0.5, 0.01, 1.0);
    DeclareMenuParam(100, 0, 2);
    DeclareFloatParam(500, 1.0, 0.0, 1.0);
    DeclareFloatParam(600, 1.0, 0.0, 1.0);
    DeclareFloatParam(700, 1.0, 0.0, 1.0);
    DeclareFloatParam(800, 0.4, 0.0, 10.0);
    DeclareFloatParam(900, 0.0, 0.0, 360.0);
    DeclareFloatParam(1000, 0.0, 0.0, 360.0);
    DeclareFloatParam(1100, 0.0, 0.0, 360.0);
    DeclareBooleanParam(1200, 1);
}
