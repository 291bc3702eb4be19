#pragma once

#include "VxUnknown.h"

#include <cstdint>

// {5ED58EC5-7B06-49AA-A1D5-78CD9D5D8D10}
inline constexpr IID IID_IVxVideoEffectPreloader
    = { 0x5ED58EC5, 0x7B06, 0x49AA, { 0xA1, 0xD5, 0x78, 0xCD, 0x9D, 0x5D, 0x8D, 0x10 } };

// What an effect that draws CAF animations ("storyboard", "graph renderer") offers the video
// processor before a playback starts, reached through QueryInterface on the effect: the byte budget
// of its animation frame caches, and the loading of the frames one use needs ahead of time.
// Called on the video processor's thread, where the effect lives.
class IVxVideoEffectPreloader : public IUnknown {
public:
    // 0 turns preloading off.
    virtual void SetCafCacheBudget(std::uint64_t bytes, std::int32_t flags) = 0;
    // Loads the frames of [start, end) unless stop is set; the bytes the caches hold afterwards.
    virtual std::int64_t PreloadFrames(std::int64_t start, std::int64_t end, bool stop) = 0;

protected:
    ~IVxVideoEffectPreloader() = default;
};
