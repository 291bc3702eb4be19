#pragma once

#include "CQelTexture.h"
#include "CVxRefCountedObjBase.h"

#include <cstdint>

// A 2D texture of the current QELA context that effects keep across frames. Requests are snapped
// to common video sizes or to the granularity and a larger texture serves a smaller request, so
// that size changes rarely make a new one. Lives on the rendering thread of its context.
class CVxGrowableTexture {
public:
    CVxGrowableTexture(std::int32_t format, bool renderTarget, std::int32_t granularity);

    // Makes the texture at least width x height (exactly that when exact); false, and no texture,
    // when the context could not make one.
    bool Ensure(std::uint32_t width, std::uint32_t height, bool exact);

    CQelTexture* Get() const { return m_texture.get(); }
    // Drops the texture; the next Ensure makes a new one.
    void Release() { m_texture.reset(); }

private:
    std::uint32_t SnapWidth(std::uint32_t width) const;
    std::uint32_t SnapHeight(std::uint32_t height) const;
    std::uint32_t RoundUp(std::uint32_t value) const;

    std::int32_t m_format;
    bool m_renderTarget;
    std::int32_t m_granularity;
    CVxRefPtr<CQelTexture> m_texture;
};
