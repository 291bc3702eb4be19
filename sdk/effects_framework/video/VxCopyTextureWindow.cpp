/*
 * Clips the requested window against both textures, then records an optional clear and the copy in
 * a single blit pass. A null source counts as a texture of size zero, so the clipping leaves
 * nothing to copy.
 */
#include "VxCopyTextureWindow.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelTexture.h"

#include <algorithm>

namespace {

// A negative extent becomes 0 here; converted directly, -1 would turn into 4294967295 and defeat
// the clipping.
std::uint32_t sizeOf(std::int32_t extent)
{
    return std::uint32_t(std::max(extent, 0));
}

} // namespace

bool VxCopyTextureWindow(CQelTexture* source, const SVxTexelWindow& window, CQelTexture* target, std::uint32_t targetX,
    std::uint32_t targetY)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context || !target)
        return false;
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    if (!commands)
        return false;
    const SQelSize from = source ? source->GetSize() : SQelSize {};
    const SQelSize to = target->GetSize();
    // Testing start first keeps size - start from wrapping. With size 120, a start of 100 and an
    // extent of 50 leave 20; a start of 130 leaves 0.
    const auto fits = [](std::uint32_t start, std::uint32_t extent, std::uint32_t size) {
        return start < size ? std::min(extent, size - start) : 0u;
    };
    const std::uint32_t width
        = std::min(fits(window.x, window.width, sizeOf(from.width)), fits(targetX, window.width, sizeOf(to.width)));
    const std::uint32_t height
        = std::min(fits(window.y, window.height, sizeOf(from.height)), fits(targetY, window.height, sizeOf(to.height)));
    const bool coversTarget = targetX == 0 && targetY == 0 && width == sizeOf(to.width) && height == sizeOf(to.height);
    const float transparent[4] = { 0, 0, 0, 0 };
    commands->BeginBlitPass(0);
    // The clear must precede the copy, or it would wipe the copied texels. It is left out when the
    // copy overwrites the whole target.
    if (!coversTarget)
        commands->ClearTexture(target, transparent, 0, 0, 0, 0, 0, 0);
    // This also keeps a null source from reaching CopyTexture, as its width and height are 0.
    if (width > 0 && height > 0)
        commands->CopyTexture(source, 0, 0, window.x, window.y, width, height, target, 0, 0, targetX, targetY);
    commands->EndBlitPass();
    commands->Commit();
    return true;
}
