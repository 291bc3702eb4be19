#pragma once

#include "CVxAppFxInstance.h"

#include <vector>

// One float parameter of an effect as it is at the moment it is taken: its plain value, its
// keyframes and their control points. Written back through a linear map v -> scale v + offset, so
// that an item keeps its keyframed motion in another frame.
//
// Threads: GUI thread only.
class CTNKeptFloatParam {
public:
    CTNKeptFloatParam(CVxAppFxInstance* instance, const char* param);

    const char* name() const { return m_name; }
    double value() const { return m_value; }
    void writeMapped(double scale, double offset) const;

private:
    CVxRefPtr<CVxAppFxInstance> m_effect;
    const char* m_name;
    double m_value;
    std::vector<SVxKeyframeEntry> m_keyframes;
};
