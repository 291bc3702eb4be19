#include "CQelCommandBuffer.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"

namespace {

const char* passName(std::int32_t pass)
{
    static const char* const kNames[] = { "NoPass", "GraphicsPass", "ComputePass", "BlitPass" };
    return pass >= QelNoPass && pass <= QelBlitPass ? kNames[pass] : "UnknownPass";
}

} // namespace

CQelCommandBuffer::CQelCommandBuffer(CQelContext* context)
    : CQelResource(context)
{
}

CQelCommandBuffer::~CQelCommandBuffer()
{
    if (!m_committed)
        CVxMessageLogger().warning("Destruct a command buffer yet to be committed!");
}

bool CQelCommandBuffer::CheckPass(std::int32_t required, const char* operation) const
{
    if (!IsUsable(this))
        return false;
    if (m_committed) {
        CVxMessageLogger().warning(
            "Command buffer: You can't call '%s' while the command buffer has been committed!", operation);
        return false;
    }
    if (m_pass == required)
        return true;
    CVxMessageLogger().warning(
        "Command buffer: You can't call '%s' while the current pass is: %s", operation, passName(m_pass));
    return false;
}

void CQelCommandBuffer::ClearCurrentState()
{
    m_renderTarget = nullptr;
    m_graphicsPipeline = nullptr;
    m_computePipeline = nullptr;
    m_bindings = nullptr;
}

void CQelCommandBuffer::Commit()
{
    if (!CheckPass(QelNoPass, "Commit"))
        return;
    PrepareCommit();
    // Data uploaded or unmapped before the commit must be in its buffers when the commands run.
    GetContext()->FlushPendingUploads();
    m_executing = true;
    Execute();
    m_executing = false;
    ResetAfterCommit();
    ClearCurrentState();
    m_usedResources.Clear();
    m_usedRenderTargets.clear();
    m_committed = true;
}

SQelSize CQelCommandBuffer::GetRenderTargetSize(const CQelGraphicsRenderTarget* target) const
{
    const SQelSize none { -1, -1 };
    if (GetContext()->IsFeatureSupported(QelFeatureMixedAttachmentSizes))
        return none;
    SQelSize common;
    for (const SQelColorAttachment& attachment : target->colorAttachments) {
        if (!attachment.texture && !attachment.renderBuffer)
            continue;
        const SQelSize size = attachment.texture ? attachment.texture->GetSize() : attachment.renderBuffer->GetSize();
        if (!common.IsPositive()) {
            common = size;
            continue;
        }
        if (size != common) {
            CVxMessageLogger().warning(attachment.texture ? "Target color texture size mismatch!"
                                                          : "Target color render buffer size mismatch!");
            return none;
        }
    }
    const CQelRenderBuffer* depthStencil = target->depthStencilBuffer.get();
    const CQelTexture* depthTexture = target->depthTexture.get();
    if (!depthStencil && !depthTexture)
        return common.IsPositive() ? common : none;
    const SQelSize depthSize = depthStencil ? depthStencil->GetSize() : depthTexture->GetSize();
    if (!common.IsPositive())
        return depthSize;
    if (depthSize == common)
        return common;
    CVxMessageLogger().warning(
        depthStencil ? "Target depth/stencil render buffer size mismatch!" : "Target depth texture size mismatch!");
    return none;
}
