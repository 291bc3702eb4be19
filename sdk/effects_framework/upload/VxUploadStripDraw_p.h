#pragma once

#include "SVxImagePosition.h"
#include "VxResult.h"

class CQelBuffer;
class CQelContext;
class CQelGraphicsPipelineState;
class CQelShaderResourceBindings;
class CQelTexture;

// Draws the four-vertex strip of an upload into the image area of the target. On OpenGL the strip
// comes upside down into the bottom rows, and the target is then marked as holding its rows
// top-down from its first row, as a host upload leaves them.
VxResult VxDrawUploadStrip(CQelContext* context, CQelGraphicsPipelineState* pipeline, CQelBuffer* vertices,
    CQelShaderResourceBindings* resources, CQelTexture* target, const SVxImagePosition& position);
