#include "CVxEffectSettings.h"

#include "IVxEffectDescriptor.h"

#include <limits>

namespace {

constexpr std::int64_t kUnsetTime = std::numeric_limits<std::int64_t>::min();

// Takes one more count of object (which may be null) for a holder.
CVxRefPtr<CVxRefCountedObjBase> retained(CVxRefCountedObjBase* object)
{
    if (object)
        object->addRef();
    return CVxRefPtr<CVxRefCountedObjBase>(object);
}

} // namespace

CVxEffectSettings::CVxEffectSettings(IVxEffectDescriptor* descriptor)
    : m_descriptor(descriptor)
    , m_currentTime(kUnsetTime)
    , m_startTime(kUnsetTime)
    , m_endTime(kUnsetTime)
{
    descriptor->AddRef();
}

CVxEffectSettings::~CVxEffectSettings() = default;

VxResult CVxEffectSettings::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxEffectSettings))
        return VxGetInterface(static_cast<IVxEffectSettings*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

void CVxEffectSettings::CopyParamValuesFrom(IVxEffectSettings* source)
{
    const auto* settings = dynamic_cast<const CVxEffectSettings*>(source);
    if (!settings)
        return;
    m_values = settings->m_values;
}

VxResult CVxEffectSettings::GetEffectDescriptor(IVxEffectDescriptor** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_descriptor.get();
    (*out)->AddRef();
    return VxResultSuccess;
}

VxResult CVxEffectSettings::SetTimes(std::int64_t current, std::int64_t start, std::int64_t end)
{
    m_currentTime = current;
    m_startTime = start;
    m_endTime = end;
    return VxResultSuccess;
}

VxResult CVxEffectSettings::GetTimes(std::int64_t* current, std::int64_t* start, std::int64_t* end)
{
    if (current)
        *current = m_currentTime;
    if (start)
        *start = m_startTime;
    if (end)
        *end = m_endTime;
    return VxResultSuccess;
}

void CVxEffectSettings::SetAspectRatioKind(std::int32_t kind)
{
    m_aspectRatioKind = kind;
}

std::int32_t CVxEffectSettings::GetAspectRatioKind()
{
    return m_aspectRatioKind;
}

void CVxEffectSettings::SetExpressionVarContext(CVxRefCountedObjBase* context)
{
    m_expressionVarContext = retained(context);
}

CVxRefCountedObjBase* CVxEffectSettings::GetExpressionVarContext()
{
    return m_expressionVarContext.get();
}

void CVxEffectSettings::SetRenderGroupInfo(CVxRefCountedObjBase* info)
{
    m_renderGroupInfo = retained(info);
}

CVxRefCountedObjBase* CVxEffectSettings::GetRenderGroupInfo()
{
    return m_renderGroupInfo.get();
}

void CVxEffectSettings::SetFilterIntensity(float intensity)
{
    m_filterIntensity = intensity;
}

float CVxEffectSettings::GetFilterIntensity()
{
    return m_filterIntensity;
}

void CVxEffectSettings::SetRenderFlag1(bool flag)
{
    m_renderFlag1 = flag;
}

bool CVxEffectSettings::GetRenderFlag1()
{
    return m_renderFlag1;
}

void CVxEffectSettings::SetSdrToHdrRgbGain(float gain)
{
    m_sdrToHdrRgbGain = gain;
}

float CVxEffectSettings::GetSdrToHdrRgbGain()
{
    return m_sdrToHdrRgbGain;
}

void CVxEffectSettings::SetRegionEnabled(bool enabled)
{
    m_regionEnabled = enabled;
}

bool CVxEffectSettings::GetRegionEnabled()
{
    return m_regionEnabled;
}

void CVxEffectSettings::SetRegionInfo(CVxRefCountedObjBase* info)
{
    m_regionInfo = retained(info);
}

void CVxEffectSettings::GetRegionInfo(CVxRefCountedObjBase** out)
{
    if (!out)
        return;
    *out = m_regionInfo.get();
    if (*out)
        (*out)->addRef();
}

void CVxEffectSettings::SetRegionFeatherWidth(float width)
{
    m_regionFeatherWidth = width;
}

float CVxEffectSettings::GetRegionFeatherWidth()
{
    return m_regionFeatherWidth;
}

void CVxEffectSettings::SetRegionCoordinateSystem(std::int32_t system)
{
    m_regionCoordinateSystem = system;
}

std::int32_t CVxEffectSettings::GetRegionCoordinateSystem()
{
    return m_regionCoordinateSystem;
}

void CVxEffectSettings::SetIgnoreBackground(bool ignore)
{
    m_ignoreBackground = ignore;
}

bool CVxEffectSettings::GetIgnoreBackground()
{
    return m_ignoreBackground;
}

void CVxEffectSettings::SetInverseRegion(bool inverse)
{
    m_inverseRegion = inverse;
}

bool CVxEffectSettings::GetInverseRegion()
{
    return m_inverseRegion;
}

void CVxEffectSettings::SetRegionStoryboardDescription(const CVxString& description)
{
    m_regionStoryboardDescription = description;
}

CVxString CVxEffectSettings::GetRegionStoryboardDescription()
{
    return m_regionStoryboardDescription;
}

void CVxEffectSettings::SetRegionStoryboardResourceDir(const CVxString& folder)
{
    m_regionStoryboardResourceDir = folder;
}

CVxString CVxEffectSettings::GetRegionStoryboardResourceDir()
{
    return m_regionStoryboardResourceDir;
}

void CVxEffectSettings::SetForceIdenticalPosition(bool force)
{
    m_forceIdenticalPosition = force;
}

bool CVxEffectSettings::GetForceIdenticalPosition()
{
    return m_forceIdenticalPosition;
}

void CVxEffectSettings::SetRenderFlag2(bool flag)
{
    m_renderFlag2 = flag;
}

bool CVxEffectSettings::GetRenderFlag2()
{
    return m_renderFlag2;
}
