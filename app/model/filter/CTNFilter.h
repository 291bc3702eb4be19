#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxVariant.h"
#include "SVxFxKeyframeTrack.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>

class CVxAppFxInstance;
class CVxByteArray;
class CVxFxArbitraryData;
class CVxMaskGeneratorRegionInfo;

// The application's handle on one effect's parameters, addressed by their display names: typed
// values, keyframes and their Bezier control points, structured values (mask regions) and
// expression variables, each read from or written to the SDK instance on every call, with neutral
// answers and no change while there is no instance. What it keeps itself are its name and the six
// region settings every effect has, so that those answer without an instance too.
//
// It holds a count of its instance for as long as it holds it: a panel may keep the wrapper after
// the object that owned the instance let it go. Owned through QSharedPointer by its clip, timeline
// or caption; the subclasses bind it to an SDK model object as well.
//
// Topics: instance and region settings (CTNFilter.cpp), parameters (_params.cpp), keyframes and
// structured values (_keyframes.cpp), effect control (_control.cpp).
//
// Threads: GUI thread only.
class CTNFilter : public QObject {
    Q_OBJECT

public:
    using Rgba = std::array<float, 4>;

    // A built-in effect name, a package id, or the lower-case name a clip's rebuild gives.
    explicit CTNFilter(const QString& name);
    ~CTNFilter() override;

    const QString& getName() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // Reads the six region settings from the instance; nothing for null.
    void loadSettings(CVxAppFxInstance* instance);
    // Nothing for null.
    void setInstance(CVxAppFxInstance* instance);
    CVxAppFxInstance* getInstance() const { return m_instance.get(); }

    // Each setter writes the instance, when there is one, and the kept value in any case; the two
    // getters read the instance, else the kept value.
    float getFilterIntensity() const;
    void setFilterIntensity(float intensity);
    void setRegional(bool regional);
    void setIgnoreBackground(bool ignore);
    void setInverseRegion(bool inverse);
    float getRegionalFeatherWidth() const;
    void setRegionalFeatherWidth(float width);
    void setRegionCoordinateSystemType(int type);

    bool getBoolVal(const char* name) const;
    void setBoolVal(const char* name, bool value);
    // An integer, or the index of a menu's item.
    int getIntVal(const char* name) const;
    void setIntVal(const char* name, int value);
    void setMenuVal(const char* name, int index);
    void setMenuValByName(const char* name, const QString& itemName);
    double getFloatVal(const char* name) const;
    void setFloatVal(const char* name, double value);
    Rgba getColorVal(const char* name) const;
    void setColorVal(const char* name, const Rgba& value);
    QString getStringVal(const char* name) const;
    void setStringVal(const char* name, const QString& value);
    // The same by a name made once (STNTransformParamNames), which the SDK looks up as it is; no
    // misspelt name is corrected.
    bool getBoolVal(const CVxByteArray& name) const;
    double getFloatVal(const CVxByteArray& name) const;
    void setFloatVal(const CVxByteArray& name, double value);
    // Sets the value and gives the one it replaces, as getFloatVal gave it, in one look-up.
    double exchangeFloatVal(const CVxByteArray& name, double value);
    // A 2D position uses the first two members.
    void setPositionVal(const char* name, const std::array<float, 3>& value);
    void setExprVar(const QString& name, const CVxVariant& value);

    // Times are microseconds from the start of the object that owns the effect.
    bool hasKeyframes(const char* name) const;
    // The keyframe's value, else one between the neighbouring keyframes, else the plain value.
    double getFloatValAtTime(const char* name, std::int64_t time) const;
    // By a name made once, as getFloatVal.
    double getFloatValAtTime(const CVxByteArray& name, std::int64_t time) const;
    void setFloatValAtTime(const char* name, double value, std::int64_t time);
    void setIntValAtTime(const char* name, int value, std::int64_t time);
    void setBoolValAtTime(const char* name, bool value, std::int64_t time);
    void setStringValAtTime(const char* name, const QString& value, std::int64_t time);
    void setMenuValAtTime(const char* name, int index, std::int64_t time);
    void setColorValAtTime(const char* name, const Rgba& value, std::int64_t time);
    void setPositionValAtTime(const char* name, const std::array<float, 3>& value, std::int64_t time);
    // out is left as it was without an instance.
    void getParamKeyframes(const char* name, VxFxKeyframeMap* out) const;
    // False when there were none; true without an instance.
    bool removeAllKeyframes(const char* name);
    // True without an instance; a refusal of the SDK is logged.
    bool removeParamKeyframeAtTime(const char* name, std::int64_t time);
    // The keyframe's two control points; false without an instance.
    bool getKeyFrameControlPoint(const char* name, std::int64_t time, QPointF* first, QPointF* second) const;
    // False without an instance; a refusal of the SDK is logged.
    bool setKeyFrameControlPoint(const char* name, std::int64_t time, const QPointF& first, const QPointF& second);

    // out receives the value with a count of its own; it is left as it was without an instance.
    void getArbDataVal(const char* name, CVxRefPtr<CVxFxArbitraryData>* out) const;
    void getArbDataValAtTime(const char* name, CVxRefPtr<CVxFxArbitraryData>* out, std::int64_t time) const;
    // Only a mask-like effect ("Shape Mask", "Mask Generator", "Positioner") takes a structured
    // value; at a time, another effect takes one only where its "Region Data" has a value.
    void setArbDataVal(const char* name, CVxFxArbitraryData* value);
    void setArbDataValAtTime(const char* name, CVxFxArbitraryData* value, std::int64_t time);
    // The region every effect has ("Region Data"), whatever the effect; null does nothing.
    void setRegionData(CVxMaskGeneratorRegionInfo* region);
    void setRegionDataAtTime(CVxMaskGeneratorRegionInfo* region, std::int64_t time);

    // Hands the flags to the AR scene context of the effect object as its detection flags; false
    // when the effect has no such context, or there is no instance.
    bool setEffectControlFlags(std::int32_t flags);

private:
    bool isMaskLike() const;
    // The instance takes the change when there is one; the kept value takes it always.
    template <typename Param, typename T> void setOnInstance(void (CVxAppFxInstance::*set)(Param), T value, T& kept);
    // value as a position of name's declared kind; false without an instance or when name is no
    // position.
    bool positionValue(const char* name, const std::array<float, 3>& value, SVxFxParamVal* out) const;

    QString m_name;
    float m_filterIntensity = 1.0f;
    bool m_regional = false;
    bool m_ignoreBackground = false;
    bool m_inverseRegion = false;
    float m_regionalFeatherWidth = 0.0f;
    int m_regionCoordinateSystemType = 0;
    CVxRefPtr<CVxAppFxInstance> m_instance;
};
