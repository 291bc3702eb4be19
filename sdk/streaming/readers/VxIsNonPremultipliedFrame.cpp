#include "VxIsNonPremultipliedFrame.h"

#include "VxVideoFrameProperties.h"

bool VxIsNonPremultipliedFrame(IVxVideoFrame* frame)
{
    return frame && frame->GetProperty(VxPropertyNonPremultiplied).toBool();
}
