#include "CVxFaceMeshDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxFaceMeshContext_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kFaceMeshInternalRegistration(
    "face mesh internal", VxCreateVideoEffectDescriptor<CVxFaceMeshDesc>, nullptr);
const CVxBuiltinVideoEffectRegistration kFaceMeshExternalRegistration(
    "face mesh external", VxCreateVideoEffectDescriptor<CVxFaceMeshDesc>, nullptr);

} // namespace

CVxFaceMeshDesc::CVxFaceMeshDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxFaceMeshDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxFaceMeshDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxFaceMeshContext(this));
    return VxResultSuccess;
}

void CVxFaceMeshDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
    DeclareStringParam(200, 1, CVxString());
    DeclareBooleanParam(300, 0);
    DeclareFloatParam(400, 0.0, -180.0, 180.0);
    DeclareFloatParam(500, 0.0, -180.0, 180.0);
    DeclareFloatParam(600, 0.0, -180.0, 180.0);
    DeclareStringParam(700, 0, CVxString());
    DeclareFloatArrayParam(-1000);
    DeclareStringParam(800, 0, CVxString());
    DeclareIntParam(900, 0, 0, 2147483647);
    DeclareIntParam(1000, 0, 0, 2147483647);
    DeclareFloatParam(1140, 0.0, -1.0, 1.0);
    DeclareFloatParam(1150, 0.0, -1.0, 1.0);
    DeclareFloatParam(1160, 0.0, -1.0, 1.0);
    DeclareFloatParam(1170, 0.0, -1.0, 1.0);
    DeclareFloatParam(1180, 0.0, -1.0, 1.0);
    DeclareFloatParam(1190, 0.0, -1.0, 1.0);
    DeclareFloatParam(1200, 0.0, -1.0, 1.0);
    DeclareFloatParam(1210, 0.0, -1.0, 1.0);
    DeclareFloatParam(1220, 0.0, -1.0, 1.0);
    DeclareFloatParam(1230, 0.0, -1.0, 1.0);
    DeclareFloatParam(1240, 0.0, -1.0, 1.0);
    DeclareFloatParam(1250, 0.0, -1.0, 1.0);
    DeclareFloatParam(1260, 0.0, -1.0, 1.0);
    DeclareFloatParam(1270, 0.0, -1.0, 1.0);
    DeclareFloatParam(1280, 0.0, -1.0, 1.0);
    DeclareFloatParam(1290, 0.0, -1.0, 1.0);
    DeclareFloatParam(1300, 0.0, -1.0, 1.0);
    DeclareFloatParam(1301, 0.0, -1.0, 1.0);
    DeclareFloatParam(1302, 0.0, -1.0, 1.0);
    DeclareFloatParam(1303, 0.0, -1.0, 1.0);
    DeclareFloatParam(1304, 0.0, -1.0, 1.0);
    DeclareFloatParam(1305, 0.0, -1.0, 1.0);
    DeclareStringParam(1480, 2, CVxString());
    DeclareStringParam(1490, 2, CVxString());
    DeclareStringParam(1500, 2, CVxString());
    DeclareStringParam(1510, 2, CVxString());
    DeclareStringParam(1520, 2, CVxString());
    DeclareStringParam(1530, 2, CVxString());
    DeclareStringParam(1540, 2, CVxString());
    DeclareStringParam(1550, 2, CVxString());
    DeclareStringParam(1560, 2, CVxString());
    DeclareStringParam(1570, 2, CVxString());
    DeclareStringParam(1580, 2, CVxString());
    DeclareStringParam(1590, 2, CVxString());
    DeclareStringParam(1600, 2, CVxString());
    DeclareStringParam(1610, 2, CVxString());
    DeclareStringParam(1620, 2, CVxString());
    DeclareStringParam(1630, 2, CVxString());
    DeclareStringParam(1640, 2, CVxString());
    DeclareStringParam(1650, 2, CVxString());
    DeclareStringParam(1660, 2, CVxString());
    DeclareStringParam(1670, 2, CVxString());
    DeclareStringParam(1680, 2, CVxString());
    DeclareStringParam(1690, 2, CVxString());
}
