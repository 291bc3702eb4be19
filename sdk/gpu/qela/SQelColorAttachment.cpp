#include "SQelColorAttachment.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "QelRetain.h"
#include "QelTextureFormat.h"

#include <algorithm>

SQelColorAttachment::SQelColorAttachment(CQelTexture* texture)
    : texture(QelRetain(texture))
{
}

SQelColorAttachment::SQelColorAttachment(CQelRenderBuffer* renderBuffer)
    : renderBuffer(QelRetain(renderBuffer))
{
}

SQelColorAttachment::SQelColorAttachment(const SQelColorAttachment& other)
    : texture(other.texture)
    , renderBuffer(other.renderBuffer)
    , face(other.face)
    , level(other.level)
    , samples(other.samples)
    , resolve(other.resolve ? std::make_unique<SQelResolveTarget>(*other.resolve) : nullptr)
{
}

SQelColorAttachment& SQelColorAttachment::operator=(const SQelColorAttachment& other)
{
    if (this != &other)
        *this = SQelColorAttachment(other);
    return *this;
}

SQelResolveTarget& SQelColorAttachment::Resolve()
{
    if (!resolve)
        resolve = std::make_unique<SQelResolveTarget>();
    return *resolve;
}

void SQelColorAttachment::SetResolveTexture(CQelTexture* resolveTexture)
{
    Resolve().texture = QelRetain(resolveTexture);
}

void SQelColorAttachment::SetResolveRegion(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height)
{
    SQelResolveTarget& target = Resolve();
    target.x = x;
    target.y = y;
    target.width = width;
    target.height = height;
}

void SQelColorAttachment::SetResolveFace(std::uint16_t resolveFace)
{
    Resolve().face = resolveFace;
}

void SQelColorAttachment::SetResolveLevel(std::uint16_t resolveLevel)
{
    Resolve().level = resolveLevel;
}

void SQelColorAttachment::GetResolveRegion(
    std::uint32_t* x, std::uint32_t* y, std::uint32_t* width, std::uint32_t* height) const
{
    const SQelResolveTarget none;
    const SQelResolveTarget& target = resolve ? *resolve : none;
    if (x)
        *x = target.x;
    if (y)
        *y = target.y;
    if (width)
        *width = target.width;
    if (height)
        *height = target.height;
}

SQelSize SQelColorAttachment::GetSize() const
{
    if (texture)
        return QelMipLevelSize(level, texture->GetSize());
    if (renderBuffer)
        return renderBuffer->GetSize();
    return {};
}

SQelSize SQelColorAttachment::GetResolveRegionSize() const
{
    if (!resolve)
        return {};
    const SQelSize attachment = GetSize();
    if (!attachment.IsPositive() || !resolve->texture)
        return {};
    const SQelSize target = QelMipLevelSize(resolve->level, resolve->texture->GetSize());
    if (!target.IsPositive())
        return {};
    // The height is limited by the resolve texture alone: bottom-up back ends align the bottoms
    // (GetResolveRowOffset), so a shorter attachment still reaches the resolve texture's top.
    const std::int64_t limitWidth = std::min(attachment.width, target.width);
    const std::int64_t limitHeight = target.height;
    const SQelResolveTarget& r = *resolve;
    const bool fitsX = r.x < limitWidth && (r.width == 0 || r.x + std::int64_t(r.width) <= limitWidth);
    const bool fitsY = r.y < limitHeight && (r.height == 0 || r.y + std::int64_t(r.height) <= limitHeight);
    if (!fitsX || !fitsY) {
        CVxMessageLogger().warning("Resolve region out of bounds!");
        return {};
    }
    return { std::int32_t(r.width ? r.width : limitWidth - r.x),
        std::int32_t(r.height ? r.height : limitHeight - r.y) };
}

std::int32_t SQelColorAttachment::GetResolveRowOffset() const
{
    const SQelSize attachment = GetSize();
    CQelResource* owner = texture ? static_cast<CQelResource*>(texture.get()) : renderBuffer.get();
    if (!attachment.IsPositive() || !owner || !owner->GetContext())
        return 0;
    const CQelContext* context = owner->GetContext();
    if (context->GetDeviceType() != QelDeviceOpenGL || context->IsFeatureSupported(QelFeatureDesktopGL))
        return 0;
    CQelTexture* resolveTexture = GetResolveTexture();
    if (!resolveTexture)
        return 0;
    const SQelSize target = QelMipLevelSize(GetResolveLevel(), resolveTexture->GetSize());
    if (!target.IsPositive())
        return 0;
    if (target.height >= attachment.height)
        return target.height - attachment.height;
    CVxMessageLogger().warning("Resolve texture is smaller than color attachment!");
    return 0;
}
