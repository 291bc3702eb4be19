#pragma once

#include "CVxEasingCurve.h"
#include "CVxString.h"
#include "VxStringHash.h"

#include <array>
#include <memory>
#include <unordered_map>

// The "curveMode" names and the easing curve of each code, shared by the keys read against one
// schema. The names are complete when the constructor returns; the curves are made on first use by
// the keyframe code, which runs on the one thread that renders for the owner.
class CVxStoryboardEasingCurves {
public:
    // Curve modes 0 (linear) to 40 have an easing curve; 41 is a Bezier segment.
    static constexpr int kEasingCurveCount = 41;

    CVxStoryboardEasingCurves();

    // The code of a "curveMode" name; an unknown name logs and means linear (0).
    int ParseEasingCurve(const CVxString& name) const;
    // The shared curve of an easing code 0-40, made on first use; null for any other code.
    CVxEasingCurve* EasingCurve(int code);

private:
    std::array<std::unique_ptr<CVxEasingCurve>, kEasingCurveCount> m_easingCurves;
    std::unordered_map<CVxString, int> m_easingNames;
};
