#pragma once

#include "CVxLightUnknown.h"
#include "IVxEffectSettings.h"

#include <optional>
#include <unordered_map>
#include <vector>

struct SVxParamDef;

// The one implementation of IVxEffectSettings, made by a descriptor (CreateEffectSettings,
// CloneEffectSettings) and bound to it for its life. Every parameter call looks the id up in the
// descriptor, whose definition decides the type, the conversion and the clamp. Used by one thread
// at a time (the one that renders the effect), without locks.
class CVxEffectSettings : public CVxLightUnknown, public IVxEffectSettings {
public:
    // Keeps a reference to the descriptor, which must not be null.
    explicit CVxEffectSettings(IVxEffectDescriptor* descriptor);

    VX_DECLARE_IUNKNOWN

    // IID_IVxEffectSettings, then CVxLightUnknown's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // Takes every stored parameter value of source as it is; nothing else is copied. A source that is
    // not a CVxEffectSettings gives nothing.
    void CopyParamValuesFrom(IVxEffectSettings* source);

    VxResult GetEffectDescriptor(IVxEffectDescriptor** out) override;

    VxResult SetTimes(std::int64_t current, std::int64_t start, std::int64_t end) override;
    VxResult GetTimes(std::int64_t* current, std::int64_t* start, std::int64_t* end) override;
    void SetAspectRatioKind(std::int32_t kind) override;
    std::int32_t GetAspectRatioKind() override;
    void SetExpressionVarContext(CVxRefCountedObjBase* context) override;
    CVxRefCountedObjBase* GetExpressionVarContext() override;
    void SetRenderGroupInfo(CVxRefCountedObjBase* info) override;
    CVxRefCountedObjBase* GetRenderGroupInfo() override;
    void SetFilterIntensity(float intensity) override;
    float GetFilterIntensity() override;
    void SetRenderFlag1(bool flag) override;
    bool GetRenderFlag1() override;
    void SetSdrToHdrRgbGain(float gain) override;
    float GetSdrToHdrRgbGain() override;
    void SetRegionEnabled(bool enabled) override;
    bool GetRegionEnabled() override;
    void SetRegionInfo(CVxRefCountedObjBase* info) override;
    void GetRegionInfo(CVxRefCountedObjBase** out) override;
    void SetRegionFeatherWidth(float width) override;
    float GetRegionFeatherWidth() override;
    void SetRegionCoordinateSystem(std::int32_t system) override;
    std::int32_t GetRegionCoordinateSystem() override;
    void SetIgnoreBackground(bool ignore) override;
    bool GetIgnoreBackground() override;
    void SetInverseRegion(bool inverse) override;
    bool GetInverseRegion() override;
    void SetRegionStoryboardDescription(const CVxString& description) override;
    CVxString GetRegionStoryboardDescription() override;
    void SetRegionStoryboardResourceDir(const CVxString& folder) override;
    CVxString GetRegionStoryboardResourceDir() override;
    void SetForceIdenticalPosition(bool force) override;
    bool GetForceIdenticalPosition() override;
    void SetRenderFlag2(bool flag) override;
    bool GetRenderFlag2() override;

    void SetParamValue(std::int32_t id, const SVxParamValue& value) override;
    void GetParamValue(std::int32_t id, SVxParamValue* value) override;
    void SetObjectParam(std::int32_t id, CVxRefCountedObjBase* object) override;
    void GetObjectParam(std::int32_t id, CVxRefCountedObjBase** out) override;
    void SetIntParam(std::int32_t id, std::int32_t value) override;
    std::int32_t GetIntParam(std::int32_t id) override;
    void SetFloatParam(std::int32_t id, double value) override;
    double GetFloatParam(std::int32_t id) override;
    void SetBooleanParam(std::int32_t id, bool value) override;
    bool GetBooleanParam(std::int32_t id) override;
    void SetMenuParam(std::int32_t id, std::uint32_t value) override;
    std::uint32_t GetMenuParam(std::int32_t id) override;
    void SetStringParam(std::int32_t id, const CVxString& value) override;
    CVxString GetStringParam(std::int32_t id) override;
    void SetColorParam(std::int32_t id, const float rgba[4]) override;
    void GetColorParam(std::int32_t id, float rgba[4]) override;
    void SetPosition2DParam(std::int32_t id, const float xy[2]) override;
    void GetPosition2DParam(std::int32_t id, float xy[2]) override;
    void SetPosition3DParam(std::int32_t id, const float xyz[3]) override;
    void GetPosition3DParam(std::int32_t id, float xyz[3]) override;

    void SetIntArrayParam(std::int32_t id, const std::uint32_t* values, std::uint32_t count) override;
    std::uint32_t GetIntArrayCount(std::int32_t id) override;
    std::uint32_t GetIntArrayElement(std::int32_t id, std::uint32_t index) override;
    void SetFloatArrayParam(std::int32_t id, const float* values, std::uint32_t count) override;
    std::uint32_t GetFloatArrayCount(std::int32_t id) override;
    float GetFloatArrayElement(std::int32_t id, std::uint32_t index) override;
    bool GetFloatArrayRange(std::int32_t id, std::uint32_t first, std::uint32_t count, float* out) override;

protected:
    // Deleted through the last release; tests derive settings that record what they are given.
    ~CVxEffectSettings() override;

private:
    // The stored value of the definition's id, inserted empty with the definition's type if absent.
    SVxParamValue& storedValue(const SVxParamDef& def);
    // The stored value, or the definition's default when nothing is stored.
    SVxParamValue readValue(const SVxParamDef& def) const;
    void storeInt(const SVxParamDef& def, std::int32_t value);
    void storeFloat(const SVxParamDef& def, double value);
    void storeBoolean(const SVxParamDef& def, bool value);
    void storeMenu(const SVxParamDef& def, std::uint32_t value);
    void storeVector(const SVxParamDef& def, const float* values, int count);
    // What a typed setter's value becomes in each stored type; an empty form leaves definitions of
    // that type as they are.
    struct SStoredForms {
        std::optional<std::int32_t> asInt;
        std::optional<double> asFloat;
        std::optional<bool> asBoolean;
        std::optional<std::uint32_t> asMenu;
    };
    void storeForms(std::int32_t id, const SStoredForms& forms);
    void setVector(std::int32_t id, bool (*accepts)(const SVxParamDef&), const float* values, int count);
    void getVector(std::int32_t id, bool (*accepts)(const SVxParamDef&), float* out, int count);

    CVxComPtr<IVxEffectDescriptor> m_descriptor;
    std::int64_t m_currentTime;
    std::int64_t m_startTime;
    std::int64_t m_endTime;
    std::int32_t m_aspectRatioKind = 0;
    CVxRefPtr<CVxRefCountedObjBase> m_expressionVarContext;
    CVxRefPtr<CVxRefCountedObjBase> m_renderGroupInfo;
    float m_filterIntensity = 1.0f;
    bool m_renderFlag1 = false;
    float m_sdrToHdrRgbGain = 1.0f;
    bool m_regionEnabled = false;
    CVxRefPtr<CVxRefCountedObjBase> m_regionInfo;
    float m_regionFeatherWidth = 0.0f;
    bool m_ignoreBackground = false;
    bool m_inverseRegion = false;
    std::int32_t m_regionCoordinateSystem = 0;
    CVxString m_regionStoryboardDescription;
    CVxString m_regionStoryboardResourceDir;
    bool m_forceIdenticalPosition = false;
    bool m_renderFlag2 = false;
    std::unordered_map<std::int32_t, SVxParamValue> m_values;
    std::unordered_map<std::int32_t, std::vector<std::uint32_t>> m_intArrays;
    std::unordered_map<std::int32_t, std::vector<float>> m_floatArrays;
};
