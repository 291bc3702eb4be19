#pragma once

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelTexture.h"
#include "CVxBufferRecycler.h"

#include <array>
#include <cstdint>
#include <memory>

class IVxVideoFrame;

// The one command buffer all drawing of a storyboard frame goes into, with the frame's output
// texture. Graphics passes open lazily: a drawing step names the texture it draws into, and the
// current pass goes on when it already targets that texture. The output gets its clear even when
// nothing is drawn into it; the per-frame buffers are recycled once the commands are committed.
//
// Made per frame render on the rendering thread of its context and used there only.
class CVxStoryboardPassRecorder {
public:
    static constexpr int kRecyclerCount = 5;
    using Recyclers = std::array<CVxBufferRecycler*, kRecyclerCount>;

    // A recorder with its own command buffer; loadAction is 1 (load) or 2 (clear to clearColor).
    static std::unique_ptr<CVxStoryboardPassRecorder> Create(CQelContext* context, IVxVideoFrame* output,
        std::int32_t loadAction, const float clearColor[4], const Recyclers& recyclers);
    // A recorder over someone else's command buffer: it neither commits nor recycles, and the
    // output counts as started.
    static std::unique_ptr<CVxStoryboardPassRecorder> CreateForCommandBuffer(
        CQelCommandBuffer* commands, IVxVideoFrame* output, const Recyclers& recyclers);
    ~CVxStoryboardPassRecorder();
    CVxStoryboardPassRecorder(const CVxStoryboardPassRecorder&) = delete;
    CVxStoryboardPassRecorder& operator=(const CVxStoryboardPassRecorder&) = delete;

    // Makes the current pass draw into the frame's texture. The first pass on the output takes the
    // recorder's own load action and clear colour.
    void BeginDrawing(IVxVideoFrame* frame, std::int32_t loadAction, const float clearColor[4]);
    void BeginDrawing(CQelTexture* texture, std::int32_t loadAction, const float clearColor[4]);
    void EndPass();
    // Leaves the current pass for a copy over the whole of the texture; on the output the copy
    // stands in for its first pass, load action included.
    void BeginWholeCopy(CQelTexture* texture);
    // Executes what was recorded so far; EnsureCommandBuffer goes on recording afterwards.
    void Flush();
    void EnsureCommandBuffer();
    // Once, before the recorder goes.
    void Finish();

    CQelCommandBuffer* commandBuffer() const { return m_commands.get(); }
    CQelContext* context() const { return m_context; }
    CQelTexture* outputTexture() const { return m_output.get(); }

private:
    CVxStoryboardPassRecorder(CQelContext* context, CQelTexture* output, const Recyclers& recyclers);
    void recycle();

    CQelContext* m_context;
    CVxRefPtr<CQelTexture> m_output;
    std::int32_t m_outputLoadAction = 2;
    float m_outputClearColor[4] = { 0, 0, 0, 0 };
    Recyclers m_recyclers;
    bool m_external = false;
    bool m_outputStarted = false;
    CVxRefPtr<CQelCommandBuffer> m_commands;
};
