#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// One glyph of a layout: its line (a column in vertical text) and its place in it, in the layout's
// own order. The key of every per-glyph map of the text code. Plain value.
struct SVxGlyphKey {
    std::int32_t line = 0;
    std::int32_t glyph = 0;

    bool operator==(const SVxGlyphKey& other) const { return line == other.line && glyph == other.glyph; }
    bool operator!=(const SVxGlyphKey& other) const { return !(*this == other); }
};

namespace std {
template <> struct hash<SVxGlyphKey> {
    size_t operator()(const SVxGlyphKey& key) const noexcept
    {
        return (size_t(std::uint32_t(key.line)) << 32) ^ size_t(std::uint32_t(key.glyph));
    }
};
} // namespace std
