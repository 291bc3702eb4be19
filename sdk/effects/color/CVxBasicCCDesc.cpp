#include "CVxBasicCCDesc_p.h"

#include "CVxBuiltinEffectRegistration.h"
#include "CVxBasicCC_p.h"
#include "VxEffectFlags_p.h"
#include "VxVideoEffectCreators.h"

#include <iterator>

namespace {

const CVxBuiltinVideoEffectRegistration kBasicCCRegistration(
    "basic cc", VxCreateVideoEffectDescriptor<CVxBasicCCDesc>, VxCreateVideoEffect<CVxBasicCCDesc, CVxBasicCC>);

} // namespace

CVxBasicCCDesc::CVxBasicCCDesc(const char* name)
    : CVxBaseEffectDescriptor(name)
{
}

std::uint32_t CVxBasicCCDesc::GetFlags()
{
    return kVxCommonGpuEffectFlags;
}

namespace {

// Every tone group has the same twelve members; only their ids differ.
struct SMemberRange {
    double defaultValue;
    double minimum;
    double maximum;
};

constexpr SMemberRange kMembers[] = {
    { 1.0, 0.0, 10.0 }, // saturation
    { 1.0, 0.0, 10.0 }, // contrast
    { 0.0, 0.0, 360.0 }, // balance hue, degrees
    { 0.0, 0.0, 10.0 }, // balance strength
    { 1.0, 0.0, 10.0 }, // gain master
    { 1.0, 0.0, 10.0 }, // gain red
    { 1.0, 0.0, 10.0 }, // gain green
    { 1.0, 0.0, 10.0 }, // gain blue
    { 0.0, -10.0, 10.0 }, // offset master
    { 0.0, -10.0, 10.0 }, // offset red
    { 0.0, -10.0, 10.0 }, // offset green
    { 0.0, -10.0, 10.0 }, // offset blue
};

// Master, shadows, midtones, highlights. The shadows' blue gain is 2200: 2000 and 2100 are unused.
constexpr std::int32_t kGroupIds[4][12] = {
    { 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200 },
    { 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2200, 2300, 2400, 2500, 2600 },
    { 2700, 2800, 2900, 3000, 3100, 3200, 3300, 3400, 3500, 3600, 3700, 3800 },
    { 3900, 4000, 4100, 4200, 4300, 4400, 4500, 4600, 4700, 4800, 4900, 5000 },
};

constexpr std::int32_t kProcessOtherTonesId = 6000;

} // namespace

void CVxBasicCCDesc::DeclareParams()
{
    for (const auto& ids : kGroupIds) {
        for (std::size_t member = 0; member < std::size(kMembers); ++member) {
            const SMemberRange& range = kMembers[member];
            DeclareFloatParam(ids[member], range.defaultValue, range.minimum, range.maximum);
        }
    }
    DeclareBooleanParam(kProcessOtherTonesId, 0);
}
