#pragma once

#include "CQelCommandBuffer.h"
#include "CVxRefCountedObjBase.h"

// The command buffer into which consecutive caption and sticker effects of one frame record while
// they draw into the same frame, handed to each through its settings (SetRenderGroupInfo). Made,
// recorded into and committed on the video graph's thread.
class CVxInPlaceVideoEffectRenderGroupInfo : public CVxRefCountedObjBase {
public:
    explicit CVxInPlaceVideoEffectRenderGroupInfo(CVxRefPtr<CQelCommandBuffer> commandBuffer);

    CQelCommandBuffer* CommandBuffer() const { return m_commandBuffer.get(); }
    // True for the first effect after the group was opened: it starts the drawing.
    bool IsFirstOfGroup() const { return m_firstOfGroup; }
    void SetFirstOfGroup(bool first) { m_firstOfGroup = first; }

private:
    ~CVxInPlaceVideoEffectRenderGroupInfo() override = default;

    CVxRefPtr<CQelCommandBuffer> m_commandBuffer;
    bool m_firstOfGroup = true;
};
