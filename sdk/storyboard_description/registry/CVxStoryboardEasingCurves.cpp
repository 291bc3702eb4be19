/*
 * Translates curve-mode names into codes and hands out one cached easing curve per code. The
 * constructor fills the name map, parsing reads it, and the curve slots fill later on request.
 */
#include "CVxStoryboardEasingCurves.h"

#include "CVxMessageLogger.h"
#include "EVxStoryboardCurveMode.h"

CVxStoryboardEasingCurves::CVxStoryboardEasingCurves()
{
    for (int code = 0; code < kVxStoryboardCurveModeCount; ++code)
        m_easingNames.emplace(CVxString::fromLatin1(kVxStoryboardCurveModeNames[code]), code);
}

int CVxStoryboardEasingCurves::ParseEasingCurve(const CVxString& name) const
{
    const auto found = m_easingNames.find(name);
    if (found != m_easingNames.end())
        return found->second;
    CVxMessageLogger().error() << "Invalid curve mode " << name;
    return VxStoryboardCurveLinear;
}

CVxEasingCurve* CVxStoryboardEasingCurves::EasingCurve(int code)
{
    // Code 41 has a name but no slot, so it yields null here, as -1 does.
    if (code < 0 || code >= kEasingCurveCount)
        return nullptr;
    std::unique_ptr<CVxEasingCurve>& curve = m_easingCurves[std::size_t(code)];
    if (!curve)
        curve = std::make_unique<CVxEasingCurve>(code);
    return curve.get();
}
