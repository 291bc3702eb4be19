/*
 * Records storyboard drawing into a command buffer, opening and closing graphics passes as the
 * target texture changes. The buffer is either created from a context or handed in by the caller,
 * and Finish commits only the first kind. The output's own load action is held back until its
 * first use, so it is applied once however the drawing is ordered. After Flush,
 * EnsureCommandBuffer must run before more can be recorded.
 */
#include "CVxStoryboardPassRecorder.h"

#include "CQelGraphicsRenderTarget.h"
#include "IVxVideoFrame.h"
#include "QelRetain.h"

#include <algorithm>

namespace {

CQelTexture* frameTexture(IVxVideoFrame* frame)
{
    return frame ? frame->GetTexture() : nullptr;
}

} // namespace

std::unique_ptr<CVxStoryboardPassRecorder> CVxStoryboardPassRecorder::Create(CQelContext* context,
    IVxVideoFrame* output, std::int32_t loadAction, const float clearColor[4], const Recyclers& recyclers)
{
    std::unique_ptr<CVxStoryboardPassRecorder> recorder(
        new CVxStoryboardPassRecorder(context, frameTexture(output), recyclers));
    recorder->m_outputLoadAction = loadAction;
    if (loadAction == QelLoadClear && clearColor)
        std::copy(clearColor, clearColor + 4, recorder->m_outputClearColor);
    recorder->EnsureCommandBuffer();
    return recorder;
}

std::unique_ptr<CVxStoryboardPassRecorder> CVxStoryboardPassRecorder::CreateForCommandBuffer(
    CQelCommandBuffer* commands, IVxVideoFrame* output, const Recyclers& recyclers)
{
    std::unique_ptr<CVxStoryboardPassRecorder> recorder(new CVxStoryboardPassRecorder(
        commands ? commands->GetContext() : nullptr, frameTexture(output), recyclers));
    recorder->m_commands = QelRetain(commands);
    recorder->m_outputLoadAction = QelLoadLoad;
    recorder->m_external = true;
    // Marking the output as started keeps the caller's existing picture: the first pass uses the
    // load action it is given, and Finish adds no clear.
    recorder->m_outputStarted = true;
    return recorder;
}

CVxStoryboardPassRecorder::CVxStoryboardPassRecorder(
    CQelContext* context, CQelTexture* output, const Recyclers& recyclers)
    : m_context(context)
    , m_output(QelRetain(output))
    , m_recyclers(recyclers)
{
}

CVxStoryboardPassRecorder::~CVxStoryboardPassRecorder() = default;

void CVxStoryboardPassRecorder::BeginDrawing(IVxVideoFrame* frame, std::int32_t loadAction, const float clearColor[4])
{
    BeginDrawing(frameTexture(frame), loadAction, clearColor);
}

void CVxStoryboardPassRecorder::BeginDrawing(CQelTexture* texture, std::int32_t loadAction, const float clearColor[4])
{
    if (!m_commands || !texture)
        return;
    // Drawing into the texture that is already the target continues the open pass, and loadAction
    // and clearColor are then ignored. Another texture ends that pass first. While a pass of
    // another kind is open, nothing is begun.
    if (m_commands->GetPass() == QelGraphicsPass) {
        const CQelGraphicsRenderTarget* current = m_commands->GetCurrentRenderTarget();
        if (!current || current->colorAttachments.empty() || current->colorAttachments[0].texture.get() == texture)
            return;
        m_commands->EndGraphicsPass();
    } else if (m_commands->GetPass() != QelNoPass) {
        return;
    }
    float clear[4] = { 0, 0, 0, 0 };
    if (loadAction == QelLoadClear && clearColor)
        std::copy(clearColor, clearColor + 4, clear);
    // The first pass on the output takes the load action and colour given at creation in place of
    // the arguments, so an intermediate texture drawn earlier does not use up the output's clear.
    if (texture == m_output.get() && !m_outputStarted) {
        loadAction = m_outputLoadAction;
        std::copy(m_outputClearColor, m_outputClearColor + 4, clear);
        m_outputStarted = true;
    }
    CVxRefPtr<CQelGraphicsRenderTarget> target(
        CQelGraphicsRenderTarget::Create(SQelColorAttachment(texture), nullptr, 0));
    target->colorLoadAction = loadAction;
    std::copy(clear, clear + 4, target->clearColor);
    target->colorStoreAction = QelStoreStore;
    m_commands->BeginGraphicsPass(target.get(), 0);
}

void CVxStoryboardPassRecorder::EndPass()
{
    if (m_commands && m_commands->GetPass() == QelGraphicsPass)
        m_commands->EndGraphicsPass();
}

void CVxStoryboardPassRecorder::BeginWholeCopy(CQelTexture* texture)
{
    EndPass();
    // A copy that covers the whole output counts as its first use; otherwise the next drawing pass
    // would apply the initial load action and could clear the copied picture.
    if (texture && texture == m_output.get())
        m_outputStarted = true;
}

void CVxStoryboardPassRecorder::recycle()
{
    for (CVxBufferRecycler* recycler : m_recyclers) {
        if (recycler)
            recycler->Recycle();
    }
}

void CVxStoryboardPassRecorder::Flush()
{
    if (!m_commands)
        return;
    EndPass();
    recycle();
    m_commands->Commit();
    m_commands = nullptr;
}

void CVxStoryboardPassRecorder::EnsureCommandBuffer()
{
    if (!m_commands && m_context)
        m_commands.reset(m_context->CreateCommandBuffer());
}

void CVxStoryboardPassRecorder::Finish()
{
    if (m_commands) {
        EndPass();
        // A requested clear normally happens when the first pass opens. If nothing touched the
        // output, it is done here in a blit pass, so the frame does not keep its old contents.
        if (m_outputLoadAction == QelLoadClear && !m_outputStarted && m_output) {
            const SQelSize size = m_output->GetSize();
            m_commands->BeginBlitPass(0);
            m_commands->ClearTexture(m_output.get(), m_outputClearColor, 0, 0, size.width, size.height, 0, 0);
            m_commands->EndBlitPass();
        }
        // A buffer that was handed in stays uncommitted, and the recyclers are not run for it;
        // committing is left to its owner.
        if (!m_external) {
            m_commands->Commit();
            recycle();
        }
    }
    m_commands = nullptr;
    m_output = nullptr;
}
