#pragma once

#include "CVxByteArray.h"
#include "CVxExpressionVariables.h"
#include "CVxVariant.h"

#include <unordered_map>

// The variables an expression reads, supplied by its caller for each evaluation: the built-in ones
// by id ("TIME" 0, the time in milliseconds; "TIMELINE_AR" 1, the timeline's aspect ratio) and the
// named ones an application attaches to an effect instance. Either may be absent. Neither is owned;
// both must outlive the evaluation.
enum EVxExprBuiltinVar : int {
    VxExprVarUnknown = -1,
    VxExprVarTime = 0,
    VxExprVarTimelineAspectRatio = 1,
};

// Built-in variables by id, each a double; an id never set reads 0. The two known ids have slots of
// their own because TIME is set and read at every frame.
class CVxExprBuiltinVars {
public:
    void set(int id, double value)
    {
        if (id == VxExprVarTime || id == VxExprVarTimelineAspectRatio) {
            m_known[id] = value;
        } else {
            m_others[id] = value;
        }
    }
    double get(int id) const
    {
        if (id == VxExprVarTime || id == VxExprVarTimelineAspectRatio)
            return m_known[id];
        const auto found = m_others.find(id);
        return found == m_others.end() ? 0.0 : found->second;
    }

private:
    double m_known[2] = { 0, 0 };
    std::unordered_map<int, double> m_others;
};

using VxExprBuiltinVars = CVxExprBuiltinVars;
using VxExprNamedVars = CVxExpressionVariables;

struct SVxExprEvalContext {
    const VxExprBuiltinVars* builtinVars = nullptr;
    const VxExprNamedVars* namedVars = nullptr;
};

// Stores value under id, inserting or overwriting.
inline void SetExpressionBuiltinVar(VxExprBuiltinVars& vars, int id, double value)
{
    vars.set(id, value);
}
// The value under id; 0 when it is absent.
inline double GetExpressionBuiltinVar(const VxExprBuiltinVars& vars, int id)
{
    return vars.get(id);
}
