/*
 * Presents the effect to its host: flags, input limit, progress parameter, sub-effects and
 * parameter table, plus the factory for the per-use context. Parameters are known by number alone,
 * so DeclareParams, CreateParamObject and GetProgressParamId have to agree on the ids. The class
 * adds no fields of its own; what must last from render to render lives in the context that
 * CreateContext makes.
 */
#include "CVxStoryboard3DDesc_p.h"

#include "CVxStoryboard3DBoneOpInfo.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "CVxStoryboard3DSceneAnimInfo.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"
#include "CVxStoryboard3DTextureInfo.h"
#include "SVxEffectInfo.h"
#include "VxStoryboardFilterFactory.h"

CVxStoryboard3DDesc::CVxStoryboard3DDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxStoryboard3DDesc::GetFlags()
{
    return VxVideoEffectGpu | VxVideoEffectNeedsSettings | VxVideoEffectUsesContext | VxVideoEffectAllowsNullInputs;
}

std::int32_t CVxStoryboard3DDesc::GetMaxInputCount()
{
    return 32;
}

// The id must stay that of the float declared below with the range 0 to 1; renumbering one without
// the other would leave progress without its parameter.
std::int32_t CVxStoryboard3DDesc::GetProgressParamId()
{
    return 300;
}

bool CVxStoryboard3DDesc::HasSubEffects()
{
    return true;
}

void CVxStoryboard3DDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    // Emptied first, so that names from an earlier call do not linger; out must not be null.
    out->clear();
    ListStoryboardFilterSubEffects(*out);
}

VxResult CVxStoryboard3DDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    out->reset(new CVxStoryboard3DEffectContext(this));
    return VxResultSuccess;
}

void CVxStoryboard3DDesc::CreateParamObject(std::int32_t id, CVxRefCountedObjBase** out)
{
    // A null out is ignored. For an id without a case *out keeps its old value, so a caller that
    // tests the result has to set it to null beforehand.
    if (!out)
        return;
    switch (id) {
    case 500:
        *out = new CVxStoryboard3DSceneAnimInfo();
        break;
    case 1350:
        *out = new CVxStoryboard3DFakeFaceLandmarks();
        break;
    case 1500:
        *out = new CVxStoryboard3DMorphingInfo();
        break;
    case 1600:
        *out = new CVxStoryboard3DSceneTexControlInfo();
        break;
    case 1700:
        *out = new CVxStoryboard3DMaterialInfo();
        break;
    case 1800:
        *out = new CVxStoryboard3DTextureInfo();
        break;
    case 1900:
        *out = new CVxStoryboard3DBoneOpInfo();
        break;
    default:
        break;
    }
}

void CVxStoryboard3DDesc::DeclareParams()
{
    DeclareStringParam(100, 2, CVxString());
    DeclareStringParam(125, 1, CVxString());
    DeclareStringParam(150, 2, CVxString());
    DeclareColorParam(200, 0.0f, 0.0f, 0.0f, 1.0f);
    DeclareBooleanParam(250, 0);
    // Numbers are given as default, minimum, maximum: 1120 below starts at 10000 within 1 to
    // 1000000.
    DeclareFloatParam(300, 0.0, 0.0, 1.0);
    DeclareBooleanParam(400, 0);
    // Object parameters start as null, and each id declared this way needs its case in
    // CreateParamObject to get an empty value.
    DeclareObjectParam(500, nullptr);
    DeclarePosition3DParam(600, 0.0f, 1.0f, 0.0f);
    DeclareBooleanParam(1000, 0);
    DeclareIntParam(1050, -1, -1, 10000);
    DeclareFloatParam(1100, 20.4079, 1.0, 175.0);
    DeclareFloatParam(1110, 1.0, 1.0, 1000000.0);
    DeclareFloatParam(1120, 10000.0, 1.0, 1000000.0);
    DeclareFloatArrayParam(-1000);
    DeclareFloatArrayParam(-1100);
    DeclareBooleanParam(1200, 0);
    DeclareStringParam(1300, 2, CVxString());
    DeclareObjectParam(1350, nullptr);
    DeclareBooleanParam(1400, 0);
    DeclareObjectParam(1500, nullptr);
    DeclareObjectParam(1600, nullptr);
    DeclareObjectParam(1700, nullptr);
    DeclareObjectParam(1800, nullptr);
    DeclareObjectParam(1900, nullptr);
    DeclareBooleanParam(2000, 0);
    DeclareBooleanParam(2100, 1);
    DeclareBooleanParam(2200, 0);
}
