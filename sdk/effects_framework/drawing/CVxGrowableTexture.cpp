/*
 * Keeps one texture and decides on each request whether it still serves or must be replaced.
 * Replacement loses the contents and makes pointers from Get() stale, so callers fetch the texture
 * again after Ensure.
 */
#include "CVxGrowableTexture.h"

#include "CQelContext.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool isOneOf(std::uint32_t value, std::initializer_list<std::uint32_t> sizes)
{
    return std::find(sizes.begin(), sizes.end(), value) != sizes.end();
}

} // namespace

CVxGrowableTexture::CVxGrowableTexture(std::int32_t format, bool renderTarget, std::int32_t granularity)
    : m_format(format)
    , m_renderTarget(renderTarget)
    , m_granularity(granularity)
{
}

std::uint32_t CVxGrowableTexture::RoundUp(std::uint32_t value) const
{
    if (m_granularity <= 0)
        return value;
    // 64-bit arithmetic keeps the sum from wrapping before the clamp. With a granularity of 64,
    // 1000 becomes 1024.
    const std::uint64_t step = std::uint64_t(m_granularity);
    return std::uint32_t(std::min<std::uint64_t>((value + step - 1) / step * step, INT32_MAX));
}

std::uint32_t CVxGrowableTexture::SnapWidth(std::uint32_t width) const
{
    return isOneOf(width, { 640, 720, 1280, 1920 }) ? width : RoundUp(width);
}

std::uint32_t CVxGrowableTexture::SnapHeight(std::uint32_t height) const
{
    // Keeps common heights unpadded: with a granularity of 64, 1080 would otherwise become 1088.
    return isOneOf(height, { 360, 486, 576, 720, 1080 }) ? height : RoundUp(height);
}

bool CVxGrowableTexture::Ensure(std::uint32_t width, std::uint32_t height, bool exact)
{
    std::uint32_t newWidth = exact ? width : SnapWidth(width);
    std::uint32_t newHeight = exact ? height : SnapHeight(height);
    if (m_texture) {
        const std::uint32_t currentWidth = std::uint32_t(m_texture->GetSize().width);
        const std::uint32_t currentHeight = std::uint32_t(m_texture->GetSize().height);
        if (exact && currentWidth == width && currentHeight == height)
            return true;
        if (!exact && width <= currentWidth && height <= currentHeight)
            return true;
        // A dimension that is still large enough keeps its current size, so alternating shapes
        // settle on one texture. From 1280x720, a request for 720x1080 makes 1280x1080, which then
        // serves both.
        if (!exact) {
            newWidth = width <= currentWidth ? currentWidth : newWidth;
            newHeight = height <= currentHeight ? currentHeight : newHeight;
        }
    }
    m_texture.reset();
    CQelContext* context = CQelContext::GetCurrent();
    // Sizes that did not pass through RoundUp's clamp can still exceed the signed range of
    // SQelSize.
    if (!context || newWidth > std::uint32_t(INT32_MAX) || newHeight > std::uint32_t(INT32_MAX))
        return false;
    std::uint32_t usage = m_renderTarget ? std::uint32_t(QelTextureRenderTarget) : 0u;
    if (context->IsFeatureSupported(QelFeatureComputeShaders))
        usage |= QelTextureImageLoad | QelTextureImageStore;
    const SQelSize size { std::int32_t(newWidth), std::int32_t(newHeight) };
    m_texture.reset(context->CreateTexture(m_format, size, 1, usage));
    if (m_texture && m_texture->IsValid())
        return true;
    m_texture.reset();
    return false;
}
