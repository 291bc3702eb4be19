#pragma once

#include "CVxStoryboardKeyList.h"
#include "EVxStoryboardWrapMode.h"
#include "SVxExprEvalContext.h"
#include "SVxStoryboardKeys.h"
#include "SVxStoryboardParamDef.h"

#include <vector>

class CVxEasingCurve;

class IVxStoryboardParamSchema;
class CVxStoryboardParamSet;

// One "animation" element: the keys of one parameter and how its time wraps, read once and then
// evaluated at any time. The keys of the parameter's type are the ones that count (float, string
// or arbitrary). Owned by its parameter set; evaluation uses the registry's shared easing curves
// and the keys' expressions, so one thread at a time, as for the set. MapTime.cpp holds the wrap
// mapping, _evaluate.cpp the three evaluators.
class CVxStoryboardParamAnimation {
public:
    // The owner duration is that of the element carrying the effect (at least 1); only the interval
    // modes read it.
    CVxStoryboardParamAnimation(CVxStoryboardParamSet* owner, double ownerDuration);

    CVxStoryboardParamSet* owner() const { return m_owner; }
    IVxStoryboardParamSchema* registry() const;
    double ownerDuration() const { return m_ownerDuration; }

    // Filled by the element reader.
    void SetParam(const CVxString& name, const SVxStoryboardParamDef* def);
    // The interval is read only for the interval modes: its length at least 0, its end offset at most 0.
    void SetWrapMode(EVxStoryboardWrapMode mode, double intervalLength, double intervalEndOffset);
    // False, dropping the key, when the time has one already: the first key for a time stays.
    bool InsertFloatKey(double time, SVxStoryboardFloatKey key);
    bool InsertStringKey(double time, const CVxString& value);
    bool InsertArbitraryKey(double time, SVxStoryboardArbitraryKey key);
    // After the last key: gives linear float keys next to Bezier ones their control points on the
    // straight line a third of the way, and takes the first and last key times.
    void FinishKeys();

    const CVxString& paramName() const { return m_paramName; }
    const SVxStoryboardParamDef* paramDef() const { return m_paramDef; }
    EVxStoryboardWrapMode wrapMode() const { return m_wrapMode; }
    double intervalLength() const { return m_intervalLength; }
    double intervalEndOffset() const { return m_intervalEndOffset; }
    const CVxStoryboardKeyList<SVxStoryboardFloatKey>& floatKeys() const { return m_floatKeys; }
    const CVxStoryboardKeyList<CVxString>& stringKeys() const { return m_stringKeys; }
    const CVxStoryboardKeyList<SVxStoryboardArbitraryKey>& arbitraryKeys() const { return m_arbitraryKeys; }
    // Of the keys of the parameter's type; 0 while there are none.
    double firstKeyTime() const { return m_firstKeyTime; }
    double lastKeyTime() const { return m_lastKeyTime; }
    // Whether the keys of the parameter's type hold any.
    bool HasKeys() const;

    // The time the keys are read at, after wrapping.
    double MapTime(double time) const;
    double EvaluateFloat(double time, const SVxExprEvalContext& context);
    CVxString EvaluateString(double time) const;
    // Writes a new count of the value into an empty out; a set out is left alone.
    void EvaluateArbitrary(double time, CVxRefPtr<CVxFxArbitraryData>* out) const;

private:
    double mapIntoInterval(double time) const;
    // Rebuilds the index of the float keys when a key was added since it was built.
    void indexFloatKeys();

    CVxStoryboardParamSet* m_owner;
    double m_ownerDuration;
    CVxString m_paramName;
    const SVxStoryboardParamDef* m_paramDef = nullptr;
    EVxStoryboardWrapMode m_wrapMode = VxStoryboardWrapNone;
    double m_intervalLength = 0;
    double m_intervalEndOffset = 0;
    CVxStoryboardKeyList<SVxStoryboardFloatKey> m_floatKeys;
    // The float keys in time order, read at every frame and searched in contiguous memory. Plain:
    // the segment the key starts is linear between two stored numbers. Easing: the registry's curve
    // of a segment that reads no key shape, found once here rather than at every read.
    struct SIndexedFloatKey {
        double time;
        double value;
        const SVxStoryboardFloatKey* key;
        bool plain;
        const CVxEasingCurve* easing;
    };
    std::vector<SIndexedFloatKey> m_floatIndex;
    // The index of the key ending the segment read last, at least 1.
    std::size_t m_lastFloatSegment = 1;
    CVxStoryboardKeyList<CVxString> m_stringKeys;
    CVxStoryboardKeyList<SVxStoryboardArbitraryKey> m_arbitraryKeys;
    double m_firstKeyTime = 0;
    double m_lastKeyTime = 0;
};

// The key's expression evaluated with the context, or its stored number.
double GetFloatKeyValue(const SVxStoryboardFloatKey& key, const SVxExprEvalContext& context);
