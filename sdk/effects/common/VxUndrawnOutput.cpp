#include "VxUndrawnOutput_p.h"

#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGpuPass_p.h"

bool VxHasDrawPrograms(IVxVideoEffectResourceManager* manager)
{
    return manager && manager->GetDrawingPrograms();
}

void VxCopyInputOrClear(IVxVideoFrame* input, IVxVideoFrame* output, IVxVideoEffectResourceManager* manager)
{
    if (input && input->GetTexture() && VxHasDrawPrograms(manager)) {
        CopyGpuVideoFrame(input, output, manager);
        return;
    }
    SVxImagePosition position {};
    if (output && output->GetImagePosition(&position) >= 0)
        VxRecordGpuPass(output->GetTexture(), position.width, position.height, {}, true);
}
