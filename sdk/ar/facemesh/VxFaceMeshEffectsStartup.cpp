// The registry rows of "face mesh internal" and "face mesh external": one descriptor and one effect
// under both names.
#include "CVxBuiltinEffectRegistration.h"
#include "CVxFaceMeshDesc_p.h"
#include "CVxFaceMesh_p.h"
#include "VxVideoEffectCreators.h"

namespace {

const CVxBuiltinVideoEffectRegistration kFaceMeshInternalRegistration(
    "face mesh internal", VxCreateVideoEffectDescriptor<CVxFaceMeshDesc>,
    VxCreateVideoEffect<CVxFaceMeshDesc, CVxFaceMesh>);
const CVxBuiltinVideoEffectRegistration kFaceMeshExternalRegistration(
    "face mesh external", VxCreateVideoEffectDescriptor<CVxFaceMeshDesc>,
    VxCreateVideoEffect<CVxFaceMeshDesc, CVxFaceMesh>);

} // namespace
