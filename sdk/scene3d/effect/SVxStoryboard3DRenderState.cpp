#include "SVxStoryboard3DRenderState.h"

SVxStoryboard3DRenderState::SVxStoryboard3DRenderState()
{
    pixelAspectRatios.fill({ 1, 1 });
    proxyScales.fill({ 1, 1 });
}
