#pragma once

#include "IVxEffectSettings.h"

class CPluxVideoEffectInstance;

// The instance's time (milliseconds since the effect's start) from the settings' times, and its
// duration while the end is set, for the span of one action; the duration reads 0 again when the
// scope ends, as plug-ins see it between actions.
class CVxPluginActionTime {
public:
    CVxPluginActionTime(CPluxVideoEffectInstance* instance, IVxEffectSettings* settings);
    ~CVxPluginActionTime();
    CVxPluginActionTime(const CVxPluginActionTime&) = delete;
    CVxPluginActionTime& operator=(const CVxPluginActionTime&) = delete;

    double time() const { return m_time; }

private:
    CPluxVideoEffectInstance* m_instance;
    double m_time = 0;
};
