#pragma once

#include "CVxByteArray.h"
#include "CVxLightUnknown.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxVariant.h"
#include "SVxAppFxParamDef.h"
#include "SVxFxKeyframeTrack.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>
#include <shared_mutex>
#include <unordered_map>

class CVxAppFxDesc;
class CVxExpressionVarCtx;
class CVxFxArbitraryData;
class CVxMaskGeneratorRegionInfo;
class IVxEffectContext;
class IVxEffectContextReleaser;
class IVxEffectSettings;
class IVxPackageFileLookup;
class IVxVideoEffect;

// One applied effect: the values the application set by parameter name over its descriptor's
// presets and defaults, expression variables passed on to linked instances, and the built-in
// effect's contexts. The GUI thread edits it while engine threads read it and fill settings from
// it: every member below the lock is read under its shared side and written under its exclusive
// side. The descriptor outlives the instance and is read without a lock.
class CVxAppFxInstance : public CVxRefCountedObjBase {
public:
    // Only CVxAppFxDesc::createInstance makes one.
    explicit CVxAppFxInstance(const CVxAppFxDesc* descriptor);

    const CVxAppFxDesc* descriptor() const { return m_descriptor; }
    // How many media files this instance names, and each of them: the engine reads those files,
    // so the model tells it when such an effect comes or goes.
    std::int32_t hasFilePath() const;
    CVxString getFilePath(std::int32_t index) const;
    std::int64_t itemId() const { return m_itemId; }
    void setItemId(std::int64_t id) { m_itemId = id; }
    std::int64_t sequenceNumber() const { return m_sequenceNumber; }
    void setSequenceNumber(std::int64_t number) { m_sequenceNumber = number; }
    // Where package ids among the values are looked up; null when the instance was not made for a
    // streaming context. Not owned; set once, before other threads see the instance.
    const IVxPackageFileLookup* packageFileLookup() const { return m_packageFiles; }
    void setPackageFileLookup(const IVxPackageFileLookup* lookup) { m_packageFiles = lookup; }

    // A stored value, else the descriptor's first preset of the id, else the definition's default.
    // False, with an error, for an undeclared name.
    bool getParamValue(const CVxByteArray& name, SVxFxParamVal* out) const;
    // Checked against the definition (type, range) and stored under the name.
    void setParamValue(const CVxByteArray& name, const SVxFxParamVal& value, bool propagate = true);
    // The same, with the value it replaces, as getParamValue gave it, into previous in the same
    // look-up: for a change that is to be undone. False, previous untouched, when nothing was
    // stored.
    bool exchangeParamValue(const CVxByteArray& name, const SVxFxParamVal& value, SVxFxParamVal* previous);

    // Keyframes, at times in microseconds from the effect's start. Values at a time are stored as
    // given, without range checks.
    bool getParamValueAtTime(const CVxByteArray& name, std::int64_t time, SVxFxParamVal* out) const;
    bool setParamValueAtTime(const CVxByteArray& name, std::int64_t time, const SVxFxParamVal& value);
    bool hasKeyframes(const CVxByteArray& name) const;
    bool removeAllKeyframes(const CVxByteArray& name);
    bool removeParamKeyframeAtTime(const CVxByteArray& name, std::int64_t time);
    void getParamKeyframes(const CVxByteArray& name, VxFxKeyframeMap* out) const;
    // An empty map removes the keyframes. The new keyframes interpolate linearly.
    bool setParamKeyframes(const CVxByteArray& name, VxFxKeyframeMap keyframes);
    // flags 0: time itself; bit 0: the latest before; bit 1: the earliest after; -1 for none.
    std::int64_t findKeyframeTime(const CVxByteArray& name, std::int64_t time, std::int32_t flags) const;
    // The control points as the user gave them, of a numeric keyframe exactly at time.
    bool getKeyFrameControlPoint(
        const CVxByteArray& name, std::int64_t time, double backward[2], double forward[2]) const;
    bool setKeyFrameControlPoint(
        const CVxByteArray& name, std::int64_t time, const double backward[2], const double forward[2]);
    // Every keyframe in time order with its control points where it has them, in one walk.
    void getKeyframeEntries(const CVxByteArray& name, std::vector<SVxKeyframeEntry>* out) const;
    double getFloatParamAtTime(const char* name, std::int64_t time) const;
    void setFloatParamAtTime(const char* name, double value, std::int64_t time);
    std::int32_t getIntParamAtTime(const char* name, std::int64_t time) const;
    void setIntParamAtTime(const char* name, std::int32_t value, std::int64_t time);
    bool getBoolParamAtTime(const char* name, std::int64_t time) const;
    void setBoolParamAtTime(const char* name, bool value, std::int64_t time);
    void getColorParamAtTime(const char* name, std::int64_t time, float rgba[4]) const;
    CVxString getStringParamAtTime(const char* name, std::int64_t time) const;
    void setStringParamAtTime(const char* name, const CVxString& text, std::int64_t time);
    void getArbDataParamAtTime(const char* name, CVxRefPtr<CVxFxArbitraryData>* out, std::int64_t time) const;
    void setArbDataParamAtTime(const char* name, CVxFxArbitraryData* object, std::int64_t time);
    // Logs "GetRegion at time <time> failed!" when no region value is found.
    void getRegionDataAtTime(CVxRefPtr<CVxMaskGeneratorRegionInfo>* out, std::int64_t time) const;
    void setRegionDataAtTime(CVxMaskGeneratorRegionInfo* region, std::int64_t time);

    // Getters give false, 0, 0.0, zeros or an empty text when the read fails.
    bool getBoolParam(const char* name) const;
    void setBoolParam(const char* name, bool value);
    // The first four payload bytes whatever the type, so a menu index too.
    std::int32_t getIntParam(const char* name) const;
    void setIntParam(const char* name, std::int32_t value);
    void setMenuParamIndex(const char* name, std::int32_t index);
    double getFloatParam(const char* name) const;
    void setFloatParam(const char* name, double value);
    void getColorParam(const char* name, float rgba[4]) const;
    void setColorParam(const char* name, const float rgba[4]);
    CVxString getStringParam(const char* name) const;
    void setStringParam(const char* name, const CVxString& text);
    // out receives the object with a new reference; untouched on failure.
    void getArbDataParam(const char* name, CVxRefPtr<CVxFxArbitraryData>* out) const;
    void setArbDataParam(const char* name, CVxFxArbitraryData* object);

    // The parameters every effect has.
    float getFilterIntensity() const;
    void setFilterIntensity(float intensity);
    bool isRegional() const;
    void setRegional(bool regional);
    bool isInverseRegion() const;
    void setInverseRegion(bool inverse);
    bool isIgnoreBackground() const;
    void setIgnoreBackground(bool ignore);
    float getRegionalFeatherWidth() const;
    void setRegionalFeatherWidth(float width);
    // 0: normalised device coordinates, 1: timeline coordinates.
    std::int32_t getRegionCoordinateSystemType() const;
    void setRegionCoordinateSystemType(std::int32_t type);
    void getRegionData(CVxRefPtr<CVxMaskGeneratorRegionInfo>* out) const;
    void setRegionData(CVxMaskGeneratorRegionInfo* region);

    // The id of the selected item; empty when the name is no menu or the index is out of range.
    CVxString getMenuParam(const char* name) const;
    void setMenuParam(const char* name, const CVxString& itemId);

    // Setting a variable sets it on every linked instance too. An empty name does nothing.
    void setExprVar(const CVxByteArray& name, const CVxVariant& value);
    CVxVariant getExprVar(const CVxByteArray& name) const;
    void removeExprVar(const CVxByteArray& name);
    // A copy of every expression variable, by name.
    std::map<CVxByteArray, CVxVariant> exprVars() const;
    // A copy of the variables; null when there are none.
    CVxRefPtr<CVxExpressionVarCtx> createExprVarContext() const;
    void addLinkedInstance(CVxAppFxInstance* other);

    // The built-in effect's context with a new reference, made on request unless detached; null
    // for an effect without contexts.
    void getEffectObject(CVxComPtr<IVxEffectContext>* out, bool create);
    // The context through which the given storyboard effect draws this instance's region.
    void getStoryboardEffectContext(IVxVideoEffect* effect, CVxComPtr<IVxEffectContext>* out, bool create);
    // Releases the contexts' resources and the contexts; once only. Owners call it before they
    // drop their reference. A video effect's contexts go through the owner's engine when there is
    // one, since its thread may be rendering with them; null releases them on the calling thread.
    void detachEffect(IVxEffectContextReleaser* owner);

    // Fills the built-in effect's settings for a render: presets, then stored values, by built-in id,
    // then keyframed values, and last the files of the package ids the descriptor resolves.
    virtual void applyToSettings(IVxEffectSettings* settings);
    // Appends what the instance renders from, its effect, stored values, keyframes with their
    // curves and expression variables, so that two instances append alike only when they render
    // alike. False when a value is an object, which has no such form.
    virtual bool describeState(CVxByteArray* out) const;

protected:
    ~CVxAppFxInstance() override;
    // Runs right after the effect context was made, under the exclusive lock.
    virtual void onEffectContextCreated(IVxEffectContext*) { }

private:
    struct SStoredValue {
        std::int32_t paramId;
        SVxFxParamVal value;
    };

    const SVxAppFxParamDef* declared(const CVxByteArray& name) const;
    // The descriptor's first preset of the declared parameter, else its default.
    SVxFxParamVal unsetValue(const SVxAppFxParamDef& def) const;
    // The stored value, else the preset or default of a declared name; false, out untouched, for a
    // name not declared. The caller holds the lock.
    bool plainValue(const CVxByteArray& name, SVxFxParamVal* out) const;
    // The steps of applyToSettings that read the values, under one shared hold.
    void applyValuesToSettings(IVxEffectSettings* settings) const;
    // Step of applyToSettings, under its shared hold.
    void applyKeyframesToSettings(IVxEffectSettings* settings) const;
    SVxFxParamVal valueOrInvalid(const char* name) const;
    SVxFxParamVal valueAtTimeOrInvalid(const char* name, std::int64_t time) const;

    const CVxAppFxDesc* const m_descriptor;
    bool m_needsEffectContext = false;
    std::int64_t m_itemId = -1;
    std::int64_t m_sequenceNumber = -1;
    const IVxPackageFileLookup* m_packageFiles = nullptr;

    mutable std::shared_mutex m_lock;
    bool m_detached = false;
    CVxComPtr<IVxEffectContext> m_effectContext;
    CVxComPtr<IVxEffectContext> m_storyboardContext;
    std::unordered_map<CVxByteArray, SStoredValue> m_values;
    std::unordered_map<CVxByteArray, CVxVariant> m_exprVars;
    std::unordered_map<CVxAppFxInstance*, CVxRefPtr<CVxAppFxInstance>> m_linked;
    std::unordered_map<CVxByteArray, std::unique_ptr<SVxFxKeyframeTrack>> m_tracks;
};
