#pragma once

#include "CVxExpressionVarCtx.h"
#include "CVxStoryboardEffectDef.h"
#include "CVxStoryboardExpression.h"
#include "CVxStoryboardParamAnimation.h"
#include "SVxStoryboardParamValue.h"
#include "VxStringHash.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class IVxStoryboardParamSchema;

// The values of one "effect" element: its definition, each parameter's static value, expression
// and animation, and the extra values the description parser adds. The typed getters combine them
// for a name in a fixed order (animation, expression, static value, the definition's default), so
// that a filter or track gets every value it reads from here at any time.
//
// Owned by the element that carries the effect. Getters write the set's "TIME" variable and,
// through animations, the registry's easing curves: one thread at a time (the effect's rendering
// thread). Errors go to the logger and answer the neutral value. The comparisons live in
// CVxStoryboardParamSet_compare.cpp.
class CVxStoryboardParamSet {
public:
    enum ECaptionRole : std::uint32_t { NoCaptionRole = 0, CaptionIn = 1, CaptionOut = 2 };

    explicit CVxStoryboardParamSet(IVxStoryboardParamSchema* registry);
    ~CVxStoryboardParamSet();
    CVxStoryboardParamSet(const CVxStoryboardParamSet&) = delete;
    CVxStoryboardParamSet& operator=(const CVxStoryboardParamSet&) = delete;

    IVxStoryboardParamSchema* registry() const { return m_registry; }
    const CVxStoryboardEffectDef* effectDef() const { return m_def; }
    // Empty until a definition is set; callers drop empty sets.
    bool IsEmpty() const { return !m_def; }
    CVxString GetEffectName() const;
    std::uint32_t captionRole() const { return m_captionRole; }
    bool hasExpressions() const { return m_hasExpressions; }

    // What the element reader stores. Each ignores a name the definition does not declare. The
    // first value and the first expression of a name stay; a later animation replaces the earlier.
    void SetEffectDef(const CVxStoryboardEffectDef* def)
    {
        m_def = def;
        forgetLookups();
    }
    void SetCaptionRole(std::uint32_t role) { m_captionRole = role; }
    void AddValue(const SVxStoryboardParamValue& value);
    // The static value of a declared name, replacing any earlier one: for sets that their owner
    // drives itself rather than reads from an element.
    void SetValue(const SVxStoryboardParamValue& value);
    void AddExpression(const CVxString& name, std::unique_ptr<CVxStoryboardExpression> expression);
    void SetAnimation(std::unique_ptr<CVxStoryboardParamAnimation> animation);
    // AddValue and AddExpression for a declaration of the set's definition that the caller has
    // looked up already.
    void AddValue(const SVxStoryboardParamDef& def, const SVxStoryboardParamValue& value);
    void AddExpression(const SVxStoryboardParamDef& def, std::unique_ptr<CVxStoryboardExpression> expression);
    // A key of one of the animations is an expression.
    void MarkHasExpressions() { m_hasExpressions = true; }

    const SVxStoryboardParamValue* FindValue(const CVxString& name) const;
    CVxStoryboardExpression* FindExpression(const CVxString& name) const;
    CVxStoryboardParamAnimation* FindAnimation(const CVxString& name) const;

    // Expressions see "TIME" at the time asked for and the caller's named variables (vars may be null).
    double GetFloat(const CVxString& name, double time, CVxExpressionVarCtx* vars);
    bool GetBool(const CVxString& name);
    SVxColor GetColor(const CVxString& name, double time, CVxExpressionVarCtx* vars);
    CVxString GetString(const CVxString& name, double time, CVxExpressionVarCtx* vars);
    CVxString GetString(const CVxString& name) { return GetString(name, 0, nullptr); }
    // Leaves a set out alone; writes a new count of the value, or nothing when there is none.
    void GetArbitrary(const CVxString& name, double time, CVxRefPtr<CVxFxArbitraryData>* out);
    // Clears out, then runs the parameter's parser over the text.
    void ParseArbitraryValue(const CVxString& name, const CVxByteArray& text, CVxRefPtr<CVxFxArbitraryData>* out);

    // Whether value is the parameter's default within a relative 1e-12 (a default of 0 only exactly).
    bool IsFloatDefault(const CVxString& name, double value);
    // Whether an effect reading this set at timeA sees what it would see reading other at timeB:
    // the same effect, equal static values, and equal values of every animated or expression-driven
    // parameter at the two times. Structured values never compare equal.
    bool HasSameState(double timeA, CVxStoryboardParamSet* other, double timeB, CVxExpressionVarCtx* vars);

    // Stores the value as a double; id -1 is refused with a warning.
    void SetBuiltinVariable(int id, const CVxVariant& value);
    void SetExtraValue(const CVxString& name, const CVxVariant& value);
    // The invalid variant when absent.
    CVxVariant GetExtraValue(const CVxString& name) const;

private:
    // Everything a name has besides its declaration.
    struct SEntry {
        const SVxStoryboardParamDef* def = nullptr;
        std::optional<SVxStoryboardParamValue> value;
        std::unique_ptr<CVxStoryboardExpression> expression;
        std::unique_ptr<CVxStoryboardParamAnimation> animation;
    };
    // Room the first entry makes: most elements write a few values, which then share one block.
    static constexpr std::size_t kFirstEntries = 4;

    // What a getter needs of a name: its entry, if it has one, and its declaration (null when the
    // definition does not declare it).
    struct SLookup {
        const SEntry* entry = nullptr;
        const SVxStoryboardParamDef* def = nullptr;
    };
    // A remembered lookup, known by where its name's units are and how many: the copy of the name
    // beside it keeps that text in place, so that a name with the same units is the same text.
    // Effects read the same names at every frame.
    struct SRememberedLookup {
        const CVxChar* units = nullptr;
        int size = 0;
        SLookup lookup;
        bool valid = false;
    };
    static constexpr std::size_t kRememberedLookups = 16;
    struct SRememberedLookups {
        std::array<SRememberedLookup, kRememberedLookups> lookups;
        std::array<CVxString, kRememberedLookups> names;
    };

    // Null when the definition does not declare the name.
    SEntry* entryFor(const CVxString& name);
    // The entry of a declaration of the definition, made if it has none.
    SEntry& entryOf(const SVxStoryboardParamDef& def);
    SEntry* addEntry(const SVxStoryboardParamDef& def);
    // The first value and the first expression given an entry stay.
    static void keepFirstValue(SEntry& entry, const SVxStoryboardParamValue& value);
    void keepFirstExpression(SEntry& entry, std::unique_ptr<CVxStoryboardExpression> expression);
    const SEntry* findEntry(const CVxString& name) const;
    // For a set with a definition.
    SLookup lookUp(const CVxString& name);
    // Out of line, so that the getters keep a light frame for the remembered case.
    __attribute__((noinline)) SLookup searchAndRemember(const CVxString& name, std::size_t slot);
    void forgetLookups();
    // The declaration of a looked-up name; logs the invalid name when there is none.
    const SVxStoryboardParamDef* declaration(const CVxString& name, const SLookup& lookup) const;
    // The same for an arbitrary parameter, which also logs a wrong type; null then.
    const SVxStoryboardParamDef* arbitraryDeclaration(const CVxString& name, const SEntry* entry) const;
    SVxExprEvalContext evalContext(double time, CVxExpressionVarCtx* vars);
    bool sameValues(const CVxStoryboardParamSet& other) const;
    bool sameDrivenValues(double timeA, CVxStoryboardParamSet& other, double timeB, CVxExpressionVarCtx* vars);

    IVxStoryboardParamSchema* m_registry;
    const CVxStoryboardEffectDef* m_def = nullptr;
    std::uint32_t m_captionRole = NoCaptionRole;
    // In the order the names were first given. A set holds the few names its element wrote, and
    // descriptions hold thousands of sets: one block each, searched in place, frees faster than a
    // hash table's buckets and nodes.
    std::vector<SEntry> m_entries;
    std::unordered_map<CVxString, CVxVariant> m_extraValues;
    bool m_hasExpressions = false;
    VxExprBuiltinVars m_builtinVars;
    // Made by the first getter: a description holds many sets that only its reader touches, which
    // the lookups would make several times as large and the names cost a destructor call per slot.
    std::unique_ptr<SRememberedLookups> m_remembered;
};
