#pragma once

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CVxBufferRecycler.h"
#include "CVxMatrix4x4.h"
#include "SVxColor.h"
#include "SVxTextRenderTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using TextDraws = std::function<void(const SVxTextRenderTarget& target, const CVxMatrix4x4& mvp)>;

// Records the draws into one graphics pass on the texture, which starts cleared to the colour (or
// kept with none), with scene units of one pixel and y up.
inline void DrawIntoPass(CQelContext& context, CQelTexture* texture, const SVxColor* clear, int blendMode,
    CVxBufferRecycler& uniforms, CVxBufferRecycler& vertices, const TextDraws& draws)
{
    CVxRefPtr<CQelCommandBuffer> commands(context.CreateCommandBuffer());
    ASSERT_TRUE(commands);
    CVxRefPtr<CQelGraphicsRenderTarget> renderTarget(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(texture), nullptr, 0));
    renderTarget->colorLoadAction = clear ? QelLoadClear : QelLoadLoad;
    if (clear) {
        const float color[4] = { clear->red, clear->green, clear->blue, clear->alpha };
        std::copy(color, color + 4, renderTarget->clearColor);
    }
    const SQelSize size = texture->GetSize();
    commands->BeginGraphicsPass(renderTarget.get(), 0);
    const float viewport[6] = { 0, 0, float(size.width), float(size.height), 0, 1 };
    commands->SetViewport(viewport);
    SVxTextRenderTarget target;
    target.commandBuffer = commands.get();
    target.x1 = size.width - 1;
    target.y1 = size.height - 1;
    target.blendMode = blendMode;
    target.uniformBuffers = &uniforms;
    target.vertexBuffers = &vertices;
    CVxMatrix4x4 mvp;
    mvp.ortho(0, float(size.width), 0, float(size.height), -1, 1);
    draws(target, mvp);
    commands->EndGraphicsPass();
    commands->Commit();
    uniforms.Recycle();
    vertices.Recycle();
}
