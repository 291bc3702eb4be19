#include "CTNSubCmdTrimBindingCaptionHelper.h"

bool CTNSubCmdTrimBindingCaptionHelper::redo()
{
    if (clipView && trackList && clipView->isClip())
        removeBoundViews();
    return true;
}
