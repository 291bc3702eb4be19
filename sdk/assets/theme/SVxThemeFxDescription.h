#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

// One effect of a theme: a built-in video effect by name (or "None") with the values to set on it,
// and which clips or cuts it is meant for. Only parameters the effect declares with a type that has
// a text form are kept, and menus whose value is one of their items; the values stay text, typed by
// whoever makes the effect.
struct SVxThemeFxDescription {
    // 0 every clip, 1 the listed indices, 2 every period-th clip from firstIndex.
    enum EOccurrence { Every = 0, Listed = 1, Periodic = 2 };

    CVxByteArray name;
    // In file order; the first of an id wins.
    std::vector<std::pair<CVxByteArray, CVxString>> params;
    // The params whose value is a path relative to the theme folder, kept as the package names it.
    std::set<CVxByteArray> pathParams;
    std::vector<std::pair<CVxByteArray, CVxString>> menus;
    std::int32_t occurrence = Every;
    // A negative index counts from the end: -1 is the last clip.
    std::set<std::int32_t> indices;
    std::int32_t firstIndex = 0;
    // Never 0.
    std::int32_t period = 1;

    // Whether the effect is meant for clip (or cut) index of count.
    bool appliesTo(std::uint32_t count, std::uint32_t index) const;
    // 300 for listed indices, 200 periodic, 100 every clip: a transition rule for a cut wins over a
    // broader one.
    int priority() const;
};

// A theme's flag text: empty is false, a number is true unless 0, else "true" or "yes" in any case.
bool VxReadThemeBoolean(const CVxString& text);
