/*
 * Decides whether two parameter sets, each read at its own time, are in the same state, and
 * whether a number equals a float parameter's default. The state check goes from names to static
 * values, and only when those match does it evaluate animations and expressions. A value whose
 * type has no comparison counts as different, so false means "not known to be the same" rather
 * than a proven difference.
 */
#include "CVxStoryboardParamSet.h"

#include "CVxMessageLogger.h"
#include "VxStringHash.h"

#include <cmath>
#include <cstring>

namespace {

// Compares stored bytes, so there is no tolerance for rounding between two colours.
bool sameColor(const SVxColor& a, const SVxColor& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameValue(const SVxStoryboardParamValue& a, const SVxStoryboardParamValue& b)
{
    if (a.type != b.type)
        return false;
    // With no case for structured values, a set that holds one differs even from itself.
    switch (a.type) {
    case VxStoryboardParamFloat:
        return a.number == b.number;
    case VxStoryboardParamBoolean:
        return a.boolean == b.boolean;
    case VxStoryboardParamColor:
        return sameColor(a.color, b.color);
    case VxStoryboardParamString:
        return a.string == b.string;
    default:
        // Structured values cannot be compared.
        return false;
    }
}

} // namespace

bool CVxStoryboardParamSet::IsFloatDefault(const CVxString& name, double value)
{
    if (IsEmpty())
        return false;
    const SVxStoryboardParamDef* def = declaration(name, lookUp(name));
    if (!def)
        return false;
    if (def->type != VxStoryboardParamFloat) {
        CVxMessageLogger().error() << "Parameter " << name << " type is not float!";
        return false;
    }
    const double d = def->defaultValue;
    // The tolerance is relative, one part in 1e12 of the smaller magnitude. For a default of 1, a
    // value off by 1e-13 gives 1 >= 0.1 and matches, while one off by 1e-11 gives 1 >= 10 and does
    // not. A default of 0 leaves no tolerance: only 0 itself matches.
    return std::fmin(std::fabs(d), std::fabs(value)) >= std::fabs(d - value) * 1e12;
}

bool CVxStoryboardParamSet::HasSameState(
    double timeA, CVxStoryboardParamSet* other, double timeB, CVxExpressionVarCtx* vars)
{
    if (!other || GetEffectName() != other->GetEffectName())
        return false;
    return sameValues(*other) && sameDrivenValues(timeA, *other, timeB, vars);
}

bool CVxStoryboardParamSet::sameValues(const CVxStoryboardParamSet& other) const
{
    for (const SEntry& entry : m_entries) {
        if (!entry.value)
            continue;
        const SVxStoryboardParamValue* theirs = other.FindValue(entry.def->name);
        if (!theirs || !sameValue(*entry.value, *theirs))
            return false;
    }
    return true;
}

// Animations and expressions are read at the two times through the getter of their type, so that
// a text that changes over time, or a value that follows "TIME", tells the two states apart.
bool CVxStoryboardParamSet::sameDrivenValues(
    double timeA, CVxStoryboardParamSet& other, double timeB, CVxExpressionVarCtx* vars)
{
    for (const SEntry& entry : m_entries) {
        const CVxString& name = entry.def->name;
        if (!entry.animation && !entry.expression)
            continue;
        // Either kind of driver will do on the other side: an animation here can match an
        // expression there, since the switch below compares what they yield.
        if (!other.FindAnimation(name) && !other.FindExpression(name))
            return false;
        switch (entry.def->type) {
        case VxStoryboardParamFloat:
            if (!(GetFloat(name, timeA, vars) == other.GetFloat(name, timeB, vars)))
                return false;
            break;
        case VxStoryboardParamString:
            if (GetString(name, timeA, vars) != other.GetString(name, timeB, vars))
                return false;
            break;
        case VxStoryboardParamColor:
            if (!sameColor(GetColor(name, timeA, vars), other.GetColor(name, timeB, vars)))
                return false;
            break;
        case VxStoryboardParamBoolean:
            // Booleans read their static value alone.
            break;
        default:
            return false;
        }
    }
    return true;
}
