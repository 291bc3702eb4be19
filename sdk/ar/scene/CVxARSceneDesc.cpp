/*
 * Declares the scene effect's parameters by numeric id, names its sub-effects and creates the
 * context that holds its state. DeclareParams sets up the single settings itself and calls four
 * helpers for the repeated groups, whose ids come from tables or from a base plus a fixed step.
 * All groups share one number space, so a new id or a longer group has to be checked against the
 * others. GetFlags and CreateContext belong together: one announces that the effect uses a
 * context, the other supplies it.
 */
#include "CVxARSceneDesc_p.h"

#include "CVxARSceneContext_p.h"
#include "VxEffectFlags_p.h"

namespace {

// The largest signed 32-bit value, so a shape warp's integer parameter has no upper limit short of
// its type.
constexpr std::int32_t kUnboundedInt = 2147483647;

// The base ids of the 22 shape warps, in their declaration order. The five added last sit between
// 3200 and 3300, so their file and package ids follow them closely.
constexpr std::int32_t kShapeWarpIds[] = { 1600, 1700, 1900, 2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900,
    3000, 3100, 3200, 1800, 3230, 3240, 3250, 3260, 3270 };

std::int32_t shapeWarpFileId(std::int32_t base)
{
    // A round base has room for an offset of 10, so 1600 gives 1610. Base 3230 gives 3232, because
    // 3230 + 10 would land on 3240, the base of another warp.
    return base % 100 == 0 ? base + 10 : base + 2;
}

std::int32_t shapeWarpPackageId(std::int32_t base)
{
    // Stays clear of base + 1, the warp's integer parameter, and of its file id: 1600 gives 1620
    // and 3230 gives 3233. The test must stay the same as in shapeWarpFileId, so that both ids of
    // a warp use the same spacing.
    return base % 100 == 0 ? base + 20 : base + 3;
}

// The custom avatar's parts, each group in ascending id order.
constexpr std::int32_t kAvatarModelIds[]
    = { 5500, 5700, 5800, 6000, 6200, 6400, 6600, 6800, 7000, 7200, 7400, 7600, 7701 };
// Lines up by position with the model ids: 5500 with 5600, 5700 with 5750, 7701 with 7702. The
// distances differ, so the ids are listed and not computed. The last model sits at 7701 because
// 7700 is already a file id here.
constexpr std::int32_t kAvatarModelFileIds[]
    = { 5600, 5750, 5900, 6100, 6300, 6500, 6700, 6900, 7100, 7300, 7500, 7700, 7702 };
constexpr std::int32_t kAvatarMaterialIds[] = { 7800, 8000, 8200, 8400, 8600, 8800, 9000, 9200, 9400, 9600 };
// Each is 100 above the material id at the same position, from 7800 and 7900 to 9600 and 9700.
constexpr std::int32_t kAvatarMaterialFileIds[] = { 7900, 8100, 8300, 8500, 8700, 8900, 9100, 9300, 9500, 9700 };
constexpr std::int32_t kAvatarColorIds[] = { 9800, 9900, 10000, 10100, 10200, 10300, 10400, 10500, 10600 };

// Lip to eyeball.
constexpr std::int32_t kMakeupLayerCount = 9;
// Layers follow each base in steps of 100. Nine layers fill 11700 to 12500, so a tenth would
// collide with the compound package id at 12600. The later blocks are packed just as tightly, the
// last one ending at 15300.
constexpr std::int32_t kMakeupLayerFileId = 11700;
constexpr std::int32_t kMakeupCompoundPackageId = 12600;
constexpr std::int32_t kMakeupLayerPackageId = 12700;
constexpr std::int32_t kMakeupLayerColorId = 13600;
constexpr std::int32_t kMakeupLayerIntensityId = 14500;

// Members run from 16000 to 18100 in steps of 100, and the highest id in use is 18120, below the
// single parameter 20000.
constexpr std::int32_t kFaceMeshMemberCount = 22;
constexpr std::int32_t kFaceMeshDegreeId = 16000;

} // namespace

CVxARSceneDesc::CVxARSceneDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

bool CVxARSceneDesc::HasSubEffects()
{
    return true;
}

// Assigning the list replaces whatever out held before, so names do not pile up over repeated
// calls.
void CVxARSceneDesc::GetSubEffectNames(std::vector<CVxByteArray>* out)
{
    *out = { "beauty", "specific warp", "skin color", "advanced beauty", "human mask", "storyboard3d", "storyboard",
        "lut", "particle", "general warp", "shape mask", "blend with mask", "makeup", "custom avatar",
        "face mesh internal", "face mesh external" };
}

std::uint32_t CVxARSceneDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags | VxVideoEffectUsesContext;
}

VxResult CVxARSceneDesc::CreateContext(CVxComPtr<CVxBaseEffectContext>* out)
{
    // Dereferences out, which therefore must not be null. There is no failure path: the result is
    // success whenever the constructor returns.
    out->reset(new CVxARSceneContext(this));
    return VxResultSuccess;
}

// The float and integer calls give the default first and then the lowest and highest value: 270
// starts at 45 and runs from 1 to 179. The calls do not follow id order throughout, since 4800
// comes before 4500 and 4500 before 4400.
void CVxARSceneDesc::DeclareParams()
{
    DeclareStringParam(100, 4, CVxString());
    DeclareStringParam(200, 2, CVxString());
    DeclareBooleanParam(250, 0);
    DeclareBooleanParam(260, 0);
    DeclareFloatParam(270, 45.0, 1.0, 179.0);
    DeclareBooleanParam(300, 0);
    DeclareFloatParam(400, 0.5, 0.0, 1.0);
    DeclareFloatParam(500, 0.0, 0.0, 1.0);
    DeclareFloatParam(600, 0.0, 0.0, 1.0);
    DeclareBooleanParam(700, 0);
    DeclareFloatParam(800, 1.0, 0.0, 1.0);
    DeclareBooleanParam(900, 0);
    DeclareStringParam(1000, 2, CVxString());
    DeclareStringParam(1100, 2, CVxString());
    DeclareStringParam(1200, 2, CVxString());
    DeclareBooleanParam(1300, 0);
    DeclareBooleanParam(1400, 0);
    DeclareBooleanParam(1500, 0);
    // The warps fill the gap between 1500 and 3300; their highest id is 3273.
    declareShapeWarps();
    DeclareFloatParam(3300, 1.0, -1.0, 1.0);
    DeclareBooleanParam(3350, 0);
    DeclareStringParam(3400, 2, CVxString());
    DeclareFloatParam(3500, 1.0, 0.0, 4.0);
    DeclareBooleanParam(3600, 0);
    DeclareBooleanParam(3650, 0);
    DeclareBooleanParam(3700, 0);
    DeclareStringParam(3800, 3, CVxString());
    DeclareIntParam(3900, 0, 0, 5);
    DeclareBooleanParam(3950, 0);
    DeclareBooleanParam(4000, 0);
    DeclareFloatParam(4100, 0.1, 0.01, 1.0);
    DeclareStringParam(4150, 4, CVxString());
    DeclareBooleanParam(4200, 0);
    DeclareBooleanParam(4300, 0);
    DeclareBooleanParam(4800, 0);
    DeclareIntParam(4500, 0, 0, 9);
    DeclareFloatParam(4400, 1.0, 0.0, 1.0);
    DeclareBooleanParam(4600, 0);
    DeclareMenuParam(4700, 0, 8);
    DeclareBooleanParam(4900, 0);
    DeclareFloatParam(4910, 1.0, 0.0, 1.0);
    DeclareIntParam(4911, 0, -1, 1);
    DeclareFloatParam(4920, 0.0, 0.0, 1.0);
    DeclareStringParam(4921, 2, CVxString());
    DeclareFloatParam(4930, 0.0, 0.0, 1.0);
    DeclareFloatParam(4940, 0.0, 0.0, 1.0);
    DeclareStringParam(4950, 2, CVxString());
    DeclareFloatParam(4960, 0.0, 0.0, 1.0);
    DeclareStringParam(4970, 2, CVxString());
    DeclareMenuParam(4980, 2, 3);
    DeclareFloatParam(4990, 0.15, 0.0, 1.0);
    DeclareFloatParam(5000, 0.1, 0.0, 1.0);
    DeclareFloatParam(5010, 1.0, 0.0, 1.0);
    DeclareFloatParam(5020, 0.0, 0.0, 1.0);
    DeclareFloatParam(5030, 15.0, 3.0, 30.0);
    DeclareFloatParam(5040, 0.1, 0.1, 10.0);
    DeclareFloatParam(5050, 0.5, 0.1, 10.0);
    DeclareIntParam(5060, 4, 1, 10);
    DeclareIntParam(5070, 8, 8, 128);
    DeclareIntParam(5080, 8, 8, 128);
    DeclareIntParam(5090, 4, 2, 32);
    DeclareBooleanParam(5100, 0);
    DeclareBooleanParam(5200, 0);
    DeclareBooleanParam(5300, 0);
    DeclareBooleanParam(5400, 0);
    declareAvatarParts();
    DeclareFloatParam(10700, 0.0, -1.0, 1.0);
    DeclareFloatParam(10800, 0.0, -1.0, 1.0);
    DeclareFloatParam(10900, 0.0, -1.0, 1.0);
    DeclareIntParam(11000, 0, 0, 1000000);
    DeclareIntParam(11100, 0, 0, 1000000);
    DeclareIntParam(11200, 0, 0, 1000000);
    DeclareObjectParam(11300, nullptr);
    DeclareIntParam(11400, 0, 0, 2147483647);
    DeclareFloatParam(11500, 1.0, 0.0, 1.0);
    DeclareStringParam(11600, 2, CVxString());
    declareMakeupLayers();
    DeclareBooleanParam(15400, 0);
    DeclareBooleanParam(20000, 0);
    declareFaceMeshMembers();
}

void CVxARSceneDesc::declareShapeWarps()
{
    // Four passes over one table, so all strengths are declared before the first integer, file or
    // package id. A strength starts at 0, the middle of its range.
    for (std::int32_t base : kShapeWarpIds)
        DeclareFloatParam(base, 0.0, -1.0, 1.0);
    for (std::int32_t base : kShapeWarpIds)
        DeclareIntParam(base + 1, 0, 0, kUnboundedInt);
    for (std::int32_t base : kShapeWarpIds)
        DeclareStringParam(shapeWarpFileId(base), 2, CVxString());
    for (std::int32_t base : kShapeWarpIds)
        DeclareStringParam(shapeWarpPackageId(base), 4, CVxString());
}

void CVxARSceneDesc::declareAvatarParts()
{
    // The tables fill the space between 5400 and 10700. A new part has to fit there without
    // touching an id of another table.
    for (std::int32_t id : kAvatarModelIds)
        DeclareStringParam(id, 4, CVxString());
    for (std::int32_t id : kAvatarModelFileIds)
        DeclareStringParam(id, 2, CVxString());
    for (std::int32_t id : kAvatarMaterialIds)
        DeclareStringParam(id, 4, CVxString());
    for (std::int32_t id : kAvatarMaterialFileIds)
        DeclareStringParam(id, 2, CVxString());
    for (std::int32_t id : kAvatarColorIds)
        DeclareColorParam(id, 0.0f, 0.0f, 0.0f, 0.0f);
}

void CVxARSceneDesc::declareMakeupLayers()
{
    // For layer 2 the four loops give file 11900, package 12900, color 13800 and intensity 14700.
    for (std::int32_t layer = 0; layer < kMakeupLayerCount; ++layer)
        DeclareStringParam(kMakeupLayerFileId + 100 * layer, 2, CVxString());
    DeclareStringParam(kMakeupCompoundPackageId, 4, CVxString());
    for (std::int32_t layer = 0; layer < kMakeupLayerCount; ++layer)
        DeclareStringParam(kMakeupLayerPackageId + 100 * layer, 4, CVxString());
    for (std::int32_t layer = 0; layer < kMakeupLayerCount; ++layer)
        DeclareColorParam(kMakeupLayerColorId + 100 * layer, 0.0f, 0.0f, 0.0f, 0.0f);
    // Intensity starts at the top of its range, while the layer colors above start with all
    // components at zero.
    for (std::int32_t layer = 0; layer < kMakeupLayerCount; ++layer)
        DeclareFloatParam(kMakeupLayerIntensityId + 100 * layer, 1.0, 0.0, 1.0);
}

void CVxARSceneDesc::declareFaceMeshMembers()
{
    // Member 3 gets 16300 for its degree, 16310 for its file and 16320 for its package. The step
    // of 100 leaves room for these offsets.
    for (std::int32_t member = 0; member < kFaceMeshMemberCount; ++member)
        DeclareFloatParam(kFaceMeshDegreeId + 100 * member, 0.0, -1.0, 1.0);
    for (std::int32_t member = 0; member < kFaceMeshMemberCount; ++member)
        DeclareStringParam(kFaceMeshDegreeId + 100 * member + 10, 2, CVxString());
    for (std::int32_t member = 0; member < kFaceMeshMemberCount; ++member)
        DeclareStringParam(kFaceMeshDegreeId + 100 * member + 20, 4, CVxString());
}
