#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "SVxParamValue.h"
#include "VxUnknown.h"

#include <cstdint>

class IVxEffectDescriptor;

// {6FE0FB09-E4C6-44DE-ACA0-DF5841C14DA7}
inline constexpr IID IID_IVxEffectSettings
    = { 0x6FE0FB09, 0xE4C6, 0x44DE, { 0xAC, 0xA0, 0xDF, 0x58, 0x41, 0xC1, 0x4D, 0xA7 } };

// What one render of one effect needs besides its frames and context: the values of the effect's
// declared parameters (type-checked, converted and clamped by the descriptor's definitions), the
// render times, the per-render values the engine passes to every effect and the array parameters.
// Nothing is reset between renders: each caller sets what it needs before each one. Used by one
// thread at a time, without locks.
class IVxEffectSettings : public IUnknown {
public:
    virtual VxResult GetEffectDescriptor(IVxEffectDescriptor** out) = 0;

    // In the SDK's time unit; INT64_MIN is unset. Any out pointer may be null.
    virtual VxResult SetTimes(std::int64_t current, std::int64_t start, std::int64_t end) = 0;
    virtual VxResult GetTimes(std::int64_t* current, std::int64_t* start, std::int64_t* end) = 0;
    virtual void SetAspectRatioKind(std::int32_t kind) = 0;
    virtual std::int32_t GetAspectRatioKind() = 0;
    // The getter gives the object without a new reference.
    virtual void SetExpressionVarContext(CVxRefCountedObjBase* context) = 0;
    virtual CVxRefCountedObjBase* GetExpressionVarContext() = 0;
    // The getter gives the object without a new reference.
    virtual void SetRenderGroupInfo(CVxRefCountedObjBase* info) = 0;
    virtual CVxRefCountedObjBase* GetRenderGroupInfo() = 0;
    virtual void SetFilterIntensity(float intensity) = 0;
    virtual float GetFilterIntensity() = 0;
    virtual void SetRenderFlag1(bool flag) = 0;
    virtual bool GetRenderFlag1() = 0;
    virtual void SetSdrToHdrRgbGain(float gain) = 0;
    virtual float GetSdrToHdrRgbGain() = 0;
    virtual void SetRegionEnabled(bool enabled) = 0;
    virtual bool GetRegionEnabled() = 0;
    // The getter gives the object with a new reference and ignores a null out.
    virtual void SetRegionInfo(CVxRefCountedObjBase* info) = 0;
    virtual void GetRegionInfo(CVxRefCountedObjBase** out) = 0;
    virtual void SetRegionFeatherWidth(float width) = 0;
    virtual float GetRegionFeatherWidth() = 0;
    virtual void SetRegionCoordinateSystem(std::int32_t system) = 0;
    virtual std::int32_t GetRegionCoordinateSystem() = 0;
    virtual void SetIgnoreBackground(bool ignore) = 0;
    virtual bool GetIgnoreBackground() = 0;
    virtual void SetInverseRegion(bool inverse) = 0;
    virtual bool GetInverseRegion() = 0;
    virtual void SetRegionStoryboardDescription(const CVxString& description) = 0;
    virtual CVxString GetRegionStoryboardDescription() = 0;
    virtual void SetRegionStoryboardResourceDir(const CVxString& folder) = 0;
    virtual CVxString GetRegionStoryboardResourceDir() = 0;
    virtual void SetForceIdenticalPosition(bool force) = 0;
    virtual bool GetForceIdenticalPosition() = 0;
    virtual void SetRenderFlag2(bool flag) = 0;
    virtual bool GetRenderFlag2() = 0;

    // Parameters by id. An undeclared id or a type the operation does not accept makes a setter do
    // nothing and a getter answer zero, false, an empty string or null; an unset parameter reads as
    // its default. SetParamValue uses the definition's type, not the record's.
    virtual void SetParamValue(std::int32_t id, const SVxParamValue& value) = 0;
    // value->type receives the definition's type, -1 for an undeclared id.
    virtual void GetParamValue(std::int32_t id, SVxParamValue* value) = 0;
    virtual void SetObjectParam(std::int32_t id, CVxRefCountedObjBase* object) = 0;
    // With a new reference.
    virtual void GetObjectParam(std::int32_t id, CVxRefCountedObjBase** out) = 0;
    virtual void SetIntParam(std::int32_t id, std::int32_t value) = 0;
    virtual std::int32_t GetIntParam(std::int32_t id) = 0;
    virtual void SetFloatParam(std::int32_t id, double value) = 0;
    virtual double GetFloatParam(std::int32_t id) = 0;
    virtual void SetBooleanParam(std::int32_t id, bool value) = 0;
    virtual bool GetBooleanParam(std::int32_t id) = 0;
    virtual void SetMenuParam(std::int32_t id, std::uint32_t value) = 0;
    virtual std::uint32_t GetMenuParam(std::int32_t id) = 0;
    virtual void SetStringParam(std::int32_t id, const CVxString& value) = 0;
    virtual CVxString GetStringParam(std::int32_t id) = 0;
    virtual void SetColorParam(std::int32_t id, const float rgba[4]) = 0;
    virtual void GetColorParam(std::int32_t id, float rgba[4]) = 0;
    virtual void SetPosition2DParam(std::int32_t id, const float xy[2]) = 0;
    virtual void GetPosition2DParam(std::int32_t id, float xy[2]) = 0;
    virtual void SetPosition3DParam(std::int32_t id, const float xyz[3]) = 0;
    virtual void GetPosition3DParam(std::int32_t id, float xyz[3]) = 0;

    // Array parameters, whose negative ids the descriptor declares with their kind. An id that
    // already holds an array keeps it.
    virtual void SetIntArrayParam(std::int32_t id, const std::uint32_t* values, std::uint32_t count) = 0;
    virtual std::uint32_t GetIntArrayCount(std::int32_t id) = 0;
    virtual std::uint32_t GetIntArrayElement(std::int32_t id, std::uint32_t index) = 0;
    virtual void SetFloatArrayParam(std::int32_t id, const float* values, std::uint32_t count) = 0;
    virtual std::uint32_t GetFloatArrayCount(std::int32_t id) = 0;
    virtual float GetFloatArrayElement(std::int32_t id, std::uint32_t index) = 0;
    // Copies count floats from first on; false when the range does not lie within the array.
    virtual bool GetFloatArrayRange(std::int32_t id, std::uint32_t first, std::uint32_t count, float* out) = 0;

protected:
    ~IVxEffectSettings() = default;
};
