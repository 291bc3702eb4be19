#pragma once

#include "CVxString.h"

#include <cstddef>
#include <functional>

// h = h * 31 + unit over the UTF-16 units, from h = seed, in 32-bit unsigned arithmetic.
unsigned VxHash(const CVxString& key, unsigned seed);

// Strings as keys of the standard unordered containers. std::less needs nothing here: it takes
// operator< of CVxString.h.
namespace std {
template <> struct hash<CVxString> {
    size_t operator()(const CVxString& key) const noexcept { return VxHash(key, 0); }
};
template <> struct equal_to<CVxString> {
    bool operator()(const CVxString& a, const CVxString& b) const { return a == b; }
};
} // namespace std
