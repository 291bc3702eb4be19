#include "VxUndrawnOutput_p.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelTexture.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"

void VxClearGpuFrame(IVxVideoFrame* frame)
{
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* texture = frame ? frame->GetTexture() : nullptr;
    if (!context || !texture)
        return;
    CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
    if (!commands)
        return;
    const float transparent[4] = { 0, 0, 0, 0 };
    commands->BeginBlitPass(0);
    commands->ClearTexture(texture, transparent, 0, 0, 0, 0, 0, 0);
    commands->EndBlitPass();
    commands->Commit();
}

void VxShowInputInstead(IVxVideoFrame* input, IVxVideoFrame* output, IVxVideoEffectResourceManager* manager)
{
    if (manager && manager->GetDrawingPrograms() && input && input->GetTexture())
        CopyGpuVideoFrame(input, output, manager);
    else
        VxClearGpuFrame(output);
}

bool VxHasDrawPrograms(IVxVideoEffectResourceManager* manager)
{
    return manager && manager->GetDrawingPrograms();
}
