#pragma once

// Wrapped effects whose settings write down every value a filter sets, in order, whatever the
// effect declares: what a filter's mapping gives, without the effect itself.

#include "CVxBaseEffectDescriptor.h"
#include "CVxEffectSettings.h"
#include "CVxFxArbitraryData.h"

#include <string>
#include <vector>

// What the settings of a mapping effect were given: one text a value ("float 100 2.5", "menu 300
// 1", "string 100 a.png", "color 500 1 0 0 1", "ints -100 1 3", "times 2000 0 0", ...) and the objects.
struct SMappingLog {
    std::vector<std::string> values;
    std::vector<CVxRefPtr<CVxRefCountedObjBase>> objects;
};

class CMappingSettings : public CVxEffectSettings {
public:
    CMappingSettings(IVxEffectDescriptor* descriptor, SMappingLog* log);

    VxResult SetTimes(std::int64_t current, std::int64_t start, std::int64_t end) override;
    void SetObjectParam(std::int32_t id, CVxRefCountedObjBase* object) override;
    void SetIntParam(std::int32_t id, std::int32_t value) override;
    void SetFloatParam(std::int32_t id, double value) override;
    void SetBooleanParam(std::int32_t id, bool value) override;
    void SetMenuParam(std::int32_t id, std::uint32_t value) override;
    void SetStringParam(std::int32_t id, const CVxString& value) override;
    void SetColorParam(std::int32_t id, const float rgba[4]) override;
    void SetPosition2DParam(std::int32_t id, const float xy[2]) override;
    void SetIntArrayParam(std::int32_t id, const std::uint32_t* values, std::uint32_t count) override;
    void SetFloatArrayParam(std::int32_t id, const float* values, std::uint32_t count) override;

private:
    SMappingLog* m_log;
};

// The descriptor of an effect of that name whose settings are mapping settings on the log. It
// makes effect contexts when asked to.
class CMappingDescriptor : public CVxBaseEffectDescriptor {
public:
    static CVxComPtr<CMappingDescriptor> create(const char* name, SMappingLog* log, bool hasContexts = false);

    VxResult CreateEffectSettings(IVxEffectSettings** out) override;

protected:
    std::uint32_t GetFlags() override;
    VxResult CreateContext(CVxComPtr<CVxBaseEffectContext>* out) override;

private:
    CMappingDescriptor(const char* name, SMappingLog* log, bool hasContexts);

    SMappingLog* m_log;
    bool m_hasContexts;
};
