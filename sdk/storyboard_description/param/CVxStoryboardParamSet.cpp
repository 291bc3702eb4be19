/*
 * Stores what is given for each parameter of an effect and answers typed reads of it at a time.
 * Writers reach one entry per declaration, made on the first write, so the definition has to be
 * set before anything is added by name. The getters answer a neutral value without a definition,
 * and otherwise take the first source the entry has, falling back on the declaration's default.
 * Float, boolean, color and string reads find names through remembered lookups that point into the
 * entries, so a new entry or another definition discards them. Expressions read built-in variables
 * kept in the set, whose time is rewritten before they are evaluated.
 */
#include "CVxStoryboardParamSet.h"

#include "CVxMessageLogger.h"
#include "VxStringHash.h"

namespace {

// The entry of a name in the set's entries, const or not; null without one.
template <typename Entries> auto entryNamed(Entries& entries, const CVxString& name) -> decltype(&entries.front())
{
    for (auto& entry : entries) {
        if (entry.def->name == name)
            return &entry;
    }
    return nullptr;
}

} // namespace

CVxStoryboardParamSet::CVxStoryboardParamSet(IVxStoryboardParamSchema* registry)
    : m_registry(registry)
{
}

CVxStoryboardParamSet::~CVxStoryboardParamSet() = default;

CVxString CVxStoryboardParamSet::GetEffectName() const
{
    return m_def ? m_def->name() : CVxString();
}

// Null without a definition or for a name it does not declare; the writers then drop what they
// were given. The pointer holds until the next entry is added.
CVxStoryboardParamSet::SEntry* CVxStoryboardParamSet::entryFor(const CVxString& name)
{
    if (SEntry* found = entryNamed(m_entries, name))
        return found;
    const SVxStoryboardParamDef* def = m_def ? m_def->FindParamDef(name) : nullptr;
    return def ? addEntry(*def) : nullptr;
}

// Matches by the declaration's address, not its name: def must be the object the definition holds,
// since a copy of it would get a second entry under the same name. The entry keeps the pointer, so
// the declaration has to outlive it.
CVxStoryboardParamSet::SEntry& CVxStoryboardParamSet::entryOf(const SVxStoryboardParamDef& def)
{
    for (SEntry& entry : m_entries) {
        if (entry.def == &def)
            return entry;
    }
    return *addEntry(def);
}

CVxStoryboardParamSet::SEntry* CVxStoryboardParamSet::addEntry(const SVxStoryboardParamDef& def)
{
    // Entries move as the vector grows: remembered lookups point at them.
    forgetLookups();
    if (m_entries.empty())
        m_entries.reserve(kFirstEntries);
    m_entries.emplace_back();
    m_entries.back().def = &def;
    return &m_entries.back();
}

const CVxStoryboardParamSet::SEntry* CVxStoryboardParamSet::findEntry(const CVxString& name) const
{
    return entryNamed(m_entries, name);
}

// Small, so that the getters take the remembered lookup in place; the search is a call of its own.
CVxStoryboardParamSet::SLookup CVxStoryboardParamSet::lookUp(const CVxString& name)
{
    // Compares where the text lies instead of the text itself. Equal text stored elsewhere just
    // misses and is searched for again, which costs time but gives the same answer.
    const CVxChar* units = name.unicode();
    // Dividing first drops the low bits, which tend to be equal for aligned blocks: units at 4096
    // and 4112 go to slots 0 and 1, where the bare remainder would put both in slot 0.
    const auto slot = (reinterpret_cast<std::uintptr_t>(units) / 16) % kRememberedLookups;
    if (m_remembered) {
        const SRememberedLookup& remembered = m_remembered->lookups[slot];
        if (remembered.valid && remembered.units == units && remembered.size == name.size())
            return remembered.lookup;
    }
    return searchAndRemember(name, slot);
}

CVxStoryboardParamSet::SLookup CVxStoryboardParamSet::searchAndRemember(const CVxString& name, std::size_t slot)
{
    SLookup lookup;
    lookup.entry = findEntry(name);
    // Reads m_def unchecked, so the getters test IsEmpty() before looking up. An undeclared name
    // is remembered too, with both pointers null, and is not searched for again while its slot
    // lasts.
    lookup.def = lookup.entry ? lookup.entry->def : m_def->FindParamDef(name);
    if (!m_remembered)
        m_remembered = std::make_unique<SRememberedLookups>();
    // The copy has to be replaced together with the units and size below: it keeps the text they
    // describe alive, so that no other string can take its place in memory and match the slot by
    // mistake.
    m_remembered->names[slot] = name;
    SRememberedLookup& remembered = m_remembered->lookups[slot];
    remembered.units = name.unicode();
    remembered.size = name.size();
    remembered.lookup = lookup;
    remembered.valid = true;
    return lookup;
}

void CVxStoryboardParamSet::forgetLookups()
{
    m_remembered.reset();
}

void CVxStoryboardParamSet::keepFirstValue(SEntry& entry, const SVxStoryboardParamValue& value)
{
    if (!entry.value)
        entry.value = value;
}

void CVxStoryboardParamSet::keepFirstExpression(SEntry& entry, std::unique_ptr<CVxStoryboardExpression> expression)
{
    // A null expression neither raises the flag nor takes the place of a later one. The entry may
    // exist by now all the same; with nothing in it, it reads as the default.
    if (!expression)
        return;
    m_hasExpressions = true;
    if (!entry.expression)
        entry.expression = std::move(expression);
}

void CVxStoryboardParamSet::AddValue(const SVxStoryboardParamValue& value)
{
    if (SEntry* entry = entryFor(value.name))
        keepFirstValue(*entry, value);
}

void CVxStoryboardParamSet::AddValue(const SVxStoryboardParamDef& def, const SVxStoryboardParamValue& value)
{
    keepFirstValue(entryOf(def), value);
}

// Only the contents of an existing entry change, so remembered lookups stay valid and the next
// getter sees the new value.
void CVxStoryboardParamSet::SetValue(const SVxStoryboardParamValue& value)
{
    if (SEntry* entry = entryFor(value.name))
        entry->value = value;
}

void CVxStoryboardParamSet::AddExpression(const CVxString& name, std::unique_ptr<CVxStoryboardExpression> expression)
{
    if (SEntry* entry = entryFor(name))
        keepFirstExpression(*entry, std::move(expression));
}

void CVxStoryboardParamSet::AddExpression(
    const SVxStoryboardParamDef& def, std::unique_ptr<CVxStoryboardExpression> expression)
{
    keepFirstExpression(entryOf(def), std::move(expression));
}

void CVxStoryboardParamSet::SetAnimation(std::unique_ptr<CVxStoryboardParamAnimation> animation)
{
    if (!animation)
        return;
    // Filed under the name the animation carries, so its SetParam has to come first. An animation
    // for an undeclared name is destroyed here.
    if (SEntry* entry = entryFor(animation->paramName()))
        entry->animation = std::move(animation);
}

// The result points into m_entries and may dangle once another name gets an entry. Expressions and
// animations are separate heap objects, so pointers from the two finders below survive such a
// move.
const SVxStoryboardParamValue* CVxStoryboardParamSet::FindValue(const CVxString& name) const
{
    const SEntry* entry = findEntry(name);
    return entry && entry->value ? &*entry->value : nullptr;
}

CVxStoryboardExpression* CVxStoryboardParamSet::FindExpression(const CVxString& name) const
{
    const SEntry* entry = findEntry(name);
    return entry ? entry->expression.get() : nullptr;
}

CVxStoryboardParamAnimation* CVxStoryboardParamSet::FindAnimation(const CVxString& name) const
{
    const SEntry* entry = findEntry(name);
    return entry ? entry->animation.get() : nullptr;
}

const SVxStoryboardParamDef* CVxStoryboardParamSet::declaration(const CVxString& name, const SLookup& lookup) const
{
    if (!lookup.def)
        CVxMessageLogger().error() << "Invalid parameter name " << name;
    return lookup.def;
}

// The context points at m_builtinVars and at the caller's variables instead of copying them, so it
// has to be used before another read writes a different time.
SVxExprEvalContext CVxStoryboardParamSet::evalContext(double time, CVxExpressionVarCtx* vars)
{
    // Without the flag expressions would see no variables at all; a set whose only expressions are
    // animation keys therefore depends on MarkHasExpressions.
    if (!m_hasExpressions)
        return {};
    SetExpressionBuiltinVar(m_builtinVars, VxExprVarTime, time);
    return { &m_builtinVars, vars ? &vars->variables() : nullptr };
}

double CVxStoryboardParamSet::GetFloat(const CVxString& name, double time, CVxExpressionVarCtx* vars)
{
    if (IsEmpty())
        return 0;
    const SVxExprEvalContext context = evalContext(time, vars);
    const SLookup lookup = lookUp(name);
    const SEntry* entry = lookup.entry;
    // An animation hides the expression and the static value even when it has no keys:
    // EvaluateFloat then gives the declaration's default for a float parameter and 0 for another
    // type, with no error logged.
    if (entry && entry->animation)
        return entry->animation->EvaluateFloat(time, context);
    const SVxStoryboardParamDef* def = declaration(name, lookup);
    if (!def)
        return 0;
    if (def->type != VxStoryboardParamFloat) {
        CVxMessageLogger().error() << "Parameter " << name << " type is not float!";
        return 0;
    }
    if (entry && entry->expression)
        return entry->expression->EvaluateNumber(context);
    return entry && entry->value ? entry->value->number : def->defaultValue;
}

// Takes no time because only the static value and the default count; an expression or animation
// stored for the name is not read.
bool CVxStoryboardParamSet::GetBool(const CVxString& name)
{
    if (IsEmpty())
        return false;
    const SLookup lookup = lookUp(name);
    const SEntry* entry = lookup.entry;
    const SVxStoryboardParamDef* def = declaration(name, lookup);
    if (!def)
        return false;
    if (def->type != VxStoryboardParamBoolean) {
        CVxMessageLogger().error() << "Parameter " << name << " type is not boolean!";
        return false;
    }
    return entry && entry->value ? entry->value->boolean : def->defaultBool;
}

// Colors come from the expression, the static value or the default; an animation stored for the
// name is not read.
SVxColor CVxStoryboardParamSet::GetColor(const CVxString& name, double time, CVxExpressionVarCtx* vars)
{
    if (IsEmpty())
        return {};
    const SVxExprEvalContext context = evalContext(time, vars);
    const SLookup lookup = lookUp(name);
    const SEntry* entry = lookup.entry;
    const SVxStoryboardParamDef* def = declaration(name, lookup);
    if (!def)
        return {};
    if (def->type != VxStoryboardParamColor) {
        CVxMessageLogger().error() << "Parameter " << name << " type is not SVxColor!";
        return {};
    }
    if (entry && entry->expression)
        return entry->expression->EvaluateColor(context);
    return entry && entry->value ? entry->value->color : def->defaultColor;
}

CVxString CVxStoryboardParamSet::GetString(const CVxString& name, double time, CVxExpressionVarCtx* vars)
{
    if (IsEmpty())
        return CVxString();
    const SVxExprEvalContext context = evalContext(time, vars);
    const SLookup lookup = lookUp(name);
    const SEntry* entry = lookup.entry;
    if (entry && entry->animation)
        return entry->animation->EvaluateString(time);
    const SVxStoryboardParamDef* def = declaration(name, lookup);
    if (!def)
        return CVxString();
    if (def->type != VxStoryboardParamString) {
        CVxMessageLogger().error() << "Parameter " << name << " type is not string!";
        return CVxString();
    }
    if (entry && entry->expression) {
        const CVxVariant value = entry->expression->Evaluate(context);
        // A result that is not text is written as a number with six significant digits, so
        // 0.1234567 becomes "0.123457".
        return value.type() == CVxVariant::String ? value.toString() : CVxString::number(value.toDouble(), 'g', 6);
    }
    return entry && entry->value ? entry->value->string : def->defaultString;
}

const SVxStoryboardParamDef* CVxStoryboardParamSet::arbitraryDeclaration(
    const CVxString& name, const SEntry* entry) const
{
    // Tests m_def as well, since ParseArbitraryValue gets here without checking for a definition.
    const SVxStoryboardParamDef* def = entry ? entry->def : m_def ? m_def->FindParamDef(name) : nullptr;
    if (!def) {
        CVxMessageLogger().error() << "Invalid parameter id " << name << " for " << GetEffectName();
        return nullptr;
    }
    if (def->type != VxStoryboardParamArbitrary) {
        CVxMessageLogger().error() << "Parameter " << name << " of " << GetEffectName() << " is not arbitrary type!";
        return nullptr;
    }
    return def;
}

void CVxStoryboardParamSet::GetArbitrary(const CVxString& name, double time, CVxRefPtr<CVxFxArbitraryData>* out)
{
    if (!out || *out || IsEmpty())
        return;
    const SEntry* entry = findEntry(name);
    // EvaluateArbitrary checks the type itself and leaves out null for a parameter that is not
    // arbitrary, so nothing is logged on this path.
    if (entry && entry->animation) {
        entry->animation->EvaluateArbitrary(time, out);
        return;
    }
    const SVxStoryboardParamDef* def = arbitraryDeclaration(name, entry);
    if (!def)
        return;
    // A value whose text the parser refused stands for no object, not for the default.
    *out = VxShareRef(entry && entry->value ? entry->value->object.get() : def->defaultObject.get());
}

void CVxStoryboardParamSet::ParseArbitraryValue(
    const CVxString& name, const CVxByteArray& text, CVxRefPtr<CVxFxArbitraryData>* out)
{
    if (!out)
        return;
    // Cleared before anything can fail: an undeclared name, a wrong type or a missing parser
    // leaves out null, not holding an earlier object. The parsed object goes to the caller only
    // and is not stored in the set.
    out->reset();
    const SVxStoryboardParamDef* def = arbitraryDeclaration(name, findEntry(name));
    if (def && def->parser)
        def->parser(text, out);
}

void CVxStoryboardParamSet::SetBuiltinVariable(int id, const CVxVariant& value)
{
    if (id == VxExprVarUnknown) {
        CVxMessageLogger().warning("can't set an unknown type build-in var.");
        return;
    }
    // A time set here lasts only until evalContext next writes VxExprVarTime.
    SetExpressionBuiltinVar(m_builtinVars, id, value.toDouble());
}

void CVxStoryboardParamSet::SetExtraValue(const CVxString& name, const CVxVariant& value)
{
    // Extra values need no declaration, and a later one replaces the earlier. The typed getters do
    // not read them.
    m_extraValues[name] = value;
}

CVxVariant CVxStoryboardParamSet::GetExtraValue(const CVxString& name) const
{
    const auto found = m_extraValues.find(name);
    return found == m_extraValues.end() ? CVxVariant() : found->second;
}
