#pragma once

#include "CQelTexture.h"
#include "CVxString.h"

#include <array>
#include <cstdint>
#include <list>
#include <utility>

// The 256-texel lookup textures of the 16 most recent "distortion" curve texts. A texel holds the
// curve's value at i / 255 clamped to [-1, 1]: its magnitude in 16 bits (red high, green low) and
// its sign in blue (255 for zero or above). Used on the rendering thread with its context current.
class CVxDistortionCurveCache {
public:
    static constexpr std::size_t kCapacity = 16;

    // The texels of a curve text.
    static std::array<std::uint8_t, 1024> CurveTexels(const CVxString& text);

    // The text's texture, made on a miss; null when it cannot be made.
    CQelTexture* Get(const CVxString& text);
    void Clear() { m_entries.clear(); }
    std::size_t count() const { return m_entries.size(); }

private:
    // Most recent first.
    std::list<std::pair<CVxString, CVxRefPtr<CQelTexture>>> m_entries;
};
