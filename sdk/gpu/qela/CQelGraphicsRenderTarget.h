#pragma once

#include "SQelColorAttachment.h"

#include <cstdint>
#include <memory>
#include <vector>

enum EQelLoadAction : std::int32_t { QelLoadDontCare = 0, QelLoadLoad = 1, QelLoadClear = 2 };
enum EQelStoreAction : std::int32_t { QelStoreDontCare = 0, QelStoreStore = 1 };
// Textures are single-sampled and drawn with each attachment's samples value; nothing resolves.
enum EQelRenderTargetFlag : std::uint32_t { QelRenderTargetImplicitMultisample = 1 };

// What one graphics pass draws into: colour attachments and an optional depth-stencil render buffer
// or depth texture, with the actions at the start and end of the pass. It holds references to all
// of them; it is not a resource of any context.
class CQelGraphicsRenderTarget : public CVxRefCountedObjBase {
public:
    static CQelGraphicsRenderTarget* Create(
        const std::vector<SQelColorAttachment>& attachments, CQelRenderBuffer* depthStencil, std::uint32_t flags);
    static CQelGraphicsRenderTarget* Create(
        const SQelColorAttachment& attachment, CQelRenderBuffer* depthStencil, std::uint32_t flags);
    static CQelGraphicsRenderTarget* CreateWithDepthTexture(
        const std::vector<SQelColorAttachment>& attachments, CQelTexture* depthTexture, std::uint32_t flags);

    bool HasImplicitMultisample() const { return (flags & QelRenderTargetImplicitMultisample) != 0; }
    // The format of the depth-stencil render buffer, else of the depth texture, else -1.
    std::int32_t GetDepthStencilFormat() const;

    std::vector<SQelColorAttachment> colorAttachments;
    std::int32_t colorLoadAction = QelLoadDontCare;
    float clearColor[4] = { 0, 0, 0, 0 };
    std::int32_t colorStoreAction = QelStoreStore;
    CVxRefPtr<CQelRenderBuffer> depthStencilBuffer;
    CVxRefPtr<CQelTexture> depthTexture;
    std::int32_t depthLoadAction = QelLoadClear;
    float clearDepth = 1.0f;
    std::int32_t depthStoreAction = QelStoreDontCare;
    std::int32_t stencilLoadAction = QelLoadClear;
    std::int32_t clearStencil = 0;
    std::int32_t stencilStoreAction = QelStoreDontCare;
    std::uint32_t flags = 0;
    // With a positive width, the clears of the load actions reach only this area (x, y, width,
    // height in pixels, rows from the top), where a pass draws into a part of a large buffer.
    std::int32_t clearArea[4] = { 0, 0, 0, 0 };
    // Set for the back end's default framebuffer of that size.
    std::unique_ptr<SQelSize> windowSize;
};
