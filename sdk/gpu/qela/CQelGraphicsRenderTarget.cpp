#include "CQelGraphicsRenderTarget.h"

#include "QelRetain.h"

CQelGraphicsRenderTarget* CQelGraphicsRenderTarget::Create(
    const std::vector<SQelColorAttachment>& attachments, CQelRenderBuffer* depthStencil, std::uint32_t flags)
{
    auto* target = new CQelGraphicsRenderTarget();
    target->colorAttachments = attachments;
    target->depthStencilBuffer = QelRetain(depthStencil);
    target->flags = flags;
    return target;
}

CQelGraphicsRenderTarget* CQelGraphicsRenderTarget::Create(
    const SQelColorAttachment& attachment, CQelRenderBuffer* depthStencil, std::uint32_t flags)
{
    return Create(std::vector<SQelColorAttachment> { attachment }, depthStencil, flags);
}

CQelGraphicsRenderTarget* CQelGraphicsRenderTarget::CreateWithDepthTexture(
    const std::vector<SQelColorAttachment>& attachments, CQelTexture* depthTexture, std::uint32_t flags)
{
    CQelGraphicsRenderTarget* target = Create(attachments, nullptr, flags);
    target->depthTexture = QelRetain(depthTexture);
    return target;
}

std::int32_t CQelGraphicsRenderTarget::GetDepthStencilFormat() const
{
    if (depthStencilBuffer)
        return depthStencilBuffer->GetFormat();
    if (depthTexture)
        return depthTexture->GetFormat();
    return -1;
}
